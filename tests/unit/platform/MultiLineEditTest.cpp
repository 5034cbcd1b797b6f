// The multi-line edit's retain limit: a long-running dump keeps only its
// newest text, cut after a line break, with the shown text in step.
#include <gtest/gtest.h>

#include "platform/MultiLineEdit.h"

namespace {

QString Line(int n) { return QStringLiteral(" %1 AA BB CC\r\n").arg(n, 5, 10, QLatin1Char('0')); }

TEST(MultiLineEditRetain, KeepsNewestWholeLinesInStep) {
  constexpr int kLimit = 1000;
  MultiLineEdit edit;
  edit.SetRetainLimit(kLimit);
  for (int n = 0; n < 500; ++n) {
    edit.AppendAtCaret(Line(n));
    const QString& text = edit.WindowText();
    ASSERT_LE(text.size(), kLimit + kLimit / 4);
    QString shown = text;
    ASSERT_EQ(edit.toPlainText(), shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))) << n;
  }
  const QString& text = edit.WindowText();
  EXPECT_GE(text.size(), kLimit - Line(0).size());
  EXPECT_TRUE(text.endsWith(Line(499)));
  EXPECT_TRUE(text.startsWith(QLatin1Char(' ')));  // a whole line, not a cut one
  EXPECT_FALSE(edit.isUndoRedoEnabled());
}

// A CR LF split across two appends stays one line break after a cut.
TEST(MultiLineEditRetain, SplitLineBreakSurvivesCut) {
  MultiLineEdit edit;
  edit.SetRetainLimit(40);
  for (int n = 0; n < 20; ++n) {
    edit.AppendAtCaret(QStringLiteral(" 0123456789\r"));
    edit.AppendAtCaret(QStringLiteral("\n"));
  }
  QString shown = edit.WindowText();
  EXPECT_EQ(edit.toPlainText(), shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_TRUE(edit.WindowText().startsWith(QStringLiteral(" 0123456789\r\n")));
}

TEST(MultiLineEditRetain, NoLimitKeepsEverything) {
  MultiLineEdit edit;
  for (int n = 0; n < 300; ++n) edit.AppendAtCaret(Line(n));
  EXPECT_EQ(edit.WindowText().size(), 300 * Line(0).size());
}

}  // namespace
