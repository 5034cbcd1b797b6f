// The print page's four forms sent by the dialog over its real TCP link to the stand-in
// printer: every byte arrives in order and decodes as a known command or text that passes the
// printer's checks (raster line lengths, PCX headers and data, barcode commands).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>
#include <map>

#include "Pump.h"
#include "VirtualClockScope.h"
#include "app/QD47_TESTDlg.h"
#include "pages/print/CarrierBarcodeForm.h"
#include "pages/print/LatinFormPattern.h"
#include "pages/print/PrintForms.h"
#include "pages/print/TrafficCitationForm.h"
#include "pages/print/VietnamInfoForm.h"
#include "resources/Resources.h"
#include "vp/VirtualPrinter.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct FormCase {
  const char* name;
  std::function<void(ISendPath&)> routine;
  std::function<SendScript()> script;
  // Tokens the printer must have seen, by mnemonic, with their count.
  std::map<std::string, int> expected;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const FormCase kForms[] = {
    {"LatinPattern",
     PrintLatinFormPattern,
     LatinFormPattern::Script,
     {{"ESC X 3", 16 * 20 + 4 * 5}, {"ESC X 2 1", 320}, {"ESC X 2 12", 20}}},
    {"VietnamInfo", PrintVietnamInfoForm, VietnamInfoForm::Script, {{"ESC NUL b 1", 1}, {"ESC NUL i 0", 2}}},
    {"TrafficCitation",
     PrintTrafficCitationForm,
     TrafficCitationForm::Script,
     {{"ESC f 255", 3}, {"ESC O", 30 + 2 + 27 + 25 + 19 + 1}, {"ESC z ESC y", 2}}},
    {"CarrierBarcode",
     PrintCarrierBarcodeForm,
     CarrierBarcodeForm::Script,
     {{"GS 1", 7}, {"ESC Z", 1}, {"ESC FF", 20}, {"GS Z 5", 1}}},
};

Bytes AllBytes(const SendScript& script) {
  Bytes all;
  for (const SendStep& step : script.Steps()) all.insert(all.end(), step.bytes.begin(), step.bytes.end());
  return all;
}

class PrintFormsPrinterTest : public ::testing::TestWithParam<FormCase> {
 protected:
  void OpenTcp(uint16_t port) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = 0x7F000001;
    dlg.m_nTcpPort = port;
    dlg.UpdateData(false);
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_BUTTON_OPEN))->click();
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetDlgItemText(IDC_STATIC_STATUS) == "TCP/IP connection success"; }))
        << dlg.GetDlgItemText(IDC_STATIC_STATUS).toStdString();
  }

  VirtualClockScope clock;  // the link's pacing pauses and the form's own pauses pass at once
  vp::VirtualPrinter printer;
  CQD47_TESTDlg dlg;
};

TEST_P(PrintFormsPrinterTest, DecodesWithNoUnknownByteAndNoFailedCheck) {
  dlg.Create();
  OpenTcp(printer.ListenTcp(0));
  const FormCase& form = GetParam();
  form.routine(dlg);
  const Bytes expected = AllBytes(form.script());
  ASSERT_TRUE(printer.WaitForBytes(expected.size(), std::chrono::milliseconds(10000)));
  EXPECT_EQ(printer.Received(), expected);

  std::size_t covered = 0;
  std::map<std::string, int> seen;
  for (const vp::Token& token : printer.Tokens()) {
    EXPECT_NE(token.kind, vp::TokenKind::kUnknown) << vp::FormatTokenLine(token);
    EXPECT_TRUE(token.ok) << vp::FormatTokenLine(token);
    covered += token.raw.size();
    ++seen[token.mnemonic];
  }
  EXPECT_EQ(covered, expected.size()) << "bytes left undecoded at the end";
  for (const auto& [mnemonic, count] : form.expected) EXPECT_EQ(seen[mnemonic], count) << mnemonic;
}

INSTANTIATE_TEST_SUITE_P(Forms, PrintFormsPrinterTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& row) { return std::string(row.param.name); });

}  // namespace
