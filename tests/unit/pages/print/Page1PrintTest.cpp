// The print page on real widgets (offscreen) against the recording send path:
// its defaults, whole print jobs as exact scripts of sends and pauses, the
// refusals, the alternating cut, the CPL change, the macro, logo and Korean
// font check jobs, and the function keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <functional>

#include "RecordingSendPath.h"
#include "TestBytes.h"
#include "app/MySheet.h"
#include "pages/print/CarrierBarcodeForm.h"
#include "pages/print/LatinFormPattern.h"
#include "pages/print/CplBlock.h"
#include "pages/print/Page1Print.h"
#include "pages/print/Page1Resources.h"
#include "pages/print/TrafficCitationForm.h"
#include "pages/print/VietnamInfoForm.h"
#include "platform/MessageBoxService.h"
#include "platform/TextCodec.h"

using namespace page1;

namespace {

using namespace testbytes;
using Events = std::vector<SendEvent>;

// The refusal text the page records through MessageBoxService when the framed mode cannot take the
// text. The cases compare the recorded boxes against it.
const char* const kTooMuchData = "한번에 보낼수 있는 데이터량을 초과했습니다. 반복횟수를 다시지정해 주세요!";
const Bytes kRepeatLine = Ascii("Repeat==========>>");
// When a cut is chosen, one of these two sends is the last send of the print job.
const Bytes kFullCut = B({0x1D, 0x56, 0x00});
const Bytes kPartialCut = B({0x1D, 0x56, 0x01});

// Index 2 is the default 32 cpl choice, as the defaults test shows. The optional is dereferenced
// without a check, so only list indexes may be passed.
Bytes Block(int cplIndex) {
  const QByteArray block = *CplBlock::ForIndex(cplIndex);
  return Bytes(block.begin(), block.end());
}

SendEvent Send(const Bytes& bytes) { return {SendEvent::Kind::Send, bytes, 0}; }
SendEvent Sleep(uint32_t ms) { return {SendEvent::Kind::Sleep, {}, ms}; }
// Copy numbers count from 1, and each number is followed by CR LF.
Bytes Number(int n) { return Ascii(std::to_string(n) + "\r\n"); }

void Add(Events& events, std::initializer_list<SendEvent> more) { events.insert(events.end(), more); }

// The page-mode job is three setup sends, then six sends per copy, then one closing send after the
// last copy, with no pause anywhere. With 0 copies only the four fixed sends remain.
Events PageModeJob(const Bytes& text, int copies) {
  Events e = {Send(B({0x1B, 0x40})), Send(B({0x1B, 0x4C})),
              Send(B({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x03, 0x96, 0x00}))};
  for (int i = 1; i <= copies; ++i)
    Add(e, {Send(B({0x18})), Send(text), Send(kRepeatLine), Send(B({0x1B, 0x4F, 0x90, 0x01, 0x96, 0x00})),
            Send(Number(i)), Send(B({0x1B, 0x0C}))});
  e.push_back(Send(B({0x1B, 0x53})));
  return e;
}

// The text-mode job is three setup sends, then text, repeat line and copy number for each copy. It
// has no closing send and no pause.
Events TextModeJob(const Bytes& text, int copies) {
  Events e = {Send(B({0x1B, 0x40})), Send(B({0x1D, 0x50, 0xB4, 0xB4})), Send(B({0x1B, 0x53}))};
  for (int i = 1; i <= copies; ++i) Add(e, {Send(text), Send(kRepeatLine), Send(Number(i))});
  return e;
}

// Rows are sent after a header line. Each of four lead bytes is paired with the 188 trail bytes
// from 0x40 to 0xFC except 0x7F, and every byte is a send of its own. Each row ends with two line
// feeds and a 500 ms pause.
Events JisRows() {
  Events e = {Send(Ascii("\r\n")), Send(Ascii("<< ZELT JIS font print test >>\r\n")), Send(B({0x1B, 0x74, 0xFF}))};
  for (int lead : {0x81, 0x9F, 0xE0, 0xFC}) {
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) Add(e, {Send(B({lead})), Send(B({trail}))});
    Add(e, {Send(B({0x0A})), Send(B({0x0A})), Sleep(500)});
  }
  return e;
}

// The TrueType text command for ASCII text at size 40 x 40, with its pause.
void AddTrueType(Events& e, const std::string& text) {
  Bytes body;
  // Each ASCII character becomes a zero byte followed by the character, so "1234567890" gives a
  // 20-byte body.
  for (char c : text) body.insert(body.end(), {0x00, static_cast<uint8_t>(c)});
  Add(e, {Send(B({0x1B, 0x67, 0x55, 0x28, 0x28})), Send(body), Send(B({0x00, 0x00, 0x0A})), Sleep(100)});
}

// The job makes three passes, setting the last byte of the third setup send to 0, 1 and 2, and
// each pass prints three numbered copies of the text. Each of the two font files is then selected
// by name, with a zero terminator, and prints a digit line and a letter line.
Events KoreanCheckJob(const Bytes& text) {
  Events e;
  for (int mode = 0; mode <= 2; ++mode) {
    Add(e, {Send(B({0x1B, 0x40})), Send(B({0x1B, 0x53})), Send(B({0x1B, 0x21, mode}))});
    for (int i = 1; i <= 3; ++i) Add(e, {Send(text), Send(kRepeatLine), Send(Number(i))});
  }
  for (const char* font : {"FMKTTFL.ttf", "FMKTTFB.ttf"}) {
    Add(e, {Send(Ascii("\r\n")), Send(Cat({B({0x1B, 0x67}), Ascii(font), B({0x00})}))});
    AddTrueType(e, "1234567890");
    AddTrueType(e, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  }
  e.push_back(Send(Ascii("\r\n\r\n\r\n")));
  return e;
}

// Appends the lists in order; the cases use it to add a cut or the JIS rows after a base job.
Events Joined(std::initializer_list<Events> parts) {
  Events all;
  for (const Events& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Lists the first mismatch in readable hex.
std::string FirstDifference(const Events& got, const Events& want) {
  // Events are compared pairwise up to the shorter list. If all of those match, the lists differ
  // only in length, so the sizes are reported instead.
  for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    if (!(got[i] == want[i]))
      return "event " + std::to_string(i) + ": got " + Hex(got[i].bytes) + " / " + std::to_string(got[i].ms) +
             ", want " + Hex(want[i].bytes) + " / " + std::to_string(want[i].ms);
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
}

class Page1 : public ::testing::Test {
 public:
  void SetUp() override {
    // The recorded boxes and the global alternate-cut counter outlive a test. Resetting them means
    // every test starts with no boxes and with the partial cut as the next alternating cut.
    MessageBoxService::ClearRecorded();
    g_nAlternateCutCount = 0;
    host.resize(700, 600);
    page.CreateChild(&host);
    host.show();
  }
  QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(page.GetDlgItem(id)); }
  QPlainTextEdit* Edit() { return qobject_cast<QPlainTextEdit*>(page.GetDlgItem(IDC_EDIT_PRINT_TEXT)); }
  // Uses click() so the page's own handlers run: a check box toggles and a radio button becomes
  // selected.
  void Check(int id) { Button(id)->click(); }
  void ExpectEvents(const Events& want) {
    EXPECT_TRUE(path.events == want) << FirstDifference(path.events, want);
  }

  // The page is built with path, so path must be declared, and so constructed, before page.
  QWidget host;
  RecordingSendPath path;
  CPage1Print page{path};
};

TEST_F(Page1, StartsWithTheTemplatesChoicesAndThe32CplText) {
  EXPECT_EQ(Combo(IDC_COMBO_REPEAT)->currentText(), "5 번");
  EXPECT_EQ(Combo(IDC_COMBO_CPL)->currentText(), "32 cpl");
  EXPECT_EQ(Combo(IDC_COMBO_PRINT_MODE)->currentText(), "고속출력(페이지모드)");
  EXPECT_EQ(Combo(IDC_COMBO_CPL)->count(), 14);
  EXPECT_EQ(Combo(IDC_COMBO_REPEAT)->count(), 11);
  // The edit text, encoded back, must match the 32 cpl block byte for byte, and not just look
  // alike on screen.
  EXPECT_EQ(TextCodec::FromUnicode(page.GetDlgItemText(IDC_EDIT_PRINT_TEXT)), *CplBlock::ForIndex(2));
  EXPECT_TRUE(Edit()->toPlainText().startsWith(QString::fromUtf8("가나다라마바사아자차카파타하가나\nABCDEF")));
  for (int id : {IDC_CHECK_PROTOCOL, IDC_CHECK_ZELT, IDC_CHECK_CUT_OPTION, IDC_RADIO_FULL_CUT, IDC_RADIO_PARTIAL_CUT,
                 IDC_RADIO_FULL_PARTIAL_CUT})
    EXPECT_FALSE(page.IsDlgButtonChecked(id)) << id;
  // Each function key is shown at the end of its button caption; the F5 caption has spaces inside
  // its parentheses.
  const std::pair<int, const char*> keys[] = {{IDC_BUTTON_PRINT, "(F2)"},
                                              {IDC_BUTTON_MACRO_INIT, "(F3)"},
                                              {IDC_BUTTON_TRAFFIC_CITATION_FORM, "(F4)"},
                                              {IDC_BUTTON_KOREAN_FONT_CHECK, "( F5 )"},
                                              {IDC_BUTTON_CARRIER_BARCODE_FORM, "(F6)"},
                                              {IDC_BUTTON_LOGO_PRINT, "(F7)"},
                                              {IDC_BUTTON_VIETNAM_INFO_FORM, "(F8)"},
                                              {IDC_BUTTON_LATIN_FORM, "(F9)"}};
  for (const auto& [id, key] : keys) EXPECT_TRUE(page.GetDlgItemText(id).endsWith(key)) << id;
}

TEST_F(Page1, DefaultF2IsFivePagesOfThe32CplTextWithoutCut) {
  Edit()->setFocus();
  // F2 pressed in the edit box prints with the defaults: 5 copies, page mode, the 32 cpl text and
  // no cut.
  QTest::keyClick(Edit(), Qt::Key_F2);
  ExpectEvents(PageModeJob(Block(2), 5));
}

// One print with the controls set up by `setup`; text "AB" stands for a typed text.
struct PrintCase {
  const char* name;
  std::function<void(Page1&)> setup;
  // The expected job is a function, so its events are built only when the case runs.
  std::function<Events()> expected;
  // The one message box the print must record, or null when none may appear.
  const char* box = nullptr;
};

// gtest prints a parameter through PrintTo, so a failing case shows its name and not a raw dump of
// the struct.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class Page1Prints : public Page1, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(Page1Prints, ExactJob) {
  GetParam().setup(*this);
  Button(IDC_BUTTON_PRINT)->click();
  ExpectEvents(GetParam().expected());
  const QStringList boxes = GetParam().box ? QStringList{QString::fromUtf8(GetParam().box)} : QStringList{};
  // The recorded boxes must match exactly: an unexpected box fails as surely as a missing one.
  EXPECT_EQ(MessageBoxService::Recorded(), boxes);
}

void Choose(Page1& t, int comboId, int index) { t.page.ComboSetCurSel(comboId, index); }
void Type(Page1& t, const QString& text) { t.page.SetDlgItemText(IDC_EDIT_PRINT_TEXT, text); }

const PrintCase kPrints[] = {
    {"TextModeOneCopyFullCut",
     [](Page1& t) {
       // Index 1 of the mode list is text mode, and index 0 of the repeat list is one copy.
       Choose(t, IDC_COMBO_PRINT_MODE, 1);
       Choose(t, IDC_COMBO_REPEAT, 0);
       t.Check(IDC_CHECK_CUT_OPTION);
       t.Check(IDC_RADIO_FULL_CUT);
     },
     [] { return Joined({TextModeJob(Block(2), 1), {Send(kFullCut)}}); }},
    {"PartialCutAfterPageMode",
     [](Page1& t) {
       Choose(t, IDC_COMBO_REPEAT, 0);
       t.Check(IDC_CHECK_CUT_OPTION);
       t.Check(IDC_RADIO_PARTIAL_CUT);
     },
     [] { return Joined({PageModeJob(Block(2), 1), {Send(kPartialCut)}}); }},
    {"RadioWithoutCutOptionCutsNothing",
     [](Page1& t) {
       Choose(t, IDC_COMBO_REPEAT, 0);
       // Only the radio button is set here. Without the cut option, no cut send is added.
       t.Check(IDC_RADIO_FULL_CUT);
     },
     [] { return PageModeJob(Block(2), 1); }},
    {"TypedModeTextPrintsInTextMode",
     [](Page1& t) {
       // Typed text that matches no mode entry makes the print use text mode. Repeat index 2 gives
       // 7 copies.
       t.Combo(IDC_COMBO_PRINT_MODE)->setEditText("fast");
       Choose(t, IDC_COMBO_REPEAT, 2);
     },
     [] { return TextModeJob(Block(2), 7); }},
    // A first print with text typed into the repeat list prints the list's initial 5 copies.
    {"FirstPrintWithoutRepeatChoice", [](Page1& t) { t.Combo(IDC_COMBO_REPEAT)->setEditText("3"); },
     [] { return PageModeJob(Block(2), 5); }},
    {"EmptyTextInPageModeIsAZeroLengthSend",
     [](Page1& t) {
       Type(t, "");
       Choose(t, IDC_COMBO_REPEAT, 0);
     },
     [] { return PageModeJob({}, 1); }},
    // Framed text only: the cut and the second-brand test do not follow.
    {"ProtocolIgnoresCutAndZelt",
     [](Page1& t) {
       Type(t, "AB");
       Choose(t, IDC_COMBO_REPEAT, 0);
       t.Check(IDC_CHECK_PROTOCOL);
       t.Check(IDC_CHECK_ZELT);
       t.Check(IDC_CHECK_CUT_OPTION);
     },
     [] {
       // Each frame is a header, each text byte as its own send, two check bytes, an end byte and
       // a 100 ms pause. For "AB", the even-position check is 'A' and the odd-position check is
       // 'B'.
       return Events{Send(B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x32})), Send(Ascii("A")), Send(Ascii("B")),
                     Send(Ascii("A")), Send(Ascii("B")), Send(B({0xC1})), Sleep(100)};
     }},
    {"ProtocolCopiesEachPause",
     [](Page1& t) {
       Type(t, "}");
       Choose(t, IDC_COMBO_REPEAT, 2);
       t.Check(IDC_CHECK_PROTOCOL);
     },
     [] {
       Events e;
       for (int i = 0; i < 7; ++i)
         Add(e, {Send(B({0xC0, 0x44, 0x31, 0x30, 0x30, 0x30, 0x31})), Send(B({0x7D, 0x5D})), Send(B({0x7D, 0x5D})),
                 Send(B({0x00})), Send(B({0xC1})), Sleep(100)});
       return e;
     }},
    {"ProtocolRefusesAnEmptyText",
     [](Page1& t) {
       Type(t, "");
       t.Check(IDC_CHECK_PROTOCOL);
       t.Check(IDC_CHECK_CUT_OPTION);
     },
     [] { return Events{}; }, kTooMuchData},
    {"ProtocolRefuses10000Bytes",
     [](Page1& t) {
       // 5000 two-byte syllables make 10000 bytes, one more than the 9999 the frame can carry.
       Type(t, QString(5000, QChar(0xAC00)));  // 가: two bytes each
       t.Check(IDC_CHECK_PROTOCOL);
       t.Check(IDC_CHECK_ZELT);
     },
     [] { return Events{}; }, kTooMuchData},
    {"ZeltInPageModeAfterTheCut",
     [](Page1& t) {
       Choose(t, IDC_COMBO_REPEAT, 0);
       t.Check(IDC_CHECK_CUT_OPTION);
       t.Check(IDC_RADIO_FULL_CUT);
       t.Check(IDC_CHECK_ZELT);
     },
     [] { return Joined({PageModeJob(Block(2), 1), {Send(kFullCut)}, JisRows()}); }},
    // Typed text goes out in CP949 with CR LF; what CP949 lacks goes out as '?'.
    {"TypedTextIsSentAsCp949WithCrLf",
     [](Page1& t) {
       t.Edit()->clear();
       t.Edit()->setFocus();
       // The syllable maps to B0 A1, and Return is sent as CR LF. 'ữ' has no CP949 form and
       // becomes '?'. The A key with no modifier types 'a', which is 0x61.
       QTest::sendKeyEvent(QTest::Click, t.Edit(), Qt::Key_unknown, QString::fromUtf8("가"), Qt::NoModifier);
       QTest::keyClick(t.Edit(), Qt::Key_Return);
       QTest::sendKeyEvent(QTest::Click, t.Edit(), Qt::Key_unknown, QString::fromUtf8("ữ"), Qt::NoModifier);
       QTest::keyClick(t.Edit(), Qt::Key_A);
       Choose(t, IDC_COMBO_PRINT_MODE, 1);
       Choose(t, IDC_COMBO_REPEAT, 0);
     },
     [] { return TextModeJob(B({0xB0, 0xA1, 0x0D, 0x0A, 0x3F, 0x61}), 1); }},
};

// The case name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, Page1Prints, ::testing::ValuesIn(kPrints),
                         [](const ::testing::TestParamInfo<PrintCase>& row) { return row.param.name; });

TEST_F(Page1, ProtocolCarriesExactly9999Bytes) {
  Type(*this, QString(9999, QLatin1Char('x')));
  page.ComboSetCurSel(IDC_COMBO_REPEAT, 0);
  Check(IDC_CHECK_PROTOCOL);
  page.OnBnClickedPrint();
  // 9999 is the largest length accepted. The events are 1 header, 9999 text-byte sends, the two
  // check bytes and the end byte, and 1 pause.
  ASSERT_EQ(path.events.size(), 1u + 9999u + 3u + 1u);
  // After the fixed header bytes, the length follows as four ASCII digits, here "9999".
  EXPECT_EQ(path.events.front(), Send(B({0xC0, 0x44, 0x31, 0x39, 0x39, 0x39, 0x39})));
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
}

// The full/partial cut alternates for the whole process, also across prints
// with another cut choice in between, which do not count.
TEST_F(Page1, AlternatingCutFlipsAcrossPrints) {
  page.ComboSetCurSel(IDC_COMBO_REPEAT, 0);
  Check(IDC_CHECK_CUT_OPTION);
  // The counter is global and only prints with the alternating choice advance it: counts 0, 1, 2
  // give partial, full, partial.
  Check(IDC_RADIO_FULL_PARTIAL_CUT);
  auto lastSendOfPrint = [this] {
    path.Clear();
    page.OnBnClickedPrint();
    return path.Sends().back();
  };
  EXPECT_EQ(lastSendOfPrint(), kPartialCut);
  EXPECT_EQ(lastSendOfPrint(), kFullCut);
  EXPECT_EQ(lastSendOfPrint(), kPartialCut);
  // This full-cut print leaves the counter at 3.
  Check(IDC_RADIO_FULL_CUT);
  EXPECT_EQ(lastSendOfPrint(), kFullCut);
  Check(IDC_RADIO_FULL_PARTIAL_CUT);
  // Count 3 is odd, so the next alternating cut is a full cut.
  EXPECT_EQ(lastSendOfPrint(), kFullCut) << "the fourth alternating cut";
  // No radio chosen with the cut option on alternates as well.
  QWidget otherHost;
  // A second page object on the same path shares the global counter.
  CPage1Print other(path);
  other.CreateChild(&otherHost);
  other.ComboSetCurSel(IDC_COMBO_REPEAT, 0);
  // The cut option is set without choosing any radio button, and the page then alternates: count 4
  // gives a partial cut.
  other.CheckDlgButton(IDC_CHECK_CUT_OPTION, true);
  path.Clear();
  other.OnBnClickedPrint();
  EXPECT_EQ(path.Sends().back(), kPartialCut) << "the fifth, on another page object";
}

TEST_F(Page1, RepeatCountIsKeptWhenTheListHasNoSelection) {
  // Repeat index 3 is 10 copies, which the print stores in m_nRepeatCount.
  page.ComboSetCurSel(IDC_COMBO_REPEAT, 3);
  page.OnBnClickedPrint();
  EXPECT_EQ(page.m_nRepeatCount, 10);
  // Typed text leaves the list with no selection, so the print keeps the stored 10 copies instead
  // of using 99.
  Combo(IDC_COMBO_REPEAT)->setEditText("99");
  path.Clear();
  page.OnBnClickedPrint();
  ExpectEvents(PageModeJob(Block(2), 10));
}

TEST_F(Page1, CplChoiceReplacesTheTextWithItsBlock) {
  Type(*this, "operator's own text");
  QComboBox* cpl = Combo(IDC_COMBO_CPL);
  cpl->setCurrentIndex(9);
  // setCurrentIndex alone does not emit activated, so the test emits it by hand, as a user choice
  // would.
  emit cpl->activated(9);
  EXPECT_EQ(TextCodec::FromUnicode(page.m_strPrintText), *CplBlock::ForIndex(9));
  const QStringList lines = Edit()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 4);
  // The 52 cpl block's first line is 26 syllables, one QChar each.
  EXPECT_EQ(lines[0].size(), 26);
  EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8("사타"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith("UVABCD"));
  EXPECT_EQ(lines[2].size(), 52);
  EXPECT_EQ(lines[3], QString(52, QLatin1Char('=')));
  // Choosing a width only replaces the text; nothing is sent to the printer.
  EXPECT_TRUE(path.events.empty());

  // Text typed into the list is no choice: the text stays.
  Type(*this, "kept");
  cpl->setEditText("33 cpl");
  // The handler is called directly. Since the list has no selection, the text stays as it was.
  page.OnCbnSelchangeCpl();
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_PRINT_TEXT), "kept");
}

TEST_F(Page1, MacroAndLogoKeys) {
  Edit()->setFocus();
  QTest::keyClick(Edit(), Qt::Key_F3);
  // F3 makes one send.
  ExpectEvents({Send(B({0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00}))});
  path.Clear();
  QTest::keyClick(Edit(), Qt::Key_F7);
  // F7 makes two sends.
  ExpectEvents({Send(B({0x1B, 0x53})), Send(B({0x1B, 0x66, 0x00, 0x0C, 0x0A, 0x1B, 0x66, 0x01, 0x0C, 0x0A}))});
  path.Clear();
  Button(IDC_BUTTON_LOGO_PRINT)->click();
  Button(IDC_BUTTON_MACRO_INIT)->click();
  // The buttons run the same jobs as the keys: 2 sends for the logo plus 1 for the macro.
  EXPECT_EQ(path.Sends().size(), 3u);
}

// The four form buttons and their keys each run their form, whatever the page's settings.
TEST_F(Page1, FormButtonsAndKeysRunTheirForms) {
  struct Form {
    int buttonId;
    Qt::Key key;
    SendScript (*script)();
  };
  const Form forms[] = {{IDC_BUTTON_TRAFFIC_CITATION_FORM, Qt::Key_F4, TrafficCitationForm::Script},
                        {IDC_BUTTON_CARRIER_BARCODE_FORM, Qt::Key_F6, CarrierBarcodeForm::Script},
                        {IDC_BUTTON_VIETNAM_INFO_FORM, Qt::Key_F8, VietnamInfoForm::Script},
                        {IDC_BUTTON_LATIN_FORM, Qt::Key_F9, LatinFormPattern::Script}};
  // The cut option and protocol are both on, to show they change nothing in the form jobs.
  Check(IDC_CHECK_CUT_OPTION);
  Check(IDC_CHECK_PROTOCOL);
  for (const Form& form : forms) {
    // The expected events come from the form's own script.
    const Events want = ScriptEvents(form.script());
    path.Clear();
    Button(form.buttonId)->click();
    EXPECT_TRUE(path.events == want) << form.buttonId << ": " << FirstDifference(path.events, want);
    path.Clear();
    // The key goes to the CPL list rather than the edit box, showing the keys work from another
    // control of the page.
    QTest::keyClick(Combo(IDC_COMBO_CPL), form.key);
    EXPECT_TRUE(path.events == want) << form.key << ": " << FirstDifference(path.events, want);
  }
}

TEST_F(Page1, KoreanCheckRightAfterOpeningPrintsThe32CplText) {
  // The edit box and member have not been exchanged yet, so the member still holds the initial 32
  // cpl text.
  Button(IDC_BUTTON_KOREAN_FONT_CHECK)->click();
  ExpectEvents(KoreanCheckJob(Block(2)));
}

// Counts the key presses a control receives.
class KeySpy : public QObject {
 public:
  std::vector<int> keys;
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the key reach the watched control after it has been counted.
    if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
};

// F5 in the edit box runs the check and still reaches the box; the check
// prints the text as last exchanged, not what was typed since.
TEST_F(Page1, KoreanCheckAfterAnUnsavedEditPrintsTheStoredText) {
  Edit()->setFocus();
  // With the cursor at the end, the typed letters are appended after the block.
  Edit()->moveCursor(QTextCursor::End);
  QTest::keyClicks(Edit(), "typed");
  KeySpy spy;
  Edit()->installEventFilter(&spy);
  QTest::keyClick(Edit(), Qt::Key_F5);
  ExpectEvents(KoreanCheckJob(Block(2)));
  // The single F5 both started the job and reached the edit box.
  EXPECT_EQ(spy.keys, std::vector<int>{Qt::Key_F5});

  // A print takes the typed text over; the next check prints it.
  page.ComboSetCurSel(IDC_COMBO_REPEAT, 0);
  // A print copies the edit box text into the member.
  page.OnBnClickedPrint();
  path.Clear();
  page.OnBnClickedKoreanFontCheck();
  // The stored text is now the block followed by "typed".
  ExpectEvents(KoreanCheckJob(Cat({Block(2), Ascii("typed")})));
}

// A held key repeats its key-down: only the first starts a job, and every
// one still reaches the focused control.
TEST_F(Page1, AutoRepeatedF2StartsNoSecondJob) {
  page.ComboSetCurSel(IDC_COMBO_REPEAT, 0);
  QWidget* edit = Edit();
  edit->setFocus();
  KeySpy spy;
  edit->installEventFilter(&spy);
  QKeyEvent first(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  // The last constructor argument marks this key press as auto-repeated.
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(edit, &first);
  QApplication::sendEvent(edit, &repeated);
  QApplication::sendEvent(edit, &repeated);
  // Three key presses produce one one-copy job.
  ExpectEvents(PageModeJob(Block(2), 1));
  EXPECT_EQ(spy.keys.size(), 3u);
}

TEST_F(Page1, KeysOutsideThePageAndOtherKeysDoNothing) {
  // A child of the host, not of the page, so its keys are outside the page.
  QWidget outside(&host);
  QTest::keyClick(&outside, Qt::Key_F2);
  // F10 and F1 are bound to nothing on the page.
  QTest::keyClick(Edit(), Qt::Key_F10);
  QTest::keyClick(Edit(), Qt::Key_F1);
  EXPECT_TRUE(path.events.empty());
}

// With every page shown, leaving the page pulls the box into the member (the
// Korean check then prints it) and coming back pushes the member into the box.
TEST(Page1Host, LeavingAndReturningExchangesTheText) {
  RecordingSendPath path;
  QWidget parent;
  // With true, every page gets a window and a tab.
  CMySheet sheet(path, true);
  sheet.Create(&parent);
  // The first tab is page 1, so index 0 is the print page and index 1 is another page.
  ASSERT_EQ(sheet.TabPageNumbers().front(), 1);
  auto* page = sheet.Page<CPage1Print>(1);
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  page->SetDlgItemText(IDC_EDIT_PRINT_TEXT, "left behind");
  // Switching to index 1 leaves the print page, which pulls the box text into m_strPrintText.
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(page->m_strPrintText, "left behind");
  page->OnBnClickedKoreanFontCheck();
  // Sends 0 to 2 are the setup of the first Korean pass, so send 3 is its first copy of the text.
  EXPECT_EQ(path.Sends()[3], Ascii("left behind"));

  page->m_strPrintText = "from the member";
  // Returning to index 0 pushes the member back into the box.
  ASSERT_TRUE(sheet.SetActivePage(0));
  EXPECT_EQ(page->GetDlgItemText(IDC_EDIT_PRINT_TEXT), "from the member");

  // The plain dialog builds the page but gives it no window.
  CMySheet plain(path);
  plain.Create(&parent);
  // The plain dialog shows only page 6's tab.
  EXPECT_EQ(plain.TabPageNumbers(), std::vector<int>{6});
  EXPECT_EQ(plain.Page<CPage1Print>(1)->GetSafeHwnd(), nullptr);
}

}  // namespace
