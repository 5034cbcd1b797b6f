// The progress pane beside Exit, on the virtual clock with no link open: it
// shows only for a job that runs long enough, with the job's sends, bytes,
// time and percentage, leaves no trace when the job ends, tells a cancel
// where it showed the progress, and never touches the status line.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "TurnHook.h"
#include "VirtualClockScope.h"
#include "app/JobProgressPane.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "platform/Job.h"
#include "platform/JobObserver.h"
#include "resources/Resources.h"

namespace {

class ProgressPane : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    dlg.SetDlgItemText(IDC_STATIC_STATUS, QStringLiteral("Success"));
    const std::vector<int>& tabs = dlg.Sheet()->TabPageNumbers();
    dlg.Sheet()->SetActivePage(static_cast<int>(std::find(tabs.begin(), tabs.end(), 5) - tabs.begin()));
  }
  JobProgressPane& Pane() { return *dlg.ProgressPane(); }
  QWidget* Page(int number) { return dlg.Sheet()->PageByNumber(number)->GetSafeHwnd(); }

  VirtualClockScope clock;
  CQD47_TESTDlg dlg{true};
  TurnHook hook;
};

TEST_F(ProgressPane, SitsBesideExitAndShowsALongJobOnlyWhileItRuns) {
  const QRect exitButton = dlg.GetDlgItem(IDOK)->geometry();
  EXPECT_EQ(Pane().geometry().top(), exitButton.top());
  EXPECT_GT(Pane().geometry().left(), exitButton.right());
  EXPECT_LE(Pane().geometry().right(), dlg.GetSafeHwnd()->width());
  EXPECT_FALSE(Pane().isVisible());

  // The JIS chart: one script (so its total is known), with row pauses.
  const SendScript chart = FontChart::DoubleByte(DoubleByteChart::Jis);
  bool seenEarly = false, seenLate = false;
  hook.onTurn = [&](const JobProgress& progress) {
    seenEarly = seenEarly || (progress.elapsedMs < CJob::kShowAfterMs && Pane().isVisible());
    if (seenLate || progress.elapsedMs < 2000) return;
    seenLate = true;
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_EQ(progress.totalSends, chart.SendCount());
    EXPECT_EQ(Pane().Bar()->maximum(), static_cast<int>(chart.SendCount()));
    EXPECT_GT(Pane().Bar()->value(), 0);
    EXPECT_LE(Pane().Bar()->value(), static_cast<int>(progress.sends));
    // Updated at most every kUpdatePeriodMs: the text is at most that old.
    const QString total = QLocale(QLocale::English).toString(qulonglong(chart.SendCount()));
    const QRegularExpression shape(
        QStringLiteral("^[0-9,]+ of %1 sends, [0-9,]+ bytes, 0:0[12] \\(Esc cancels\\)$").arg(total));
    EXPECT_TRUE(shape.match(Pane().Text()).hasMatch()) << Pane().Text().toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Success");
  };
  QTest::keyClick(Page(5), Qt::Key_F4);
  EXPECT_TRUE(seenLate);
  EXPECT_FALSE(seenEarly);
  EXPECT_FALSE(Pane().isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Success");
}

TEST_F(ProgressPane, AShortJobLeavesNoSign) {
  bool shown = false;
  hook.onTurn = [&](const JobProgress&) { shown = shown || Pane().isVisible(); };
  QTest::keyClick(Page(6), Qt::Key_F2);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(Pane().isVisible());
}

TEST_F(ProgressPane, EscapeIsToldWhereTheProgressWas) {
  uint64_t sendsAtEscape = 0;
  hook.onTurn = [&](const JobProgress& progress) {
    if (sendsAtEscape || progress.elapsedMs < 1000) return;
    sendsAtEscape = progress.sends;
    QTest::keyClick(Page(5), Qt::Key_Escape);
    EXPECT_TRUE(Pane().Text().startsWith("Cancelling after ")) << Pane().Text().toStdString();
  };
  QTest::keyClick(Page(5), Qt::Key_F4);
  ASSERT_GT(sendsAtEscape, 0u);
  EXPECT_TRUE(Pane().isVisible());
  EXPECT_FALSE(Pane().Bar()->isVisible());
  const QString sends = QLocale(QLocale::English).toString(qulonglong(sendsAtEscape));
  EXPECT_TRUE(Pane().Text().startsWith(QStringLiteral("Cancelled after %1 of ").arg(sends)))
      << Pane().Text().toStdString();
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Success");
}

}  // namespace
