// The mode setting page on real widgets (offscreen): its initial state, the
// radio groups, every action by button and by function key, the threshold
// box and the power-down list, against the recording send path.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "RecordingSendPath.h"
#include "TestBytes.h"
#include "app/MySheet.h"
#include "pages/mode/ModeCommand.h"
#include "pages/mode/Page4ModeSet.h"
#include "pages/mode/Page4Resources.h"
#include "platform/MessageBoxService.h"

using namespace page4;

namespace {

using testbytes::Ascii;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Cat;
using testbytes::Hex;

// Sent by the auto-sensing button and by F3 whatever the radios and the protocol box hold, so
// these bytes are never framed.
const Bytes kAutoSensing = {0x1B, 0x00, 0x41};
// The black mark test goes out as two escape commands in a single send, for the button and for F5
// alike.
const Bytes kBlackMarkTest = {0x1B, 0x7A, 0x1B, 0x79};
const char* const kRangeMessage = "Enter an integer between 0 and 65535.";
const char* const kIntegerMessage = "Enter an integer.";

// Builds ESC 'r' followed by the comma text, so the 22-character texts used here give the 24-byte
// command the mode builder produces.
Bytes ModeText(const char* text) { return Cat({B({0x1B, 0x72}), Ascii(text)}); }

// The radio groups as the page lays them out.
const std::vector<std::vector<int>> kGroups = {
    {IDC_RADIO_MODE0, IDC_RADIO_MODE1, IDC_RADIO_MODE2, IDC_RADIO_MODE3, IDC_RADIO_MODE4},
    {IDC_RADIO_BAUD_9600, IDC_RADIO_BAUD_19200, IDC_RADIO_BAUD_38400, IDC_RADIO_BAUD_57600, IDC_RADIO_BAUD_115200},
    {IDC_RADIO_SENSOR_LOW, IDC_RADIO_SENSOR_MEDIUM1, IDC_RADIO_SENSOR_MEDIUM2, IDC_RADIO_SENSOR_HIGH,
     IDC_RADIO_SENSOR_AUTO},
    {IDC_RADIO_MARK_NO_USE, IDC_RADIO_MARK_USE, IDC_RADIO_MARK_GAP_HOLE, IDC_RADIO_MARK_USE_BACK},
    {IDC_RADIO_DENSITY_LOW, IDC_RADIO_DENSITY_MEDIUM, IDC_RADIO_DENSITY_HIGH, IDC_RADIO_DENSITY_HIGH1,
     IDC_RADIO_DENSITY_HIGH2},
};

// Each test gets a fresh host, recording path and page. The path is declared before the page
// because the page is built holding it, and members are destroyed in reverse order, so the page
// goes first.
class Page4 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recorded messages are not held by the fixture, so they are cleared first; each test then
    // sees only the messages its own steps raise.
    MessageBoxService::ClearRecorded();
    host.resize(700, 500);
    // Builds the page's controls inside the host; every GetDlgItem lookup below needs this call to
    // have run.
    page.CreateChild(&host);
    // The host is shown so that focus and key clicks behave as they do on screen.
    host.show();
  }
  // The qobject_cast gives null when the id is not a button, so a wrong id crashes at the click
  // instead of passing silently.
  QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)); }
  QComboBox* Combo() { return qobject_cast<QComboBox*>(page.GetDlgItem(IDC_COMBO_POWER_DOWN)); }
  QLineEdit* Edit() { return qobject_cast<QLineEdit*>(page.GetDlgItem(IDC_EDIT_BLACK_MARK_VALUE)); }
  // Collects the checked radios group by group in kGroups order: mode, baud, sensor, mark, then
  // density. Expected lists must follow that order unless both sides are sorted.
  std::vector<int> Checked() {
    std::vector<int> ids;
    for (const auto& group : kGroups)
      for (int id : group)
        if (page.IsDlgButtonChecked(id)) ids.push_back(id);
    return ids;
  }

  QWidget host;
  RecordingSendPath path;
  CPage4ModeSet page{path};
};

TEST_F(Page4, OpensWithTheInitialChoices) {
  // The order is kGroups order, not the order of the fields in the sent text.
  EXPECT_EQ(Checked(), (std::vector<int>{IDC_RADIO_MODE2, IDC_RADIO_BAUD_57600, IDC_RADIO_SENSOR_LOW,
                                         IDC_RADIO_MARK_NO_USE, IDC_RADIO_DENSITY_LOW}));
  EXPECT_FALSE(page.IsDlgButtonChecked(IDC_CHECK_USE_PROTOCOL));
  EXPECT_EQ(page.ComboGetCurSel(IDC_COMBO_POWER_DOWN), 0);
  EXPECT_EQ(Combo()->currentText(), "No USE");
  EXPECT_EQ(Edit()->text(), "0");
  // The two extra densities start hidden and disabled, so a user can never pick them.
  for (int id : {IDC_RADIO_DENSITY_HIGH1, IDC_RADIO_DENSITY_HIGH2}) {
    EXPECT_FALSE(page.IsDlgItemShown(id));
    EXPECT_FALSE(page.IsDlgItemEnabled(id));
  }
  EXPECT_EQ(page.Caption(), QString::fromUtf8("4. 모드설정"));
}

// A click on a radio unchecks only the other members of its own group.
TEST_F(Page4, EachGroupKeepsOneChoice) {
  // For each visible radio, the expected set is the current checked set with the radio's own group
  // removed and the clicked id added. Clicks build on one another, so each step starts from the
  // previous step's result.
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    for (int id : kGroups[g]) {
      // Hidden radios are skipped, because the widget they sit in cannot be clicked by a user.
      if (!page.IsDlgItemShown(id)) continue;
      std::vector<int> expected = Checked();
      const auto& group = kGroups[g];
      std::erase_if(expected, [&](int other) { return std::find(group.begin(), group.end(), other) != group.end(); });
      expected.push_back(id);
      // Both lists are sorted, since the clicked id is appended at the end while Checked() returns
      // ids in group order.
      std::sort(expected.begin(), expected.end());
      Button(id)->click();
      std::vector<int> checked = Checked();
      std::sort(checked.begin(), checked.end());
      EXPECT_EQ(checked, expected) << "after clicking " << id;
    }
  }
}

struct ModeClickCase {
  const char* name;
  std::vector<int> clicks;  // radios clicked, in order
  bool protocol;
  Bytes sent;
};

// Makes gtest print the case name instead of dumping the struct's bytes.
void PrintTo(const ModeClickCase& c, std::ostream* os) { *os << c.name; }

// The text fields run mode, baud padded to six digits, 8,N,1, then density, mark, sensor, 1. For
// example, DENSITY_HIGH is 2, MARK_GAP_HOLE is 2 and SENSOR_AUTO is 4, which gives "…,2,2,4,1".
// The framed rows use the same check bytes as the builder's table.
const ModeClickCase kModeClicks[] = {
    {"Initial", {}, false, ModeText("2,057600,8,N,1,0,0,0,1")},
    {"InitialFramed",
     {},
     true,
     Cat({B({0xC0, 0x44, 0x30, 0x30, 0x30, 0x32, 0x34}), ModeText("2,057600,8,N,1,0,0,0,1"), B({0x32, 0x2B, 0xC1})})},
    {"Mode4FastHighGapHoleAuto",
     {IDC_RADIO_MODE4, IDC_RADIO_BAUD_115200, IDC_RADIO_DENSITY_HIGH, IDC_RADIO_MARK_GAP_HOLE, IDC_RADIO_SENSOR_AUTO},
     false,
     ModeText("4,115200,8,N,1,2,2,4,1")},
    {"Mode4FastHighGapHoleAutoFramed",
     {IDC_RADIO_MODE4, IDC_RADIO_BAUD_115200, IDC_RADIO_DENSITY_HIGH, IDC_RADIO_MARK_GAP_HOLE, IDC_RADIO_SENSOR_AUTO},
     true,
     Cat({B({0xC0, 0x44, 0x30, 0x30, 0x30, 0x32, 0x34}), ModeText("4,115200,8,N,1,2,2,4,1"), B({0x37, 0x2F, 0xC1})})},
    {"Mode0SlowMediumBackMedium2",
     {IDC_RADIO_MODE0, IDC_RADIO_BAUD_9600, IDC_RADIO_DENSITY_MEDIUM, IDC_RADIO_MARK_USE_BACK,
      IDC_RADIO_SENSOR_MEDIUM2},
     false,
     ModeText("0,009600,8,N,1,1,3,2,1")},
    {"LastClickInAGroupWins",
     {IDC_RADIO_MODE1, IDC_RADIO_MODE3, IDC_RADIO_BAUD_19200, IDC_RADIO_BAUD_38400, IDC_RADIO_MARK_USE,
      IDC_RADIO_SENSOR_HIGH, IDC_RADIO_SENSOR_MEDIUM1},
     false,
     ModeText("3,038400,8,N,1,0,1,1,1")},
};

class Page4ModeClicks : public Page4, public ::testing::WithParamInterface<ModeClickCase> {};

TEST_P(Page4ModeClicks, ButtonSendsOneCommand) {
  for (int id : GetParam().clicks) Button(id)->click();
  // The protocol check box alone turns the plain command into the framed one.
  if (GetParam().protocol) Button(IDC_CHECK_USE_PROTOCOL)->click();
  Button(IDC_BUTTON_MODE_CHANGE)->click();
  // Exactly one send is expected, which also makes reading index 0 below well defined.
  ASSERT_EQ(path.Sends().size(), 1u);
  EXPECT_EQ(Hex(path.Sends()[0]), Hex(GetParam().sent));
}

INSTANTIATE_TEST_SUITE_P(Radios, Page4ModeClicks, ::testing::ValuesIn(kModeClicks),
                         [](const ::testing::TestParamInfo<ModeClickCase>& row) { return row.param.name; });

// The hidden densities cannot be clicked; checked by the program they still count.
TEST_F(Page4, HiddenDensitiesCountWhenChecked) {
  // The hidden HIGH2 radio is checked from code and the handler is called directly, because
  // neither can be done with a click. HIGH2 is the fifth density, so the density field comes out
  // 4.
  page.CheckDlgButton(IDC_RADIO_DENSITY_HIGH2, true);
  page.OnBnClickedModeChange();
  EXPECT_EQ(Hex(path.Sends().at(0)), Hex(ModeText("2,057600,8,N,1,4,0,0,1")));
}

// Counts the function keys a control receives.
class KeySpy : public QObject {
 public:
  int keys = 0;
  // Counts key presses and returns false, so the event still reaches the control; this lets the
  // test prove that the page's key handling does not swallow the key.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++keys;
    return false;
  }
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  int focus;  // the control holding the focus
  std::vector<int> clicks;
  Bytes sent;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Each function key is pressed while a different control has the focus, to show the keys act
// whichever control holds it. F4 sends the initial threshold 0, and F6 sends the initial
// power-down item 0.
const KeyCase kKeys[] = {
    {"F2ModeChange", Qt::Key_F2, IDC_RADIO_MODE0, {IDC_RADIO_SENSOR_AUTO}, ModeText("2,057600,8,N,1,0,0,4,1")},
    {"F3AutoSensing", Qt::Key_F3, IDC_BUTTON_MODE_CHANGE, {}, kAutoSensing},
    {"F3WhateverTheRadios",
     Qt::Key_F3,
     IDC_EDIT_BLACK_MARK_VALUE,
     {IDC_RADIO_MODE4, IDC_RADIO_BAUD_9600, IDC_RADIO_SENSOR_AUTO, IDC_RADIO_MARK_USE_BACK, IDC_RADIO_DENSITY_HIGH,
      IDC_CHECK_USE_PROTOCOL},
     kAutoSensing},
    {"F4Threshold", Qt::Key_F4, IDC_COMBO_POWER_DOWN, {}, {0x1B, 0x50, 0x00, 0x00}},
    {"F5BlackMarkTest", Qt::Key_F5, IDC_CHECK_USE_PROTOCOL, {}, kBlackMarkTest},
    {"F5WhateverTheRadios",
     Qt::Key_F5,
     IDC_RADIO_BAUD_115200,
     {IDC_RADIO_MODE0, IDC_RADIO_BAUD_115200, IDC_RADIO_SENSOR_HIGH, IDC_RADIO_MARK_GAP_HOLE, IDC_RADIO_DENSITY_MEDIUM,
      IDC_CHECK_USE_PROTOCOL},
     kBlackMarkTest},
    {"F6PowerDown", Qt::Key_F6, IDC_BUTTON_SET_SENSOR_VALUE, {}, {0x1B, 0x00, 0x50, 0x00}},
};

class Page4Keys : public Page4, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Page4Keys, KeyRunsItsActionAndStillReachesTheControl) {
  const KeyCase& c = GetParam();
  for (int id : c.clicks) Button(id)->click();
  QWidget* focus = page.GetDlgItem(c.focus);
  KeySpy spy;
  // The filter is installed before the key click, so the spy sees the same press that triggers the
  // action.
  focus->installEventFilter(&spy);
  focus->setFocus();
  QTest::keyClick(focus, c.key);
  ASSERT_EQ(path.Sends().size(), 1u);
  EXPECT_EQ(Hex(path.Sends()[0]), Hex(c.sent));
  EXPECT_EQ(spy.keys, 1) << "the key goes on to the focused control";
}

INSTANTIATE_TEST_SUITE_P(Keys, Page4Keys, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

TEST_F(Page4, OtherKeysAndKeysOutsideThePageSendNothing) {
  // F7 and F1 are not bound to any action, so they send nothing.
  QTest::keyClick(Button(IDC_BUTTON_MODE_CHANGE), Qt::Key_F7);
  QTest::keyClick(Button(IDC_BUTTON_MODE_CHANGE), Qt::Key_F1);
  // This widget is a child of the host but not of the page, so F2 pressed on it must not reach the
  // page's actions.
  QWidget outside(&host);
  QTest::keyClick(&outside, Qt::Key_F2);
  EXPECT_TRUE(path.Sends().empty());
}

TEST_F(Page4, ButtonsSendTheirFixedCommands) {
  Button(IDC_BUTTON_AUTO_SENSING)->click();
  Button(IDC_BUTTON_BLACK_MARK_TEST)->click();
  // The sends are kept in click order.
  EXPECT_EQ(path.Sends(), (std::vector<Bytes>{kAutoSensing, kBlackMarkTest}));
}

// What the threshold box holds when F4 / the button is used, one click after
// another on the same page: a value outside 0..65535 is refused with its
// message; text that is not an integer keeps the previous value, which is
// sent when it is in range.
struct ThresholdStep {
  const char* typed;
  std::vector<QString> messages;
  std::vector<Bytes> sent;
};

// All steps run on one page, so a value kept by a failed parse carries into the next step. For
// example, "7x" keeps 70000 from the step before and is then refused for range, giving two
// messages. "4294967296" likewise gives the integer message and then the range refusal of the kept
// 70000. " 256 " is accepted despite its spaces and goes out low byte first as 00 01.
TEST_F(Page4, ThresholdBoxStepByStep) {
  const ThresholdStep steps[] = {
      {"abc", {kIntegerMessage}, {{0x1B, 0x50, 0x00, 0x00}}},  // the initial 0
      {"0", {}, {{0x1B, 0x50, 0x00, 0x00}}},
      {"500", {}, {{0x1B, 0x50, 0xF4, 0x01}}},
      {"", {kIntegerMessage}, {{0x1B, 0x50, 0xF4, 0x01}}},  // 500 kept
      {"65535", {}, {{0x1B, 0x50, 0xFF, 0xFF}}},
      {"65536", {kRangeMessage}, {}},
      {"-1", {kRangeMessage}, {}},
      {"70000", {kRangeMessage}, {}},
      {"7x", {kIntegerMessage, kRangeMessage}, {}},  // 70000 kept, still refused
      {"4294967296", {kIntegerMessage, kRangeMessage}, {}},
      {" 256 ", {}, {{0x1B, 0x50, 0x00, 0x01}}},
  };
  for (const ThresholdStep& step : steps) {
    // Messages and sends are cleared on every step, so each step's expectations cover only its own
    // click.
    MessageBoxService::ClearRecorded();
    path.Clear();
    // setText places the text directly, unlike typing, and the box keeps it unchanged, as the last
    // check of each step confirms.
    Edit()->setText(step.typed);
    Button(IDC_BUTTON_SET_SENSOR_VALUE)->click();
    EXPECT_EQ(MessageBoxService::Recorded(), QStringList(step.messages.begin(), step.messages.end())) << step.typed;
    EXPECT_EQ(path.Sends(), step.sent) << step.typed;
    EXPECT_EQ(Edit()->text(), step.typed) << "the box is not rewritten";
  }
}

TEST_F(Page4, ThresholdBoxTakesOnlyTypedDigits) {
  Edit()->clear();
  // Typing drops the minus sign and the letters, so "-5a0x0" leaves only "500", which F4 then
  // sends as F4 01.
  QTest::keyClicks(Edit(), "-5a0x0");
  EXPECT_EQ(Edit()->text(), "500");
  QTest::keyClick(Edit(), Qt::Key_F4);
  EXPECT_EQ(path.Sends(), (std::vector<Bytes>{{0x1B, 0x50, 0xF4, 0x01}}));
}

TEST_F(Page4, EveryPowerDownItemSendsItsIndex) {
  ASSERT_EQ(Combo()->count(), 11);
  for (int index = 0; index < Combo()->count(); ++index) {
    path.Clear();
    Combo()->setCurrentIndex(index);
    Button(IDC_BUTTON_POWER_DOWN_SET)->click();
    // The code byte is the item's index; for example "3min off" is index 8, which sends 1B 00 50
    // 08.
    EXPECT_EQ(path.Sends(), (std::vector<Bytes>{{0x1B, 0x00, 0x50, static_cast<uint8_t>(index)}}))
        << Combo()->itemText(index).toStdString();
  }
  EXPECT_EQ(Combo()->itemText(8), "3min off");
}

// Text typed into the list's edit field is no selection: nothing is sent and
// the list keeps its eleven items, Enter or not.
TEST_F(Page4, TypedPowerDownTextSendsNothingAndAddsNoItem) {
  Combo()->setFocus();
  Combo()->lineEdit()->selectAll();
  // The whole edit text is selected first, so typing replaces it; Return then adds no item and
  // leaves no current selection (-1).
  QTest::keyClicks(Combo(), "6min off");
  QTest::keyClick(Combo(), Qt::Key_Return);
  EXPECT_EQ(Combo()->count(), 11);
  EXPECT_EQ(page.ComboGetCurSel(IDC_COMBO_POWER_DOWN), -1);
  // With no selection, neither F6 nor the button sends anything, and no message is shown.
  QTest::keyClick(Combo(), Qt::Key_F6);
  Button(IDC_BUTTON_POWER_DOWN_SET)->click();
  EXPECT_TRUE(path.Sends().empty());
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
}

// Power-down pulls the threshold box too: letters there show the integer
// message and the power-down code is still sent.
TEST_F(Page4, PowerDownWithLettersInTheThresholdBox) {
  Edit()->setText("abc");
  Combo()->setCurrentIndex(8);
  Button(IDC_BUTTON_POWER_DOWN_SET)->click();
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{kIntegerMessage});
  EXPECT_EQ(path.Sends(), (std::vector<Bytes>{{0x1B, 0x00, 0x50, 0x08}}));
}

// The mode command reads the radios only: letters in the threshold box change nothing.
TEST_F(Page4, ModeChangeDoesNotPullTheThresholdBox) {
  Edit()->setText("abc");
  Button(IDC_BUTTON_MODE_CHANGE)->click();
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
  EXPECT_EQ(path.Sends().size(), 1u);
}

// Page 4 is built by the host and becomes the first tab with all pages.
TEST(Page4Host, TabWithAllPagesOnly) {
  RecordingSendPath path;
  QWidget parent;
  // Without the second argument the sheet still builds page 4 but creates no widgets for it, so
  // its window handle is null.
  CMySheet sheet(path);
  sheet.Create(&parent);
  ASSERT_NE(sheet.Page<CPage4ModeSet>(4), nullptr);
  EXPECT_EQ(sheet.Page<CPage4ModeSet>(4)->GetSafeHwnd(), nullptr);

  CMySheet all(path, true);
  all.Create(&parent);
  const std::vector<int>& tabs = all.TabPageNumbers();
  EXPECT_NE(std::find(tabs.begin(), tabs.end(), 4), tabs.end());
  // The tab numbers come out in ascending order and include 4.
  EXPECT_TRUE(std::is_sorted(tabs.begin(), tabs.end()));
  CPage4ModeSet* page = all.Page<CPage4ModeSet>(4);
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  // The page created by the sheet opens with the same initial mode radio as the fixture's page.
  EXPECT_TRUE(page->IsDlgButtonChecked(IDC_RADIO_MODE2));
}

}  // namespace
