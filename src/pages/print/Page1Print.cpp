/*
 * Wires the print page's buttons, function keys and CPL list to the print routines, which build
 * the bytes and hand them to the send path. The kActions table feeds both the button handlers and
 * the key handler, so a button and its key run the same member. A text print pulls the edit box
 * into m_strPrintText and converts it to printer bytes. It then sends the chosen mode, then the
 * cut, then the JIS font test if that is checked. The framed protocol print stops before the cut
 * and the font test.
 */
#include "pages/print/Page1Print.h"

#include <QKeyEvent>

#include "pages/print/CplBlock.h"
#include "pages/print/Page1Resources.h"
#include "pages/print/PrintCommand.h"
#include "pages/print/PrintForms.h"
#include "platform/MessageBoxService.h"
#include "platform/TextCodec.h"
#include "send/SendPath.h"
#include "send/SendRoutines.h"

using namespace page1;

// Starts at 0 with the process and is changed only by SendCutCommand.
int32_t g_nAlternateCutCount = 0;

namespace {

// Each action of the page: its button and the function key written on it.
struct Action {
  int buttonId;
  int key;
  void (CPage1Print::*run)();
};

constexpr Action kActions[] = {
    {IDC_BUTTON_PRINT, Qt::Key_F2, &CPage1Print::OnBnClickedPrint},
    {IDC_BUTTON_MACRO_INIT, Qt::Key_F3, &CPage1Print::OnBnClickedMacroInit},
    {IDC_BUTTON_TRAFFIC_CITATION_FORM, Qt::Key_F4, &CPage1Print::OnBnClickedTrafficCitationForm},
    {IDC_BUTTON_KOREAN_FONT_CHECK, Qt::Key_F5, &CPage1Print::OnBnClickedKoreanFontCheck},
    {IDC_BUTTON_CARRIER_BARCODE_FORM, Qt::Key_F6, &CPage1Print::OnBnClickedCarrierBarcodeForm},
    {IDC_BUTTON_LOGO_PRINT, Qt::Key_F7, &CPage1Print::OnBnClickedLogoPrint},
    {IDC_BUTTON_VIETNAM_INFO_FORM, Qt::Key_F8, &CPage1Print::OnBnClickedVietnamInfoForm},
    {IDC_BUTTON_LATIN_FORM, Qt::Key_F9, &CPage1Print::OnBnClickedLatinForm},
};

}  // namespace

CPage1Print::CPage1Print(ISendPath& path)
    : CPropertyPage(Page1Template()),
      m_nRepeatCount(PrintCommand::RepeatCount(kDefaultRepeatIndex, 0)),
      m_path(path) {
  // Each lambda copies its Action, so the handler does not depend on the loop variable once the
  // constructor returns.
  for (const Action& action : kActions) OnCommand(action.buttonId, [this, action] { (this->*action.run)(); });
  OnSelChange(IDC_COMBO_CPL, [this] { OnCbnSelchangeCpl(); });
}

void CPage1Print::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT_PRINT_TEXT, m_strPrintText); }

bool CPage1Print::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ComboSetCurSel(IDC_COMBO_REPEAT, kDefaultRepeatIndex);
  ComboSetCurSel(IDC_COMBO_CPL, kDefaultCplIndex);
  ComboSetCurSel(IDC_COMBO_PRINT_MODE, kDefaultPrintModeIndex);
  // kDefaultCplIndex is 2, inside the list, so ForIndex returns a block here and the dereference
  // has a value.
  m_strPrintText = TextCodec::ToUnicode(*CplBlock::ForIndex(kDefaultCplIndex));
  UpdateData(false);
  return true;
}

// A key held down repeats its key-down; only the first press starts a job.
bool CPage1Print::PreTranslateMessage(QKeyEvent* key) {
  if (!key->isAutoRepeat()) {
    for (const Action& action : kActions)
      if (action.key == key->key()) (this->*action.run)();
  }
  // The action runs before the key is passed on to the base page.
  return CPropertyPage::PreTranslateMessage(key);
}

void CPage1Print::OnBnClickedPrint() {
  UpdateData(true);
  // The current count is passed as the fallback for a list with no selection.
  m_nRepeatCount = PrintCommand::RepeatCount(ComboGetCurSel(IDC_COMBO_REPEAT), m_nRepeatCount);
  if (IsDlgButtonChecked(IDC_CHECK_PROTOCOL)) {
    PrintProtocolFrame();  // framed text only: no cut, no font test
    return;
  }
  if (ComboGetCurSel(IDC_COMBO_PRINT_MODE) == kPageModeIndex)
    PrintPageMode();
  else
    PrintTextMode();
  // The cut is sent after the print script has run, and the font test comes after the cut.
  SendCutCommand();
  if (IsDlgButtonChecked(IDC_CHECK_ZELT)) PrintZeltJisFontTest();
}

void CPage1Print::PrintPageMode() { RunScript(m_path, PrintCommand::PageMode(PrintBytes(), m_nRepeatCount)); }

void CPage1Print::PrintTextMode() { RunScript(m_path, PrintCommand::TextMode(PrintBytes(), m_nRepeatCount)); }

void CPage1Print::PrintProtocolFrame() {
  UpdateData(true);
  const ProtocolJob job = PrintCommand::Protocol(PrintBytes(), m_nRepeatCount);
  if (!job.refusal.isEmpty())
    AfxMessageBox(job.refusal);
  else
    RunScript(m_path, job.script);
}

void CPage1Print::SendCutCommand() {
  const CutChoice choice = CurrentCutChoice();
  const ByteBlock cut = PrintCommand::Cut(choice, g_nAlternateCutCount);
  if (!cut.empty()) m_path.WriteComm(cut);
  // The flip follows every alternating cut, whether or not Cut gave any bytes, so the next
  // alternating cut uses the other value.
  if (choice == CutChoice::Alternate) g_nAlternateCutCount ^= 1;
}

void CPage1Print::PrintZeltJisFontTest() { RunScript(m_path, PrintCommand::ZeltJisFontTest()); }

// Any edits to the text are replaced by the chosen block.
void CPage1Print::OnCbnSelchangeCpl() {
  UpdateData(true);
  // An index outside the CPL list leaves the text as it was.
  if (const auto block = CplBlock::ForIndex(ComboGetCurSel(IDC_COMBO_CPL))) m_strPrintText = TextCodec::ToUnicode(*block);
  UpdateData(false);
}

void CPage1Print::OnBnClickedMacroInit() { SendMacroInit(m_path); }

void CPage1Print::OnBnClickedLogoPrint() { PrintLogos(m_path); }

void CPage1Print::OnBnClickedTrafficCitationForm() { PrintTrafficCitationForm(m_path); }

void CPage1Print::OnBnClickedCarrierBarcodeForm() { PrintCarrierBarcodeForm(m_path); }

void CPage1Print::OnBnClickedVietnamInfoForm() { PrintVietnamInfoForm(m_path); }

void CPage1Print::OnBnClickedLatinForm() { PrintLatinFormPattern(m_path); }

// Prints the member as last exchanged, not what has been typed since.
void CPage1Print::OnBnClickedKoreanFontCheck() {
  // The mode sample goes first. Then each TrueType font is selected and every sample is printed in
  // it, and the end bytes close the check.
  RunScript(m_path, PrintCommand::KoreanPrintModes(PrintBytes()));
  for (const char* font : PrintCommand::kTrueTypeFonts) {
    RunScript(m_path, PrintCommand::TrueTypeFontSelect(font));
    for (const char* sample : PrintCommand::kTrueTypeSamples)
      SendTrueTypeText(m_path, sample, PrintCommand::kTrueTypeSize, PrintCommand::kTrueTypeSize);
  }
  m_path.WriteComm(PrintCommand::KoreanCheckEnd());
}

ByteBlock CPage1Print::PrintBytes() const {
  const QByteArray bytes = TextCodec::FromUnicode(m_strPrintText);
  // The QByteArray's bytes are copied into a fresh ByteBlock.
  return ByteBlock(bytes.begin(), bytes.end());
}

CutChoice CPage1Print::CurrentCutChoice() const {
  // With the cut option off, no cut is sent, whatever radio is chosen.
  if (!IsDlgButtonChecked(IDC_CHECK_CUT_OPTION)) return CutChoice::None;
  if (IsDlgButtonChecked(IDC_RADIO_FULL_CUT)) return CutChoice::Full;
  if (IsDlgButtonChecked(IDC_RADIO_PARTIAL_CUT)) return CutChoice::Partial;
  return CutChoice::Alternate;  // "full/partial", or no radio chosen
}
