// Jobs on the virtual clock: pauses that keep events flowing, a cancel that
// drops sends and skips pauses, one action at a time with the user's input
// held back (Escape, Exit and the close box excepted), a dialog that ends
// only once the job's handler has returned, and the job's total.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "VirtualClockScope.h"
#include "platform/Dialog.h"
#include "platform/Job.h"

namespace {

// Queues a call that runs when the event loop next turns.
void Queue(std::function<void()> call) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

struct PauseRow {
  const char* name;
  bool inJob;
  bool eventHandled;  // during the pause
};

TEST(JobPause, IsOnePauseOnTheClockThatTurnsTheEventLoopOnlyInAJob) {
  const PauseRow rows[] = {{"outside a job", false, false}, {"in a job", true, true}};
  for (const PauseRow& row : rows) {
    VirtualClockScope scope;
    const uint32_t start = scope.clock.GetTickCount();
    bool handled = false;
    Queue([&] { handled = true; });
    {
      std::optional<CJob::Scope> job;
      if (row.inJob) job.emplace(nullptr);
      EXPECT_TRUE(CJob::Pause(1000)) << row.name;
      EXPECT_EQ(handled, row.eventHandled) << row.name;
    }
    EXPECT_EQ(scope.clock.Sleeps(), std::vector<uint32_t>{1000}) << row.name;
    EXPECT_EQ(scope.clock.GetTickCount() - start, 1000u) << row.name;
    QCoreApplication::sendPostedEvents();
  }
}

TEST(JobCancel, DropsSendsAndSkipsPausesUntilTheHandlerReturns) {
  VirtualClockScope scope;
  {
    CJob::Scope job(nullptr);
    EXPECT_TRUE(CJob::StartSend(1));
    // Escape arrives in the middle of a pause: the pause ends there.
    Queue([] { CJob::Cancel(); });
    EXPECT_FALSE(CJob::Pause(1000));
    EXPECT_LT(scope.clock.GetTickCount() - 1000, 1000u);
    scope.clock.ClearSleeps();
    EXPECT_FALSE(CJob::StartSend(1));
    EXPECT_FALSE(CJob::Pause(500));
    EXPECT_TRUE(scope.clock.Sleeps().empty());
    EXPECT_TRUE(CJob::Progress().cancelled);
  }
  // The next job starts afresh.
  EXPECT_FALSE(CJob::Cancelled());
  CJob::Scope next(nullptr);
  EXPECT_TRUE(CJob::StartSend(1));
  EXPECT_FALSE(CJob::Progress().cancelled);
}

TEST(JobShow, ABusyCursorOnlyOnceTheJobHasRunForTheShowDelay) {
  VirtualClockScope scope;
  {
    CJob::Scope job(nullptr);
    CJob::Pause(CJob::kShowAfterMs - CJob::kSliceMs);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    CJob::Pause(2 * CJob::kSliceMs);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------- one action at a time

constexpr int kRun = 1001, kOther = 1002, kEdit = 1003;

const DialogTemplate& ActionsTemplate() {
  static const DialogTemplate t{900,
                                160,
                                60,
                                "MS Shell Dlg",
                                8,
                                "Actions",
                                {{kRun, ControlKind::PushButton, "Run", {}, 5, 5, 40, 14, kStyleNone},
                                 {kOther, ControlKind::PushButton, "Other", {}, 50, 5, 40, 14, kStyleNone},
                                 {IDOK, ControlKind::DefPushButton, "Exit", {}, 95, 5, 40, 14, kStyleNone},
                                 {kEdit, ControlKind::Edit, "", {}, 5, 25, 60, 12, kStyleNone}}};
  return t;
}

// A dialog whose Run button runs `job` (the test's) and whose Other button
// counts its runs; Exit counts and ends the dialog.
class ActionsDialog : public CDialog {
 public:
  ActionsDialog() : CDialog(ActionsTemplate()) {
    OnCommand(kRun, [this] { job(); });
    OnCommand(kOther, [this] { ++otherRuns; });
  }
  void OnOK() override {
    ++exits;
    CDialog::OnOK();
  }
  QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); }

  std::function<void()> job;
  int otherRuns = 0;
  int exits = 0;
};

class OneActionAtATime : public ::testing::Test {
 protected:
  void SetUp() override { dlg.Create(); }
  VirtualClockScope scope;
  ActionsDialog dlg;
};

TEST_F(OneActionAtATime, ClicksAndKeysReachNothingWhileAJobRuns) {
  int runs = 0;
  dlg.job = [&] {
    ++runs;
    QTest::mouseClick(dlg.Button(kOther), Qt::LeftButton);
    dlg.Button(kOther)->click();
    dlg.Button(kRun)->click();  // a second start of the running job
    QTest::keyClick(dlg.Button(kOther), Qt::Key_Space);
    QTest::keyClicks(dlg.GetDlgItem(kEdit), "typed");
    EXPECT_EQ(dlg.otherRuns, 0);
    EXPECT_EQ(dlg.GetDlgItemText(kEdit), "");
    EXPECT_FALSE(CJob::Cancelled());
  };
  dlg.Button(kRun)->click();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(CJob::Running());
  // Once the job has ended, input works again.
  QTest::mouseClick(dlg.Button(kOther), Qt::LeftButton);
  EXPECT_EQ(dlg.otherRuns, 1);
  QTest::keyClicks(dlg.GetDlgItem(kEdit), "typed");
  EXPECT_EQ(dlg.GetDlgItemText(kEdit), "typed");
}

TEST_F(OneActionAtATime, EscapeCancelsTheJobAndLeavesTheDialogOpen) {
  bool cancelledBeforeNextSend = false;
  dlg.job = [&] {
    QTest::keyClick(dlg.Button(kOther), Qt::Key_Escape);
    cancelledBeforeNextSend = !CJob::StartSend(1);
  };
  dlg.Button(kRun)->click();
  EXPECT_TRUE(cancelledBeforeNextSend);
  EXPECT_TRUE(dlg.GetSafeHwnd()->isVisible());
  EXPECT_EQ(dlg.ModalResult(), 0);
}

struct EndRow {
  const char* name;
  std::function<void(ActionsDialog&)> end;
  int result;
};

// Exit (a click the input filter lets through) and the close box cancel the
// job; the dialog ends only once the job's handler has returned.
TEST_F(OneActionAtATime, ExitAndTheCloseBoxEndTheDialogAfterTheHandler) {
  const EndRow rows[] = {
      {"Exit", [](ActionsDialog& d) { QTest::mouseClick(d.Button(IDOK), Qt::LeftButton); }, IDOK},
      {"close box", [](ActionsDialog& d) { d.GetSafeHwnd()->close(); }, IDCANCEL},
  };
  for (const EndRow& row : rows) {
    dlg.Create();
    dlg.GetSafeHwnd()->show();
    bool visibleAfterEnd = false;
    dlg.job = [&] {
      row.end(dlg);
      visibleAfterEnd = dlg.GetSafeHwnd()->isVisible();
      EXPECT_FALSE(CJob::Pause(100)) << row.name;
    };
    dlg.Button(kRun)->click();
    EXPECT_TRUE(visibleAfterEnd) << row.name;
    EXPECT_FALSE(dlg.GetSafeHwnd()->isVisible()) << row.name;
    EXPECT_EQ(dlg.ModalResult(), row.result) << row.name;
  }
  EXPECT_EQ(dlg.exits, 1);
}

// ---------------------------------------------------------------- the job's total

struct TotalRow {
  const char* steps;  // A: a script of two sends is announced; S: one send of one byte
  bool known;
};

void PrintTo(const TotalRow& row, std::ostream* os) { *os << row.steps; }

class JobTotal : public ::testing::TestWithParam<TotalRow> {};

TEST_P(JobTotal, KnownOnlyWhenTheFirstScriptIsTheWholeJob) {
  CJob::Scope job(nullptr);
  for (char step : std::string(GetParam().steps)) {
    if (step == 'A') CJob::Announce(2, 2);
    if (step == 'S') CJob::StartSend(1);
  }
  EXPECT_EQ(CJob::Progress().TotalKnown(), GetParam().known);
  if (GetParam().known) {
    EXPECT_EQ(CJob::Progress().Percent(), 50 * static_cast<int>(CJob::Progress().sends));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, JobTotal,
                         ::testing::Values(TotalRow{"A", true}, TotalRow{"AS", true}, TotalRow{"ASS", true},
                                           TotalRow{"SA", false}, TotalRow{"ASSAS", false}, TotalRow{"ASSS", false},
                                           TotalRow{"", false}));

}  // namespace
