// Pages 3 and 9 inside the main dialog: their tabs, card replies that reach
// page 3 through the dialog's receive parser (a frame split over two batches,
// a cut-short frame before a new card session), and page 9's inactive buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "RecordingSendPath.h"
#include "VirtualClockScope.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/card/CardCommand.h"
#include "pages/card/Page3MSR.h"
#include "pages/card/Page3Resources.h"
#include "pages/card/Page9Resources.h"
#include "pages/card/Page9SmartCard.h"
#include "platform/MultiLineEdit.h"

using testbytes::B;
using testbytes::Bytes;

namespace {

const Bytes kCardPresent = B({0xC0, 0xAA, 0xC0, 0xC0, 0xCC, 0x81, 0x00, 0x01, 0x47, 0x51, 0xC0});

class CardPagesInDialog : public ::testing::Test {
 protected:
  CardPagesInDialog() : dlg(true) { dlg.Create(); }
  // One received batch through the dialog's parser; the page handles what it is posted.
  void Feed(const Bytes& batch) {
    for (uint8_t byte : batch) dlg.QueueRead().PutByte(byte);
    dlg.OnCommunication(0, 0);
    QCoreApplication::sendPostedEvents();
  }
  CPage3MSR& Page3() { return *dlg.Sheet()->Page<CPage3MSR>(3); }

  VirtualClockScope clock;
  CQD47_TESTDlg dlg;
};

TEST_F(CardPagesInDialog, TabsThreeAndNineWithAllPages) {
  const std::vector<int>& tabs = dlg.Sheet()->TabPageNumbers();
  const QTabWidget* tabControl = dlg.Sheet()->TabControl();
  for (auto [number, caption] : {std::pair{3, "3. MSR"}, std::pair{9, "9. SmartCard"}}) {
    const auto at = std::find(tabs.begin(), tabs.end(), number);
    ASSERT_NE(at, tabs.end()) << number;
    EXPECT_EQ(tabControl->tabText(static_cast<int>(at - tabs.begin())), QString::fromUtf8(caption));
    EXPECT_NE(dlg.Sheet()->PageByNumber(number)->GetSafeHwnd(), nullptr);
  }
  // The plain dialog builds both pages but gives them no window.
  CQD47_TESTDlg plain;
  plain.Create();
  EXPECT_EQ(plain.Sheet()->TabPageNumbers(), std::vector<int>{6});
  EXPECT_EQ(plain.Sheet()->Page<CPage3MSR>(3)->GetSafeHwnd(), nullptr);
  EXPECT_EQ(plain.Sheet()->Page<CPage9SmartCard>(9)->GetSafeHwnd(), nullptr);
}

TEST_F(CardPagesInDialog, ReplySplitOverTwoBatchesIsJudgedOnceWhole) {
  Page3().OnBnClickedSlotCheck();
  Feed(Bytes(kCardPresent.begin(), kCardPresent.begin() + 6));
  EXPECT_EQ(Page3().m_strSlotResult, "");
  EXPECT_EQ(Page3().m_bSlotCheckPending, 1);
  Feed(Bytes(kCardPresent.begin() + 6, kCardPresent.end()));
  EXPECT_EQ(Page3().m_strSlotResult, "OK");
  EXPECT_EQ(Page3().m_editTrackData->WindowText(), " C0 AA C0 C0 CC 81 00 01 47 51 C0\r\n");
}

// A slot check's reply is cut short after C0 AA C0. What follows decides
// whether the next good reply is read from a frame boundary.
struct SessionRow {
  const char* name;
  bool exit;
  bool start;
  const char* verdict;
};

void PrintTo(const SessionRow& row, std::ostream* os) { *os << row.name; }

const SessionRow kSessions[] = {
    {"ExitAndStart", true, true, "OK"},
    {"ExitAlone", true, false, "OK"},
    {"StartAlone", false, true, "OK"},
    // Within one card session the half frame stays: the good reply's first C0
    // completes it, and the slot check is judged on C0 AA C0 C0.
    {"SameSession", false, false, "NG"},
};

class CardSessionTest : public CardPagesInDialog, public ::testing::WithParamInterface<SessionRow> {};

TEST_P(CardSessionTest, CutShortReplyThenGoodSlotCheck) {
  Page3().OnBnClickedCardStart();
  Page3().OnBnClickedSlotCheck();
  Feed(B({0xC0, 0xAA, 0xC0}));
  if (GetParam().exit) Page3().OnBnClickedCardExit();
  if (GetParam().start) Page3().OnBnClickedCardStart();
  Page3().OnBnClickedSlotCheck();
  Feed(kCardPresent);
  EXPECT_EQ(Page3().m_strSlotResult, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Sessions, CardSessionTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<SessionRow>& row) { return row.param.name; });

// Exit pressed during the first wait closes the dialog; the test sends
// nothing more, so no card command sleeps its second.
TEST_F(CardPagesInDialog, ExitPressedDuringTheAutomaticTestEndsIt) {
  QTimer::singleShot(0, dlg.GetSafeHwnd(), [this] { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDOK))->click(); });
  qobject_cast<QAbstractButton*>(Page3().GetDlgItem(page3::IDC_BUTTON_SCR_AUTO_TEST))->click();
  EXPECT_FALSE(dlg.GetSafeHwnd()->isVisible());
  const std::vector<uint32_t> sleeps = clock.clock.Sleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), CardCommand::kReplyPauseMs), 0);
  EXPECT_EQ(Page3().m_bSlotCheckPending, 0);
  EXPECT_EQ(dlg.NotifyFlags().m_bPage3FrameMsg, 0);
}

// ---------------------------------------------------------------- page 9

const int kPage9Buttons[] = {page9::IDC_BUTTON_START,
                             page9::IDC_BUTTON_EXIT,
                             page9::IDC_BUTTON_SLOT_CHECK,
                             page9::IDC_BUTTON_SIM_ACTIVATION,
                             page9::IDC_BUTTON_SIM_DEACTIVATION,
                             page9::IDC_BUTTON_SAM1_ACTIVATION,
                             page9::IDC_BUTTON_SAM1_DEACTIVATION,
                             page9::IDC_BUTTON_SAM2_ACTIVATION,
                             page9::IDC_BUTTON_SAM2_DEACTIVATION,
                             IDOK,
                             IDCANCEL};

QStringList Page9Texts(const CWnd& page) {
  QStringList texts;
  for (int id : page.ControlIds()) texts << page.GetDlgItemText(id);
  return texts;
}

TEST(Page9SmartCard, ButtonsSendNothingAndChangeNoText) {
  RecordingSendPath path;
  QWidget holder;
  CPage9SmartCard page(path);
  page.CreateChild(&holder);
  const QStringList before = Page9Texts(page);
  EXPECT_EQ(page.GetDlgItemText(page9::IDC_STATIC_RESULT_TITLE), "Result");
  for (int id : kPage9Buttons) qobject_cast<QAbstractButton*>(page.GetDlgItem(id))->click();
  EXPECT_TRUE(path.events.empty());
  EXPECT_EQ(Page9Texts(page), before);
  EXPECT_EQ(path.NotifyFlags().m_bPage3FrameMsg, 0);
}

// Page 9's OK and Cancel act on the page alone: the dialog stays open.
TEST_F(CardPagesInDialog, Page9OkAndCancelLeaveTheDialogOpen) {
  CPage9SmartCard& page9 = *dlg.Sheet()->Page<CPage9SmartCard>(9);
  for (int id : {IDOK, IDCANCEL}) {
    qobject_cast<QAbstractButton*>(page9.GetDlgItem(id))->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(dlg.GetSafeHwnd()->isVisible()) << id;
    EXPECT_EQ(dlg.ModalResult(), 0) << id;
  }
}

}  // namespace
