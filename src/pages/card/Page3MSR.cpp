/*
 * Runs the magnetic stripe and smart card page. Tables bind buttons and function keys to handlers,
 * which clear the display, set notify flags on the send path, and write a command or run a card
 * script. A card command marks its check as pending. Each WM_PAGE3_DATA reply gives a verdict to
 * the first pending check, is appended as a hex dump, and refreshes the result boxes, which are
 * coloured by their text. The automatic test runs fixed steps with waits, and replies are handled
 * during those waits.
 */
#include "pages/card/Page3MSR.h"

#include <QKeyEvent>
#include <QWidget>

#include "pages/card/MsrCommand.h"
#include "pages/card/MsrReply.h"
#include "pages/card/Page3Resources.h"
#include "platform/MultiLineEdit.h"
#include "platform/Trace.h"
#include "replies/PageMessages.h"
#include "send/SendPath.h"

using namespace page3;

namespace {

// Each awaited check: its flag, its verdict and the box that shows it, in the
// order a reply serves them.
struct CheckRow {
  // Member pointers let one loop clear, mark, judge and colour all four checks.
  CardCheck check;
  int32_t CPage3MSR::*pending;
  QString CPage3MSR::*result;
  int resultId;
};

// Rows follow the CardCheck order Slot, Sim, Sam1, Sam2, and JudgeReply serves pending checks in
// this order.
const CheckRow kChecks[] = {
    {CardCheck::Slot, &CPage3MSR::m_bSlotCheckPending, &CPage3MSR::m_strSlotResult, IDC_STATIC_SLOT_RESULT},
    {CardCheck::Sim, &CPage3MSR::m_bSimPending, &CPage3MSR::m_strSimResult, IDC_STATIC_SIM_RESULT},
    {CardCheck::Sam1, &CPage3MSR::m_bSam1Pending, &CPage3MSR::m_strSam1Result, IDC_STATIC_SAM1_RESULT},
    {CardCheck::Sam2, &CPage3MSR::m_bSam2Pending, &CPage3MSR::m_strSam2Result, IDC_STATIC_SAM2_RESULT},
};

using Handler = void (CPage3MSR::*)();

struct ButtonRow {
  int id;
  Handler handler;
  int key;  // function key that runs it too, 0 for none
};

// PreTranslateMessage runs a row's handler when its key is pressed; rows with key 0 answer only to
// clicks.
const ButtonRow kButtons[] = {
    {IDC_BUTTON_TRACK_C, &CPage3MSR::OnBnClickedTrackC, Qt::Key_F2},
    {IDC_BUTTON_TRACK_D, &CPage3MSR::OnBnClickedTrackD, Qt::Key_F3},
    {IDC_BUTTON_TRACK_G, &CPage3MSR::OnBnClickedTrackG, Qt::Key_F4},
    {IDC_BUTTON_TRACK_E, &CPage3MSR::OnBnClickedTrackE, Qt::Key_F5},
    {IDC_BUTTON_TRACK_F, &CPage3MSR::OnBnClickedTrackF, Qt::Key_F6},
    {IDC_BUTTON_CANCEL_READ, &CPage3MSR::OnBnClickedCancelRead, Qt::Key_F7},
    {IDC_BUTTON_SECURE_CANCEL, &CPage3MSR::OnBnClickedSecureCancel, 0},
    {IDC_BUTTON_CARD_START, &CPage3MSR::OnBnClickedCardStart, 0},
    {IDC_BUTTON_CARD_EXIT, &CPage3MSR::OnBnClickedCardExit, 0},
    {IDC_BUTTON_SIM_ACTIVATION, &CPage3MSR::OnBnClickedSimActivation, 0},
    {IDC_BUTTON_SIM_DEACTIVATION, &CPage3MSR::OnBnClickedSimDeactivation, 0},
    {IDC_BUTTON_SAM1_ACT, &CPage3MSR::OnBnClickedSam1Act, 0},
    {IDC_BUTTON_SAM1_DEACT, &CPage3MSR::OnBnClickedSam1Deact, 0},
    {IDC_BUTTON_SAM2_ACT, &CPage3MSR::OnBnClickedSam2Act, 0},
    {IDC_BUTTON_SAM2_DEACT, &CPage3MSR::OnBnClickedSam2Deact, 0},
    {IDC_BUTTON_SLOT_CHECK, &CPage3MSR::OnBnClickedSlotCheck, 0},
    {IDC_BUTTON_SCR_AUTO_TEST, &CPage3MSR::OnBnClickedScrAutoTest, 0},
};

// The automatic test: each step, then a wait with replies handled; card Exit last.
const Handler kAutoTestSteps[] = {
    &CPage3MSR::OnBnClickedCardStart, &CPage3MSR::OnBnClickedSlotCheck, &CPage3MSR::OnBnClickedSimActivation,
    &CPage3MSR::OnBnClickedSam1Act,   &CPage3MSR::OnBnClickedSam2Act,
};

// Result box colours for "OK", "NG" and any other text.
const QColor kOkColor(0, 128, 0);
const QColor kNgColor(255, 20, 147);
const QColor kOtherColor(1, 0, 255);

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

CPage3MSR::CPage3MSR(ISendPath& path) : CPropertyPage(Page3Template()), m_path(path) {
  // Each row's handler is captured by value, so the command closures do not depend on the table's
  // lifetime.
  for (const ButtonRow& row : kButtons) OnCommand(row.id, [this, handler = row.handler] { (this->*handler)(); });
  OnMessage(WM_PAGE3_DATA, [this](WPARAM length, LPARAM bytes) { return OnMsrMessage(length, bytes); });
}

CPage3MSR::~CPage3MSR() = default;

bool CPage3MSR::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_editTrackData = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_TRACK_DATA));
  if (m_editTrackData) m_editTrackData->SetRetainLimit(kTrackDumpMaxChars);
  // Start with no check awaited, so the first reply gets no verdict unless a card command was
  // sent.
  for (const CheckRow& row : kChecks) this->*row.pending = 0;
  return true;
}

void CPage3MSR::DoDataExchange(CDataExchange* pDX) {
  for (const CheckRow& row : kChecks) DDX_Text(pDX, row.resultId, this->*row.result);
}

bool CPage3MSR::PreTranslateMessage(QKeyEvent* key) {
  for (const ButtonRow& row : kButtons)
    if (row.key != 0 && key->key() == row.key) (this->*row.handler)();
  return CPropertyPage::PreTranslateMessage(key);
}

std::optional<QColor> CPage3MSR::OnCtlColor(int id) {
  for (const CheckRow& row : kChecks) {
    if (row.resultId != id) continue;
    const QString& text = this->*row.result;
    // Matches the Verdict strings exactly; the blank that ClearMsrDisplay sets falls through to
    // kOtherColor.
    if (text == MsrReply::Verdict(true)) return kOkColor;
    if (text == MsrReply::Verdict(false)) return kNgColor;
    return kOtherColor;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- stripe reader

void CPage3MSR::OnBnClickedTrackC() { RequestTrack('C'); }
void CPage3MSR::OnBnClickedTrackD() { RequestTrack('D'); }
void CPage3MSR::OnBnClickedTrackG() { RequestTrack('G'); }
void CPage3MSR::OnBnClickedTrackE() { RequestTrack('E'); }
void CPage3MSR::OnBnClickedTrackF() { RequestTrack('F'); }

// A cancel leaves the request for replies on: a late reply is still dumped.
void CPage3MSR::OnBnClickedCancelRead() {
  ClearMsrDisplay();
  m_path.WriteComm(MsrCommand::CancelRead());
}

void CPage3MSR::OnBnClickedSecureCancel() {
  ClearMsrDisplay();
  m_path.WriteComm(MsrCommand::SecureCancel());
}

void CPage3MSR::RequestTrack(char track) {
  ClearMsrDisplay();
  // Raised before the request is written; OnMsrMessage lowers it after handling a reply.
  m_path.NotifyFlags().m_bSendPage3Msg = 1;
  m_path.WriteComm(MsrCommand::TrackRequest(track));
}

// ---------------------------------------------------------------- smart card reader

// Start and Exit both forget any reply frame half collected, so a reply cut
// short in one card session cannot shift the frames of the next.
void CPage3MSR::OnBnClickedCardStart() {
  ClearMsrDisplay();
  m_path.ResetCardFrames();
  m_path.WriteComm(CardCommand::Start());
}

void CPage3MSR::OnBnClickedCardExit() {
  // Lowering the frame flag and every pending flag means that replies arriving after exit earn no
  // verdict.
  m_path.NotifyFlags().m_bPage3FrameMsg = 0;
  for (const CheckRow& row : kChecks) this->*row.pending = 0;
  m_path.ResetCardFrames();
  m_path.WriteComm(CardCommand::Exit());
}

void CPage3MSR::OnBnClickedSimActivation() { SendCardCommand(CardOp::SimActivation); }
void CPage3MSR::OnBnClickedSimDeactivation() { SendCardCommand(CardOp::SimDeactivation); }
void CPage3MSR::OnBnClickedSam1Act() { SendCardCommand(CardOp::Sam1Activation); }
void CPage3MSR::OnBnClickedSam1Deact() { SendCardCommand(CardOp::Sam1Deactivation); }
void CPage3MSR::OnBnClickedSam2Act() { SendCardCommand(CardOp::Sam2Activation); }
void CPage3MSR::OnBnClickedSam2Deact() { SendCardCommand(CardOp::Sam2Deactivation); }
void CPage3MSR::OnBnClickedSlotCheck() { SendCardCommand(CardOp::SlotCheck); }

void CPage3MSR::SendCardCommand(CardOp op) {
  m_path.NotifyFlags().m_bPage3FrameMsg = 1;
  for (const CheckRow& row : kChecks)
    if (row.check == CardCommand::CheckOf(op)) this->*row.pending = 1;
  // Sends the frame, pauses kReplyPauseMs, then sends the poll.
  RunScript(m_path, CardCommand::Script(op));
}

// Replies are handled only inside the waits. A second press while the test
// runs is ignored. When the dialog is closed during a wait the test ends
// there, sending nothing more; when the page itself is gone it touches nothing.
void CPage3MSR::OnBnClickedScrAutoTest() {
  if (m_bAutoTestRunning) return;
  m_bAutoTestRunning = true;
  // The weak copy expires when the page is destroyed during a wait, which lets the loop notice
  // without touching members.
  const std::weak_ptr<int> alive = m_alive;
  const QPointer<QWidget> dialog = GetSafeHwnd() ? GetSafeHwnd()->window() : nullptr;
  const bool dialogShown = dialog && dialog->isVisible();
  // True only if the dialog was visible when the test began, so a test started with a hidden
  // dialog runs every step.
  const auto dialogClosed = [&] { return dialogShown && (!dialog || !dialog->isVisible()); };
  for (Handler step : kAutoTestSteps) {
    (this->*step)();
    m_path.WaitWithMessages(kAutoTestWaitMs);
    // The page is gone: return at once, without clearing m_bAutoTestRunning or sending Exit.
    if (alive.expired()) return;
    if (dialogClosed()) break;
  }
  // Card Exit is skipped once the dialog has closed; the running flag is cleared either way.
  if (!dialogClosed()) OnBnClickedCardExit();
  m_bAutoTestRunning = false;
}

// ---------------------------------------------------------------- replies

LRESULT CPage3MSR::OnMsrMessage(WPARAM length, LPARAM bytes) {
  Trace("page3 MSG IN\n");
  const auto* reply = reinterpret_cast<const uint8_t*>(bytes);
  const int count = static_cast<int>(length);
  // The verdict is set before UpdateData pushes the result strings to their boxes.
  JudgeReply(reply, count);
  AppendDump(MsrReply::Dump(reply, count) + kCrLf);
  UpdateData(false);
  m_path.NotifyFlags().m_bSendPage3Msg = 0;
  return 0;
}

// Only the first awaited check in the fixed order gets a verdict, whichever
// command the reply answers.
void CPage3MSR::JudgeReply(const uint8_t* bytes, int length) {
  for (const CheckRow& row : kChecks) {
    if (this->*row.pending == 0) continue;
    // With Slot and Sim both pending, a reply is judged only against the slot prefix, and Sim
    // waits for the next reply.
    this->*row.result = MsrReply::Verdict(MsrReply::IsGood(row.check, bytes, length));
    this->*row.pending = 0;
    return;
  }
}

void CPage3MSR::AppendDump(const QString& text) {
  if (m_editTrackData) m_editTrackData->AppendAtCaret(text);
}

void CPage3MSR::ClearMsrDisplay() {
  if (m_editTrackData) m_editTrackData->SetWindowText(QString());
  // A blank rather than empty text, which OnCtlColor shows in kOtherColor.
  for (const CheckRow& row : kChecks) this->*row.result = QStringLiteral(" ");
  UpdateData(false);
}
