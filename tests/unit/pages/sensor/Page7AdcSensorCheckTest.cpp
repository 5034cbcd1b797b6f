// The analogue sensor page: readings and verdicts per model, the log line,
// the colours, the channel queries, the model choice, and the automatic test
// as a whole on the virtual clock, with the printer's replies posted as real
// messages while the test waits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>
#include <climits>
#include <map>
#include <string>

#include "RecordingSendPath.h"
#include "VirtualClockScope.h"
#include "pages/sensor/Page7AdcSensorCheck.h"
#include "pages/sensor/Page7Resources.h"
#include "platform/MessagePump.h"
#include "replies/PageMessages.h"

using namespace page7;

namespace {

using Bytes = std::vector<uint8_t>;

// The text colours OnCtlColor returns in these tests: green for OK, pink for NG, and blue for the
// other texts the colour test lists.
const QColor kGreen(0, 128, 0);
const QColor kPink(255, 20, 147);
const QColor kBlue(1, 0, 255);

// The channel query for a channel character such as '2'. SetUp counts a send as a query when it is
// four bytes long and its third byte is 0x3F.
Bytes Query(char channel) { return {0x1B, 0x00, 0x3F, static_cast<uint8_t>(channel)}; }
// Big-endian, as the page reads a two-byte reply: 900 gives 0x03 0x84 and logs as " 03 84 (900)".
// Only the low 16 bits of the value survive the casts.
Bytes Reading(int value) { return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)}; }
// Cells are stored row by row: row 2, column 3 is index 15. Cell(row, 6) is the first index of the
// next row, which Row uses as its end bound.
int Cell(int row, int column) { return row * 6 + column; }  // rows and columns from 0; column 5 is Total

// Every cell holds a single space, which is the grid's state when the page opens and after the
// automatic test clears it.
AdcGrid::Cells BlankCells() {
  AdcGrid::Cells cells;
  cells.fill(" ");
  return cells;
}

class Page7 : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page is created as a child of host before any test reads or clicks its dialog items.
    page.CreateChild(&host);
    // The stand-in for the printer: in the wait that follows the n-th channel
    // query it posts replyInWait[n], if there is one, as a real message.
    path.onSend = [this](const Bytes& bytes) {
      // Only a four-byte send with 0x3F third counts as a query. The paper-sensing command 1B 7A
      // 1B 79 does not, so the 2000 ms wait after it posts nothing.
      queryJustSent = bytes.size() == 4 && bytes[2] == 0x3F;
      // Adding the bool adds one per query, so the first query is number 1, matching the keys of
      // replyInWait.
      queries += queryJustSent;
    };
    path.onWait = [this](uint32_t ms) {
      // The reply is posted before the pump runs, so the page handles it during that query's own
      // wait. Clearing the flag next means each reply is offered only in the first wait after its
      // query.
      if (queryJustSent && replyInWait.count(queries)) Post(replyInWait[queries]);
      queryJustSent = false;
      MessagePump::WaitWithMessages(ms);
    };
  }
  void Post(const Bytes& reply) { page.PostBytes(WM_PAGE7_DATA, reply.data(), static_cast<int>(reply.size())); }
  // Posts and handles one reply at once, outside any test.
  void Reply(const Bytes& reply) {
    // sendPostedEvents handles the reply at once, with no wait on the clock, so the page's step is
    // not advanced by any send.
    Post(reply);
    QCoreApplication::sendPostedEvents();
  }
  // The readings of the four grid rows, five each, as the automatic test's replies.
  void Answer(const std::array<std::vector<Bytes>, 4>& rows) {
    // The automatic test queries AN2, AN4, AN3 and AN5 in each pass, so grid row r in pass p
    // answers query p*4 + r + 1. For example, row 1 in pass 1 is query 6.
    for (int row = 0; row < 4; ++row)
      for (int pass = 0; pass < 5; ++pass) replyInWait[pass * 4 + row + 1] = rows[row][pass];
  }
  void Model(int index) {
    // Passing -1 leaves no model selected. The change handler is then called directly, so the page
    // reacts as it would to a user's choice.
    page.ComboSetCurSel(IDC_COMBO_MODEL, index);
    page.OnCbnSelchangeModel();
  }
  QString Log() { return page.GetDlgItemText(IDC_EDIT_LOG); }
  // The six strings of one grid row: five samples, then Total.
  std::vector<QString> Row(int row) {
    return {page.m_strCell.begin() + Cell(row, 0), page.m_strCell.begin() + Cell(row, 6)};
  }

  // Declared first, so the virtual clock is in place before the other members are built and
  // outlives them.
  VirtualClockScope clock;
  QWidget host;
  RecordingSendPath path;
  // page takes path by reference, so path must be declared above it: members are built in
  // declaration order.
  CPage7AdcSensorCheck page{path};
  // Keyed by the 1-based query number after which the reply is posted.
  std::map<int, Bytes> replyInWait;
  int queries = 0;
  bool queryJustSent = false;
};

// Model 0 is selected at open: the cover label is shown, while the roll label and the LA2 legend
// are hidden and disabled.
TEST_F(Page7, OpensWithTheFirstItemsABlankGridAndModel0Labels) {
  EXPECT_EQ(page.ComboGetCurSel(IDC_COMBO_CHANNEL), 0);
  EXPECT_EQ(page.GetDlgItemText(IDC_COMBO_MODEL), QString::fromUtf8("JT 프린터"));
  for (int id = IDC_STATIC_CELL_FIRST; id < IDC_STATIC_CELL_FIRST + 24; ++id) EXPECT_EQ(page.GetDlgItemText(id), " ");
  for (int id = IDC_STATIC_AVERAGE_FIRST; id < IDC_STATIC_AVERAGE_FIRST + 4; ++id)
    EXPECT_EQ(page.GetDlgItemText(id), " ");
  EXPECT_TRUE(page.IsDlgItemShown(IDC_STATIC_COVER));
  EXPECT_FALSE(page.IsDlgItemShown(IDC_STATIC_ROLL));
  EXPECT_FALSE(page.IsDlgItemEnabled(IDC_STATIC_LEGEND_LA2));
}

// One reply judged under one model, with the verdict box text and the log's last line it should
// produce.
struct ReadingCase {
  const char* name;
  Bytes reply;
  int model;  // -1: text typed into the model box
  const char* verdict;
  const char* logLine;
};

// Lets gtest print the case name instead of raw bytes in failure messages.
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

// Model 0 gives OK up to 125, NG from 870, and XX from 126 to 869. Models 1 and 2, and a typed
// model, give OK below 400, NG above 400, and XX at exactly 400. Each byte is logged in hex,
// followed by the value of the first two bytes, or of a lone byte, in decimal.
const ReadingCase kReadings[] = {
    {"NoPaper870", {0x03, 0x66}, 0, "NG", " 03 66 (870)\r\n"},
    {"Paper125", {0x00, 0x7D}, 0, "OK", " 00 7D (125)\r\n"},
    {"Band127", {0x00, 0x7F}, 0, "XX", " 00 7F (127)\r\n"},
    {"Band868", {0x03, 0x64}, 0, "XX", " 03 64 (868)\r\n"},
    {"Edge126IsInTheBand", {0x00, 0x7E}, 0, "XX", " 00 7E (126)\r\n"},
    {"Edge869IsInTheBand", {0x03, 0x65}, 0, "XX", " 03 65 (869)\r\n"},
    {"Band862", {0x03, 0x5E}, 0, "XX", " 03 5E (862)\r\n"},
    {"OneByteIsItsOwnValue", {0x7D}, 0, "OK", " 7D (125)\r\n"},
    {"MergedRepliesGiveTheFirstReading", {0x03, 0x66, 0x00, 0x7D}, 0, "NG", " 03 66 00 7D (870)\r\n"},
    {"Model1Above400", {0x01, 0x91}, 1, "NG", " 01 91 (401)\r\n"},
    {"Model1Below400", {0x01, 0x8F}, 1, "OK", " 01 8F (399)\r\n"},
    {"Model1Exactly400", {0x01, 0x90}, 1, "XX", " 01 90 (400)\r\n"},
    {"Model2Above400", {0x01, 0x91}, 2, "NG", " 01 91 (401)\r\n"},
    {"Model2Below400", {0x01, 0x8F}, 2, "OK", " 01 8F (399)\r\n"},
    {"Model2Exactly400", {0x01, 0x90}, 2, "XX", " 01 90 (400)\r\n"},
    {"TypedModelJudgesAsLa2", {0x00, 0x7F}, -1, "OK", " 00 7F (127)\r\n"},
};

class Page7Reading : public Page7, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(Page7Reading, ShowsLogsAndJudgesTheReply) {
  const ReadingCase& c = GetParam();
  // No item is selected and text is typed, which the cases above show is judged with the 400 rule.
  if (c.model < 0) {
    page.ComboSetCurSel(IDC_COMBO_MODEL, -1);
    qobject_cast<QComboBox*>(page.GetDlgItem(IDC_COMBO_MODEL))->setEditText("LA-3");
  } else {
    Model(c.model);
  }
  // The log count below checks that the second reply is appended, not written over the first.
  Reply({0x00, 0x00});  // an earlier reply: the log keeps both lines
  Reply(c.reply);
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_STATE), c.verdict);
  EXPECT_TRUE(Log().endsWith(QString::fromLatin1(c.logLine))) << Log().toStdString();
  EXPECT_EQ(Log().count("\r\n"), 2);
  EXPECT_EQ(page.m_strCell, BlankCells()) << "outside the test no cell changes";
}

// Names each instantiated test after its case, for example
// Replies/Page7Reading.ShowsLogsAndJudgesTheReply/Band127.
std::string ReadingName(const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Replies, Page7Reading, ::testing::ValuesIn(kReadings), ReadingName);

TEST_F(Page7, ColoursOfVerdictBoxCellsTotalsAndAverages) {
  struct ColorCase {
    int id;
    const char* text;
    QColor color;
  };
  // A sample cell (row 2, column 3) and a Total cell (row 1, column 5). A Total that is not OK
  // turns pink even when blank, while a blank sample stays blue, and averages are blue whatever
  // their text.
  const int sample = IDC_STATIC_CELL_FIRST + Cell(2, 3);
  const int total = IDC_STATIC_CELL_FIRST + Cell(1, 5);
  const ColorCase cases[] = {
      {IDC_EDIT_STATE, "OK", kGreen},
      {IDC_EDIT_STATE, "NG", kPink},
      {IDC_EDIT_STATE, "XX", kBlue},
      {IDC_EDIT_STATE, "", kBlue},
      {sample, "OK", kGreen},
      {sample, "NG", kPink},
      {sample, " ", kBlue},
      {total, "OK", kGreen},
      {total, "NG", kPink},
      {total, " ", kPink},
      {IDC_STATIC_AVERAGE_FIRST + 3, "OK", kBlue},
      {IDC_STATIC_AVERAGE_FIRST, "NG", kBlue},
  };
  for (const ColorCase& c : cases) {
    page.SetDlgItemText(c.id, c.text);
    // Brings the page's fields into line with the text just set, before the colour is asked for.
    page.UpdateData(true);
    EXPECT_EQ(page.OnCtlColor(c.id), c.color) << c.id << " " << c.text;
  }
  // Controls outside the verdict box, grid and averages get no colour from the page.
  EXPECT_FALSE(page.OnCtlColor(IDC_STATIC_PAPER));
  EXPECT_FALSE(page.OnCtlColor(IDC_EDIT_LOG));
}

TEST_F(Page7, ButtonsSendTheirCommandsAndTheSensorButtonsArm) {
  struct ButtonCase {
    int id;
    Bytes bytes;
    bool arms;
  };
  const ButtonCase cases[] = {
      {IDC_BUTTON_PAPER_SENSOR, Query('2'), true},
      {IDC_BUTTON_MARK_SENSOR, Query('3'), true},
      {IDC_BUTTON_COVER_SENSOR, Query('4'), true},
      {IDC_BUTTON_MARK_BACK_SENSOR, Query('5'), true},
      {IDC_BUTTON_MECHA_SENSOR_ON, {0x1B, 0x47, 0x00}, true},
      {IDC_BUTTON_COVER_SENSOR_ON, {0x1B, 0x47, 0x01}, true},
      {IDC_BUTTON_PAPER_SENSING, {0x1B, 0x7A, 0x1B, 0x79}, false},
      {IDC_BUTTON_AUTO_SENSING, {0x1B, 0x00, 0x41}, false},
      {IDC_BUTTON_SENSOR_CHECK, Query('0'), false},
  };
  for (const ButtonCase& c : cases) {
    // Sends and the notify flag are reset before each click, so each case sees only its own
    // command and flag.
    path.Clear();
    path.NotifyFlags().m_bSendPage7Msg = 0;
    qobject_cast<QAbstractButton*>(page.GetDlgItem(c.id))->click();
    EXPECT_EQ(path.Sends(), std::vector<Bytes>{c.bytes}) << c.id;
    // The four channel queries and the two sensor-on commands arm the flag. Paper sensing, auto
    // sensing and the sensor check do not.
    EXPECT_EQ(path.NotifyFlags().m_bSendPage7Msg, c.arms ? 1 : 0) << c.id;
  }
  EXPECT_EQ(page.m_nStep, 0) << "manual buttons leave the step alone";
}

TEST_F(Page7, SensorCheckQueriesTheSelectedChannelAndNothingForTypedText) {
  for (int channel = 0; channel < 8; ++channel) {
    path.Clear();
    page.ComboSetCurSel(IDC_COMBO_CHANNEL, channel);
    page.OnBnClickedSensorCheck();
    // Combo index i sends the query for character '0' + i, so index 7 queries '7'.
    EXPECT_EQ(path.Sends(), std::vector<Bytes>{Query(static_cast<char>('0' + channel))});
  }
  path.Clear();
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(IDC_COMBO_CHANNEL));
  // With no item selected and free text typed, the page finds no channel and sends nothing.
  combo->setCurrentIndex(-1);
  combo->setEditText("AN9");
  page.OnBnClickedSensorCheck();
  EXPECT_TRUE(path.Sends().empty());
  EXPECT_EQ(combo->count(), 8) << "typed text never becomes an item";
}

TEST_F(Page7, ModelChoiceShowsItsRowLabelsAndLegend) {
  const int statics[] = {IDC_STATIC_PAPER,      IDC_STATIC_COVER,        IDC_STATIC_MARK,  IDC_STATIC_M_BACK,
                         IDC_STATIC_ROLL,       IDC_STATIC_LA2_MARK,     IDC_STATIC_FRONT, IDC_STATIC_LEGEND_JT,
                         IDC_STATIC_LEGEND_LA2, IDC_STATIC_LEGEND_PARCEL};
  struct ViewCase {
    int model;
    const char* shown;  // one letter for each static above
  };
  // Model 0 shows the first four row labels and the JT legend. Models 1 and 2 share the Paper,
  // Roll, LA2 mark and Front labels and differ only in legend. No selection (-1) shows the same
  // labels as model 2.
  const ViewCase cases[] = {{1, "1000111010"}, {2, "1000111001"}, {0, "1111000100"}, {-1, "1000111001"}};
  for (const ViewCase& c : cases) {
    Model(c.model);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(page.IsDlgItemShown(statics[i]), c.shown[i] == '1') << c.model << " " << statics[i];
      // Each static is shown and enabled together, or hidden and disabled together.
      EXPECT_EQ(page.IsDlgItemEnabled(statics[i]), c.shown[i] == '1') << c.model << " " << statics[i];
    }
  }
}

TEST_F(Page7, ModelChoiceByTheUserSwitchesTheLegend) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(IDC_COMBO_MODEL));
  combo->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand to take the path a
  // user's pick takes.
  emit combo->activated(2);
  EXPECT_TRUE(page.IsDlgItemShown(IDC_STATIC_LEGEND_PARCEL));
  EXPECT_TRUE(page.GetDlgItemText(IDC_STATIC_LEGEND_PARCEL).contains(QString::fromUtf8("AN3: X(사용안함) / AN4:Roll")));
}

// The whole job: five passes of paper sensing and four queries, each with its wait.
std::vector<SendEvent> AutoTestEvents(bool coverSensorBeforeAn5) {
  const auto send = [](Bytes b) { return SendEvent{SendEvent::Kind::Send, std::move(b), 0}; };
  const auto wait = [](uint32_t ms) { return SendEvent{SendEvent::Kind::Wait, {}, ms}; };
  std::vector<SendEvent> events;
  for (int pass = 0; pass < 5; ++pass) {
    // In each pass, paper sensing waits 2000 ms, then AN2, AN4 and AN3 each wait 500 ms.
    for (const SendEvent& e : {send({0x1B, 0x7A, 0x1B, 0x79}), wait(2000), send(Query('2')), wait(500),
                               send(Query('4')), wait(500), send(Query('3')), wait(500)})
      events.push_back(e);
    // The cover sensor-on command goes straight before AN5, with no wait of its own.
    if (coverSensorBeforeAn5) events.push_back(send({0x1B, 0x47, 0x01}));
    events.push_back(send(Query('5')));
    events.push_back(wait(500));
  }
  return events;
}

TEST_F(Page7, AutoTestSendsItsQueriesInOrderWithTheirWaits) {
  page.OnBnClickedAutoTest();
  EXPECT_EQ(path.events, AutoTestEvents(true)) << "model 0 turns the cover-side mark sensor on before AN5";
  EXPECT_EQ(path.NotifyFlags().m_bSendPage7Msg, 1);
  // One past the twentieth query, which is the state in which late replies fill nothing (see
  // ReplyAfterTheLastStepLeavesTotalsAndAverages).
  EXPECT_EQ(page.m_nStep, 21);
  path.Clear();
  Model(1);
  page.OnBnClickedAutoTest();
  EXPECT_EQ(path.events, AutoTestEvents(false));
}

TEST_F(Page7, AutoTestFillsTheGridWithVerdictsTotalsAndAverages) {
  const auto r = [](std::initializer_list<int> values) {
    std::vector<Bytes> out;
    for (int v : values) out.push_back(Reading(v));
    return out;
  };
  std::vector<Bytes> an5 = r({16, 0, 16, 16, 16});
  // A one-byte reply is read as its own value, 125, which is still OK for model 0.
  an5[1] = {0x7D};  // one byte: 125
  Answer({r({100, 110, 120, 125, 0}), r({900, 870, 1000, 869, 2000}), r({500, 500, 500, 500, 500}), an5});
  page.OnBnClickedAutoTest();

  EXPECT_EQ(Row(0), (std::vector<QString>{"OK", "OK", "OK", "OK", "OK", "OK"}));
  EXPECT_EQ(Row(1), (std::vector<QString>{"NG", "NG", "NG", "XX", "NG", "NG"}));
  // All five samples are XX, yet the Total is NG. A Total is OK in these tests only when all five
  // samples are OK.
  EXPECT_EQ(Row(2), (std::vector<QString>{"XX", "XX", "XX", "XX", "XX", "NG"}));
  EXPECT_EQ(Row(3), (std::vector<QString>{"OK", "OK", "OK", "OK", "OK", "OK"}));
  // Each average is the row sum divided by five and truncated: 455/5 = 91, 5639/5 = 1127.8 gives
  // 1127, 2500/5 = 500, and 189/5 = 37.8 gives 37.
  EXPECT_EQ(page.m_strAverage, (std::array<QString, 4>{"91", "1127", "500", "37"}));
  EXPECT_EQ(page.GetDlgItemText(IDC_STATIC_AVERAGE_FIRST + 1), "1127");
  EXPECT_EQ(page.GetDlgItemText(IDC_STATIC_CELL_FIRST + Cell(3, 1)), "OK");
  EXPECT_EQ(page.OnCtlColor(IDC_STATIC_CELL_FIRST + Cell(0, 5)), kGreen);
  EXPECT_EQ(page.OnCtlColor(IDC_STATIC_CELL_FIRST + Cell(2, 5)), kPink);
  EXPECT_EQ(page.OnCtlColor(IDC_STATIC_CELL_FIRST + Cell(2, 0)), kBlue);
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_STATE), "OK") << "the last reply's verdict";
  EXPECT_EQ(Log().count("\r\n"), 20);
  // The log follows send order, so the first pass logs AN2, AN4, AN3, then AN5.
  EXPECT_TRUE(Log().startsWith(" 00 64 (100)\r\n 03 84 (900)\r\n 01 F4 (500)\r\n 00 10 (16)\r\n"));
}

TEST_F(Page7, LateReplyIsFiledUnderTheNextStep) {
  Answer({std::vector<Bytes>(5, Reading(100)), std::vector<Bytes>(5, Reading(100)), std::vector<Bytes>(5, Reading(100)),
          std::vector<Bytes>(5, Reading(100))});
  // The reply to query 6 (AN4, second pass) comes in the wait after query 7,
  // whose own reply never comes.
  replyInWait.erase(6);
  // Query 7 is row 2 in pass 1, so the late 900 lands in that AN3 cell and leaves the AN4 cell
  // above it blank.
  replyInWait[7] = Reading(900);
  page.OnBnClickedAutoTest();
  EXPECT_EQ(page.m_strCell[Cell(1, 1)], " ");
  EXPECT_EQ(page.m_strCell[Cell(2, 1)], "NG");
  EXPECT_EQ(Row(1)[5], "NG");
  EXPECT_EQ(Row(2)[5], "NG");
  EXPECT_EQ(Row(0)[5], "OK");
  // Averages still divide by five: the blank row 1 sample adds nothing, giving 400/5 = 80, and row
  // 2 gives (4*100 + 900)/5 = 260.
  EXPECT_EQ(page.m_strAverage, (std::array<QString, 4>{"100", "80", "260", "100"}));
}

TEST_F(Page7, ReplyAfterTheLastStepLeavesTotalsAndAverages) {
  Answer({std::vector<Bytes>(5, Reading(100)), std::vector<Bytes>(5, Reading(100)), std::vector<Bytes>(5, Reading(100)),
          std::vector<Bytes>(5, Reading(100))});
  replyInWait.erase(20);  // comes after the test has ended
  page.OnBnClickedAutoTest();
  ASSERT_EQ(page.m_nStep, 21);
  // A reply at step 21 still sets the verdict box, here to NG, but fills no cell, Total or
  // average.
  Reply(Reading(900));
  EXPECT_EQ(page.m_strCell[Cell(3, 4)], " ");
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(page.m_strCell[Cell(row, 5)], " ");
    EXPECT_EQ(page.m_strAverage[row], " ");
  }
  EXPECT_EQ(page.GetDlgItemText(IDC_EDIT_STATE), "NG");
}

TEST_F(Page7, AutoTestWithNoLinkOpenOnlyClearsTheGrid) {
  page.m_nStep = 20;
  Reply(Reading(100));  // fills the fourth row's last sample, the Totals and the averages
  ASSERT_EQ(page.m_strCell[Cell(3, 4)], "OK");
  // NG because the row's other four samples are still blank. The average is 100/5 = 20.
  ASSERT_EQ(page.m_strCell[Cell(3, 5)], "NG");
  ASSERT_EQ(page.m_strAverage[3], "20");
  path.linkOpen = false;
  path.NotifyFlags().m_bSendPage7Msg = 0;
  page.OnBnClickedAutoTest();
  EXPECT_TRUE(path.events.empty());
  EXPECT_EQ(page.m_strCell, BlankCells());
  EXPECT_EQ(page.GetDlgItemText(IDC_STATIC_CELL_FIRST + Cell(3, 5)), " ");
  EXPECT_EQ(page.m_strAverage, (std::array<QString, 4>{" ", " ", " ", " "}));
  EXPECT_EQ(page.m_nRowSum, (std::array<int64_t, 4>{}));
  EXPECT_EQ(path.NotifyFlags().m_bSendPage7Msg, 0);
  // With the link closed, the job sends nothing, arms nothing and leaves the step where it was.
  EXPECT_EQ(page.m_nStep, 20);
}

TEST_F(Page7, RowSumsGrowPastTheRangeOf32Bits) {
  // The sum starts at the largest 32-bit value, so adding the reply's 65535 only fits because
  // m_nRowSum holds 64-bit values.
  page.m_nRowSum[3] = INT32_MAX;
  page.m_nStep = 20;  // step 20 adds to the fourth row and shows the averages
  Reply({0xFF, 0xFF});
  EXPECT_EQ(page.m_nRowSum[3], int64_t{INT32_MAX} + 0xFFFF);
  // (2147483647 + 65535) / 5 = 2147549182 / 5, which truncates to 429509836.
  EXPECT_EQ(page.m_strAverage[3], "429509836");
}

TEST_F(Page7, LogKeepsItsNewestLines) {
  const Bytes big(64, 0x11);  // a line of about 200 characters
  // Each line is exactly 201 characters: " 11" 64 times, then " (4369)" because 0x1111 is 4369,
  // then CRLF. 300 lines far exceed the retain limit.
  for (int i = 0; i < 300; ++i) Reply(big);
  Reply({0x03, 0x5E});
  const QString log = Log();
  // The edit cuts back to the limit once it has grown a quarter past it.
  EXPECT_LE(log.size(), CPage7AdcSensorCheck::kLogRetainChars * 5 / 4);
  EXPECT_TRUE(log.endsWith(" 03 5E (862)\r\n"));
  EXPECT_TRUE(log.startsWith(" 11 11")) << "the oldest kept line is whole";
}

}  // namespace
