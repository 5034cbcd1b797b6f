// The miscellaneous page: its sends against the recording send path, and its
// data exchange on a page window on the offscreen platform.
#include <gtest/gtest.h>

#include <algorithm>

#include <QWidget>
#include <functional>

#include "RecordingSendPath.h"
#include "TestBytes.h"
#include "app/MySheet.h"
#include "pages/misc/Page8Etc.h"
#include "platform/MessageBoxService.h"
#include "platform/TextCodec.h"
#include "resources/Resources.h"
#include "pages/misc/Page8Resources.h"

using namespace page8;

namespace {

using testbytes::Bytes;
using testbytes::Cat;
using testbytes::Repeat;

Bytes Ascii(const char* text) { return Bytes(text, text + strlen(text)); }

std::vector<Bytes> BarcodeScript(uint8_t count, const Bytes& text) {
  return {{0x1B, 0x40}, {0x1D, 0x77, 0x02}, {0x1D, 0x68, 0x44}, {0x1D, 0x48, 0x01}, {0x1D, 0x6B, 0x49, count},
          text,         {0x0A},             {0x0A},             {0x0A}};
}

class Page8EtcTest : public ::testing::Test {
 protected:
  Page8EtcTest() : page(path) {
    page.CreateChild(&holder);
    MessageBoxService::ClearRecorded();
  }
  void Type(int id, const QString& text) { page.SetDlgItemText(id, text); }

  RecordingSendPath path;
  QWidget holder;
  CPage8Etc page;
};

struct SpeedCase {
  const char* typed;
  uint8_t sent;
};

class Page8SpeedTest : public Page8EtcTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Page8SpeedTest, SendsLowEightBits) {
  Type(IDC_EDIT_SPEED, GetParam().typed);
  page.OnBnClickedSetSpeed();
  EXPECT_EQ(path.Sends(), (std::vector<Bytes>{{0x1D, 0x7E, GetParam().sent}}));
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_SPEED), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Page8SpeedTest,
                         ::testing::Values(SpeedCase{"5", 0x05}, SpeedCase{"200", 0xC8}, SpeedCase{"256", 0x00},
                                           SpeedCase{"-1", 0xFF}));

struct BarcodeCase {
  const char* name;
  int box;
  QString typed;
  uint8_t count;
  Bytes text;
};

void PrintTo(const BarcodeCase& c, std::ostream* os) { *os << c.name; }

// The count byte always matches the bytes of text that follow it.
const BarcodeCase kBarcodes[] = {
    {"BdaTwelve", IDC_EDIT_BDA, "00A0C1F2E3D4", 0x0C, Ascii("00A0C1F2E3D4")},
    {"BdaEmpty", IDC_EDIT_BDA, "", 0x00, {}},
    {"SerialIdEight", IDC_EDIT_SERIAL_ID, "ZT123456", 0x08, Ascii("ZT123456")},
    {"SerialIdTwelve", IDC_EDIT_SERIAL_ID, "ZT1234567890", 0x0C, Ascii("ZT1234567890")},
    {"KoreanCountsCp949Bytes", IDC_EDIT_SERIAL_ID, QString::fromUtf8("가나"), 0x04, {0xB0, 0xA1, 0xB3, 0xAA}},
    {"LongTextCutTo255", IDC_EDIT_BDA, QString(300, QLatin1Char('7')), 0xFF, Bytes(255, '7')},
    // A cut at 255 bytes never splits a double-byte character: it goes before it.
    {"CutBeforeASplitCharacter", IDC_EDIT_BDA, QString(254, QLatin1Char('7')) + QString::fromUtf8("가"), 0xFE,
     Bytes(254, '7')},
    {"CutAfterWholeCharacters", IDC_EDIT_BDA, QString::fromUtf8("가").repeated(128), 0xFE, Repeat({0xB0, 0xA1}, 127)},
    {"WholeCharacterEndsAt255", IDC_EDIT_BDA, QStringLiteral("7") + QString::fromUtf8("가").repeated(127), 0xFF,
     Cat({Bytes{'7'}, Repeat({0xB0, 0xA1}, 127)})},
    // A received ID with a byte CP949 cannot decode and a cut-off lead byte prints as it came.
    {"ReceivedBytesUnchanged", IDC_EDIT_SERIAL_ID, TextCodec::ToUnicode(QByteArray("AB\xFF\xB0", 4)), 0x04,
     {0x41, 0x42, 0xFF, 0xB0}},
};

class Page8BarcodeTest : public Page8EtcTest, public ::testing::WithParamInterface<BarcodeCase> {};

TEST_P(Page8BarcodeTest, ExactScript) {
  const BarcodeCase& c = GetParam();
  Type(c.box, c.typed);
  if (c.box == IDC_EDIT_BDA)
    page.OnBnClickedBdaBarcode();
  else
    page.OnBnClickedIdBarcode();
  EXPECT_EQ(path.Sends(), BarcodeScript(c.count, c.text));
}

INSTANTIATE_TEST_SUITE_P(Texts, Page8BarcodeTest, ::testing::ValuesIn(kBarcodes),
                         [](const ::testing::TestParamInfo<BarcodeCase>& row) { return row.param.name; });

TEST_F(Page8EtcTest, CashDrawerSendsOnePulse) {
  page.OnBnClickedCashDrawer();
  EXPECT_EQ(path.events, (std::vector<SendEvent>{{SendEvent::Kind::Send, {0x1B, 0x70, 0x00, 0x50, 0x50}, 0}}));
}

// A check empties its own box at once and rewrites every box from the members,
// so text typed elsewhere and not yet pulled is lost.
TEST_F(Page8EtcTest, ChecksEmptyTheirBoxAndSendTheRequest) {
  page.m_strBda = "OLD";
  page.m_strSerialId = "ID-MEMBER";
  page.m_nSpeed = 9;
  Type(IDC_EDIT_BDA, "typed");
  Type(IDC_EDIT_SERIAL_ID, "typed id");
  Type(IDC_EDIT_SPEED, "44");
  page.OnBnClickedBdaCheck();
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_BDA), "");
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_SERIAL_ID), "ID-MEMBER");
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_SPEED), "9");
  page.OnBnClickedIdCheck();
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_SERIAL_ID), "");
  EXPECT_TRUE(page.m_strSerialId.isEmpty());
  EXPECT_EQ(path.Sends(), (std::vector<Bytes>{{0x1B, 0x7E, 0x33}, {0x1B, 0x04, 0x02}}));
}

// Letters in the speed box: every action that pulls the boxes shows the
// integer message once, keeps the previous speed, has pulled the two text
// boxes before it, and still sends.
struct PullCase {
  const char* name;
  std::function<void(CPage8Etc&)> click;
  Bytes firstSend;
};

void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

const PullCase kPulls[] = {
    {"BdaBarcode", [](CPage8Etc& p) { p.OnBnClickedBdaBarcode(); }, {0x1B, 0x40}},
    {"IdBarcode", [](CPage8Etc& p) { p.OnBnClickedIdBarcode(); }, {0x1B, 0x40}},
    {"SetSpeed", [](CPage8Etc& p) { p.OnBnClickedSetSpeed(); }, {0x1D, 0x7E, 0x07}},
    {"CashDrawer", [](CPage8Etc& p) { p.OnBnClickedCashDrawer(); }, {0x1B, 0x70, 0x00, 0x50, 0x50}},
};

class Page8IntegerTest : public Page8EtcTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(Page8IntegerTest, LettersInSpeedBox) {
  page.m_nSpeed = 7;
  Type(IDC_EDIT_BDA, "AABBCCDDEEFF");
  Type(IDC_EDIT_SERIAL_ID, "ZT000001");
  Type(IDC_EDIT_SPEED, "fast");
  GetParam().click(page);
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"Enter an integer."});
  EXPECT_EQ(page.m_nSpeed, 7);
  EXPECT_EQ(page.m_strBda, "AABBCCDDEEFF");
  EXPECT_EQ(page.m_strSerialId, "ZT000001");
  ASSERT_FALSE(path.Sends().empty());
  EXPECT_EQ(path.Sends().front(), GetParam().firstSend);
}

INSTANTIATE_TEST_SUITE_P(Actions, Page8IntegerTest, ::testing::ValuesIn(kPulls),
                         [](const ::testing::TestParamInfo<PullCase>& row) { return row.param.name; });

TEST_F(Page8EtcTest, SetSpeedWithLettersShowsPreviousSpeedAfter) {
  page.m_nSpeed = 7;
  Type(IDC_EDIT_SPEED, "fast");
  page.OnBnClickedSetSpeed();
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_SPEED), "7");
}

// The page host builds page 8 after page 6; it gets a window (a tab) only
// when every page is shown.
TEST(Page8Host, WindowOnlyWithAllPages) {
  RecordingSendPath path;
  QWidget parent;
  CMySheet sheet(path);
  sheet.Create(&parent);
  EXPECT_EQ(sheet.TabPageNumbers(), std::vector<int>{6});
  EXPECT_EQ(sheet.PageByNumber(8), sheet.Page<CPage8Etc>(8));
  EXPECT_EQ(sheet.Page<CPage8Etc>(8)->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(sheet.Page<CPage8Etc>(8)->UpdateData(false));

  CMySheet all(path, true);
  all.Create(&parent);
  const std::vector<int>& tabs = all.TabPageNumbers();
  EXPECT_TRUE(std::is_sorted(tabs.begin(), tabs.end()));
  EXPECT_NE(std::find(tabs.begin(), tabs.end(), 8), tabs.end());
  EXPECT_NE(all.Page<CPage8Etc>(8)->GetSafeHwnd(), nullptr);
  EXPECT_EQ(all.Page<CPage8Etc>(8)->GetDlgItemText(IDC_EDIT_SPEED), "0");
}

}  // namespace
