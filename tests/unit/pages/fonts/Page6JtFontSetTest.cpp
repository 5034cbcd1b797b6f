// The font size and table page: the set command's table and size rule, the
// sample print script, and the page's buttons and keys on real widgets.
#include <gtest/gtest.h>

#include <cstring>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "RecordingSendPath.h"
#include "pages/fonts/FontSetCommand.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "platform/MessageBoxService.h"
#include "resources/Resources.h"
#include "pages/fonts/Page6Resources.h"

using namespace page6;

namespace {

using Bytes = std::vector<uint8_t>;
// Both refusal texts are compared whole against FontSetResult::refusal and the recorded message
// box text.
const char* const kOnly12x24 = "You can only set the font size 12x24.";
const char* const kOnly16x24 = "You can only set the font size 12x24(16x24).";

// The 13-byte set command: a fixed 7-byte prefix, then ESC ! with the size byte, then ESC t with
// the table code; for example, size 2 with table code FFh ends 1B 21 02 1B 74 FF.
Bytes SetCommand(uint8_t size, uint8_t table) {
  return {0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x06, 0x00, 0x1B, 0x21, size, 0x1B, 0x74, table};
}

// size and table are list indexes, with -1 meaning no selection; sizeByte and code are the bytes
// expected in the command when it is allowed.
struct SetCase {
  int size, table;
  const char* refusal;  // nullptr: allowed
  uint8_t sizeByte, code;
};

TEST(FontSetCommand, SizeRuleAndCommandBytes) {
  // The rule these rows pin down: index 25 is refused unless size is 0, indexes 26 to 30 are
  // refused for sizes 1 and 2, and index 30 sends code 50. A size of -1 sends FFh, and a table of
  // -1 sends code 0.
  const SetCase cases[] = {
      {0, 0, nullptr, 0x00, 0x00},      // defaults
      {2, 31, nullptr, 0x02, 0xFF},     // 8x16 with the double-byte table
      {1, 31, nullptr, 0x01, 0xFF},
      {1, 25, kOnly12x24, 0, 0},        // 9x24 with Thai
      {2, 25, kOnly12x24, 0, 0},
      {0, 25, nullptr, 0x00, 0x1E},     // 12x24 with Thai
      {1, 26, kOnly16x24, 0, 0},        // Arabic and Hindi need 12x24
      {2, 26, kOnly16x24, 0, 0},
      {2, 27, kOnly16x24, 0, 0},
      {2, 28, kOnly16x24, 0, 0},
      {2, 29, kOnly16x24, 0, 0},
      {2, 30, kOnly16x24, 0, 0},
      {1, 30, kOnly16x24, 0, 0},
      {0, 30, nullptr, 0x00, 50},
      {1, 24, nullptr, 0x01, 24},       // the last plain table with a small size
      {-1, -1, nullptr, 0xFF, 0x00},    // no selection in either list
      {2, -1, nullptr, 0x02, 0x00},
  };
  for (const SetCase& c : cases) {
    const FontSetResult result = FontSetCommand::Build(c.size, c.table);
    const std::string where = "size " + std::to_string(c.size) + " table " + std::to_string(c.table);
    if (c.refusal) {
      EXPECT_EQ(result.refusal, c.refusal) << where;
      EXPECT_TRUE(result.command.empty()) << where;
    } else {
      EXPECT_TRUE(result.refusal.isEmpty()) << where;
      EXPECT_EQ(Hex(result.command), Hex(SetCommand(c.sizeByte, c.code))) << where;
    }
  }
}

// Each item begins with its decimal code and a space, so section(' ', 0, 0) turns "0 : USA, ..."
// into 0; the test checks the code for each index.
TEST(FontSetCommand, EveryTableItemSendsTheNumberInFrontOfIt) {
  const QStringList items = Page6Template().controls.at(4).items;
  ASSERT_EQ(items.size(), FontSetCommand::kTableCount);
  for (int index = 0; index < items.size(); ++index) {
    const uint8_t code = static_cast<uint8_t>(items[index].section(QLatin1Char(' '), 0, 0).toInt());
    EXPECT_EQ(FontSetCommand::Build(0, index).command, SetCommand(0, code)) << items[index].toStdString();
  }
}

TEST(FontSetCommand, SamplePrintIsTheExactScriptOfSends) {
  const std::vector<Bytes> sends = FontSetCommand::SamplePrint();
  auto text = [](const char* s) { return Bytes(s, s + std::strlen(s)); };
  std::vector<Bytes> expected = {{0x1B, 0x40},
                                 text("Font Size Print Test\r\n"),
                                 text("12345678901234567890123456789012\r\n"),
                                 text("\r\n"),
                                 text("Font Table Print Test\r\n")};
  // code starts at 20h and is pre-incremented, so the first cell is 21h and the 224th wraps the
  // uint8_t to 00h.
  uint8_t code = 0x20;
  for (int cell = 1; cell <= 224; ++cell) {
    // Breaks come before cell 11 and every 12th cell after it (11, 23, ..., 215), which is 18
    // breaks: a first line of 10 cells, then lines of 12.
    if (cell == 11 || (cell > 11 && (cell - 11) % 12 == 0)) expected.push_back({0x0A});
    expected.push_back({0x20});
    expected.push_back({++code});
  }
  expected.push_back({0x0A});
  expected.push_back({0x0A});
  ASSERT_EQ(sends.size(), expected.size());
  EXPECT_EQ(sends, expected);
  // Spot checks of the run's ends and line breaks.
  EXPECT_EQ(sends.size(), 5u + 448u + 18u + 2u);  // header, 224 cells, 18 breaks, 2 LF
  EXPECT_EQ(sends[5], Bytes{0x20});
  EXPECT_EQ(sends[6], Bytes{0x21});
  // The header fills sends 0 to 4, and the first 10 cells take sends 5 to 24, so send 25 is the
  // first LF and send 27 is code 2Bh.
  EXPECT_EQ(sends[25], Bytes{0x0A});  // after SP 21 .. SP 2A: 20 one-byte sends
  EXPECT_EQ(sends[27], Bytes{0x2B});
  EXPECT_EQ(sends[sends.size() - 3], Bytes{0x00});  // the code wrapped for the last cell
}

class Page6 : public ::testing::Test {
 protected:
  // Recorded messages are cleared first, so a refusal test sees only the messages its own click
  // shows.
  void SetUp() override {
    MessageBoxService::ClearRecorded();
    host.resize(600, 400);
    page.CreateChild(&host);
    host.show();
  }
  QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(page.GetDlgItem(id)); }

  QWidget host;
  RecordingSendPath path;
  CPage6JtFontSet page{path};
};

TEST_F(Page6, ListsStartAtTheFirstItems) {
  EXPECT_EQ(Combo(IDC_COMBO_FONT_SIZE)->currentText(), "12x24");
  EXPECT_EQ(Combo(IDC_COMBO_FONT_TABLE)->currentText(), "0 : USA, Standard Europe [CP437]");
  EXPECT_EQ(Combo(IDC_COMBO_FONT_TABLE)->count(), 32);
}

TEST_F(Page6, ButtonsSendTheirCommands) {
  Button(IDC_BUTTON_SET_FONT_SIZE_TABLE)->click();
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{SetCommand(0, 0)});
  path.Clear();
  Button(IDC_BUTTON_SET_INITIAL_FONT)->click();
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{(Bytes{0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00})});
  path.Clear();
  Button(IDC_BUTTON_SAMPLE_PRINT)->click();
  EXPECT_EQ(path.Sends(), FontSetCommand::SamplePrint());
}

// Counts the function keys a control receives.
class KeySpy : public QObject {
 public:
  // Only F2 presses are counted; returning false lets each event go on to the control.
  int f2 = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) ++f2;
    return false;
  }
};

TEST_F(Page6, FunctionKeysActFromAnyControlAndStillReachIt) {
  // Size index 2 with table index 31 is an allowed pair, so F2 must send SetCommand(2, FFh).
  Combo(IDC_COMBO_FONT_SIZE)->setCurrentIndex(2);
  Combo(IDC_COMBO_FONT_TABLE)->setCurrentIndex(31);
  QWidget* table = Combo(IDC_COMBO_FONT_TABLE);
  KeySpy spy;
  table->installEventFilter(&spy);
  table->setFocus();
  QTest::keyClick(table, Qt::Key_F2);
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{SetCommand(2, 0xFF)});
  EXPECT_EQ(spy.f2, 1) << "the key goes on to the focused control";
  path.Clear();
  QTest::keyClick(Button(IDC_BUTTON_SAMPLE_PRINT), Qt::Key_F3);
  EXPECT_EQ(path.Sends(), FontSetCommand::SamplePrint());
  path.Clear();
  // Other keys do nothing; a key outside the page does nothing.
  QTest::keyClick(table, Qt::Key_F4);
  // A widget under the host but not under the page; F2 sent to it must not reach the page's
  // handler.
  QWidget outside(&host);
  QTest::keyClick(&outside, Qt::Key_F2);
  EXPECT_TRUE(path.Sends().empty());
}

TEST_F(Page6, F2ActsWhileTheDropDownListIsOpen) {
  // The popup view is a separate window that holds the focus while it is open. F2 there still
  // sends the command for the current selection, which is index 0 of both lists.
  QComboBox* size = Combo(IDC_COMBO_FONT_SIZE);
  size->showPopup();
  QWidget* popup = size->view();
  ASSERT_TRUE(popup->isVisible());
  QTest::keyClick(popup, Qt::Key_F2);
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{SetCommand(0, 0)});
  size->hidePopup();
}

TEST_F(Page6, RefusalShowsItsMessageAndSendsNothing) {
  // Size index 1 with table index 25 is refused with kOnly12x24, so nothing may be sent.
  Combo(IDC_COMBO_FONT_SIZE)->setCurrentIndex(1);
  Combo(IDC_COMBO_FONT_TABLE)->setCurrentIndex(25);
  Button(IDC_BUTTON_SET_FONT_SIZE_TABLE)->click();
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{kOnly12x24});
  EXPECT_TRUE(path.Sends().empty());
}

TEST_F(Page6, TypedTextInTheListsMeansNoSelection) {
  // Edit text that matches no item leaves both lists with no selection, which gives size byte FFh
  // and table code 0, the same as the {-1, -1} row above.
  Combo(IDC_COMBO_FONT_SIZE)->setEditText("10x20");
  Combo(IDC_COMBO_FONT_TABLE)->setEditText("99");
  Button(IDC_BUTTON_SET_FONT_SIZE_TABLE)->click();
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{SetCommand(0xFF, 0)});
}

}  // namespace
