/*
 * Maps the paper-sensor status byte to a text for each result static through a fixed table of
 * sixteen rules. The page takes rules by index for its members and by control ID for colours. The
 * text shown is compared back with the rule's normal text to pick its colour.
 */
#include "pages/sensor/SensorStatus.h"

#include "pages/sensor/Page2Resources.h"

namespace {

using namespace page2;

// Paper, mark and cover texts.
constexpr const char* kPaperIn = "용지있음";
constexpr const char* kPaperOut = "용지없음";
constexpr const char* kMarkIn = "마크있음";
constexpr const char* kMarkOut = "마크없음";
constexpr const char* kCoverClosed = "커버닫힘";
constexpr const char* kCoverOpen = "커버열림";

// A one-bit mask tests that bit; a wider mask needs all of its bits.
// Group 3's FRONT is the one paper rule whose holding means paper present.
const std::array<SensorRule, SensorStatus::kRuleCount> kRules = {{
    {IDC_STATIC_G1_FRONT, 0x40, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G1_PAPER, 0x04, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G1_ROLL, 0x01, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G1_MARK, 0x02, kMarkIn, kMarkOut, kMarkOut},
    {IDC_STATIC_G2_ROLL, 0x34, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G2_COVER, 0x32, kCoverOpen, kCoverClosed, kCoverClosed},
    {IDC_STATIC_G2_PAPER, 0x01, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G3_MARK, 0x34, kMarkIn, kMarkOut, kMarkOut},
    {IDC_STATIC_G3_COVER, 0x32, kCoverOpen, kCoverClosed, kCoverClosed},
    {IDC_STATIC_G3_PAPER, 0x01, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G3_FRONT, 0xB0, kPaperIn, kPaperOut, kPaperIn},
    {IDC_STATIC_G3_ROLL, 0x70, kPaperOut, kPaperIn, kPaperIn},
    {IDC_STATIC_G4_MARK_MECHA, 0x38, kMarkIn, kMarkOut, kMarkOut},
    {IDC_STATIC_G4_MARK_COVER, 0x34, kMarkIn, kMarkOut, kMarkOut},
    {IDC_STATIC_G4_COVER, 0x32, kCoverOpen, kCoverClosed, kCoverClosed},
    {IDC_STATIC_G4_PAPER, 0x01, kPaperOut, kPaperIn, kPaperIn},
}};

}  // namespace

const std::array<SensorRule, SensorStatus::kRuleCount>& SensorStatus::Rules() { return kRules; }

QString SensorStatus::Text(const SensorRule& rule, uint8_t status) {
  // For G2 ROLL (mask 0x34), status 0x36 & 0x34 = 0x34 holds and gives paper out. Status 0x24
  // gives 0x24, so it gives paper in.
  return QString::fromUtf8((status & rule.mask) == rule.mask ? rule.whenSet : rule.whenClear);
}

QColor SensorStatus::Color(const SensorRule& rule, const QString& shown) {
  // For G3 FRONT the normal text is also its whenSet, so it is green only when every bit of 0xB0
  // is set.
  return shown == QString::fromUtf8(rule.normal) ? kNormalColor : kAlertColor;
}
