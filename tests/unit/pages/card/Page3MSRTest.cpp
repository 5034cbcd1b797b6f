// The magnetic stripe and smart card page on the offscreen platform: its
// buttons and keys against the recording send path, replies posted to it
// (dump, verdicts, colours), and the automatic test on the virtual clock with
// replies posted during its waits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

#include "RecordingSendPath.h"
#include "VirtualClockScope.h"
#include "pages/card/CardCommand.h"
#include "pages/card/Page3MSR.h"
#include "pages/card/Page3Resources.h"
#include "platform/MessagePump.h"
#include "platform/MultiLineEdit.h"
#include "replies/PageMessages.h"

using namespace page3;
using testbytes::B;
using testbytes::Bytes;
using testbytes::Cat;

namespace {

const Bytes kPoll = B({0xC0, 0xAA, 0xC0});
// Card replies as the reader sends them: the poll's echo, then a reply frame.
const Bytes kCardPresent = Cat({kPoll, B({0xC0, 0xCC, 0x81, 0x00, 0x01, 0x47, 0x51, 0xC0})});
const Bytes kCardAbsent = Cat({kPoll, B({0xC0, 0xCC, 0x81, 0x00, 0x00, 0x87, 0x90, 0xC0})});
const Bytes kCardDone = Cat({kPoll, B({0xC0, 0xCC, 0x90, 0x00, 0xDB, 0xDC, 0x53, 0xC0})});
const Bytes kNoCard = Cat({kPoll, B({0xC0, 0xEE, 0x6A, 0x82, 0x0B, 0x31, 0xC0})});
const Bytes kReadFailure = B({0x1B, 0x4D, 0x31, 0x0D, 0x0A});

SendEvent Send(const Bytes& bytes) { return {SendEvent::Kind::Send, bytes, 0}; }
SendEvent Wait(uint32_t ms) { return {SendEvent::Kind::Wait, {}, ms}; }

std::vector<SendEvent> CardEvents(CardOp op) { return ScriptEvents(CardCommand::Script(op)); }

std::vector<SendEvent> Join(std::initializer_list<std::vector<SendEvent>> parts) {
  std::vector<SendEvent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class Page3Test : public ::testing::Test {
 protected:
  Page3Test() : page(std::make_unique<CPage3MSR>(path)) { page->CreateChild(&holder); }

  void Click(int id) { qobject_cast<QAbstractButton*>(page->GetDlgItem(id))->click(); }
  void Key(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    page->PreTranslateMessage(&event);
  }
  // Posts a reply as the receive parser does and lets the page handle it.
  void Reply(const Bytes& bytes) {
    page->PostBytes(WM_PAGE3_DATA, bytes.data(), static_cast<int>(bytes.size()));
    QCoreApplication::sendPostedEvents();
  }
  QString Dump() const { return page->m_editTrackData->WindowText(); }
  QStringList Results() const {
    return {page->m_strSlotResult, page->m_strSimResult, page->m_strSam1Result, page->m_strSam2Result};
  }
  QStringList Boxes() const {
    QStringList boxes;
    for (int id : kResultIds) boxes << page->GetDlgItemText(id);
    return boxes;
  }
  std::vector<int32_t> Pending() const {
    return {page->m_bSlotCheckPending, page->m_bSimPending, page->m_bSam1Pending, page->m_bSam2Pending};
  }
  void SetPending(const std::vector<int32_t>& flags) {
    page->m_bSlotCheckPending = flags[0];
    page->m_bSimPending = flags[1];
    page->m_bSam1Pending = flags[2];
    page->m_bSam2Pending = flags[3];
  }
  QColor TextColour(int id) const { return page->GetDlgItem(id)->palette().color(QPalette::WindowText); }
  PageNotifyFlags& Flags() { return path.NotifyFlags(); }

  static constexpr int kResultIds[] = {IDC_STATIC_SLOT_RESULT, IDC_STATIC_SIM_RESULT, IDC_STATIC_SAM1_RESULT,
                                       IDC_STATIC_SAM2_RESULT};
  RecordingSendPath path;
  QWidget holder;
  std::unique_ptr<CPage3MSR> page;
};

// ---------------------------------------------------------------- buttons and keys

enum class Display { Cleared, Kept };

struct ButtonRow {
  const char* name;
  int id;
  int key;  // 0: no function key
  std::vector<SendEvent> events;
  Display display;
  int32_t sendPage3Msg;          // the track reply flag afterwards (it starts at 7)
  int32_t frameMsg;              // the card frame flag afterwards (it starts at 7)
  std::vector<int32_t> pending;  // afterwards (they start at 0)
  int resets;                    // card frame collector resets
};

void PrintTo(const ButtonRow& row, std::ostream* os) { *os << row.name; }

const std::vector<int32_t> kNone = {0, 0, 0, 0};

const ButtonRow kButtons[] = {
    {"TrackC", IDC_BUTTON_TRACK_C, Qt::Key_F2, {Send(B({0x1B, 0x4D, 0x43}))}, Display::Cleared, 1, 7, kNone, 0},
    {"TrackD", IDC_BUTTON_TRACK_D, Qt::Key_F3, {Send(B({0x1B, 0x4D, 0x44}))}, Display::Cleared, 1, 7, kNone, 0},
    {"TrackG", IDC_BUTTON_TRACK_G, Qt::Key_F4, {Send(B({0x1B, 0x4D, 0x47}))}, Display::Cleared, 1, 7, kNone, 0},
    {"TrackE", IDC_BUTTON_TRACK_E, Qt::Key_F5, {Send(B({0x1B, 0x4D, 0x45}))}, Display::Cleared, 1, 7, kNone, 0},
    {"TrackF", IDC_BUTTON_TRACK_F, Qt::Key_F6, {Send(B({0x1B, 0x4D, 0x46}))}, Display::Cleared, 1, 7, kNone, 0},
    // A cancel leaves the track reply flag as it was.
    {"CancelRead", IDC_BUTTON_CANCEL_READ, Qt::Key_F7, {Send(B({0x04}))}, Display::Cleared, 7, 7, kNone, 0},
    {"SecureCancel", IDC_BUTTON_SECURE_CANCEL, 0, {Send(B({0x1B, 0x4D, 0x58}))}, Display::Cleared, 7, 7, kNone, 0},
    {"CardStart", IDC_BUTTON_CARD_START, 0, {Send(B({0x1B, 0x4E}))}, Display::Cleared, 7, 7, kNone, 1},
    {"CardExit", IDC_BUTTON_CARD_EXIT, 0, {Send(B({0x7E, 0x04, 0x7E}))}, Display::Kept, 7, 0, kNone, 1},
    {"SimActivation",
     IDC_BUTTON_SIM_ACTIVATION,
     0,
     CardEvents(CardOp::SimActivation),
     Display::Kept,
     7,
     1,
     {0, 1, 0, 0},
     0},
    {"SimDeactivation",
     IDC_BUTTON_SIM_DEACTIVATION,
     0,
     CardEvents(CardOp::SimDeactivation),
     Display::Kept,
     7,
     1,
     {0, 1, 0, 0},
     0},
    {"Sam1Act", IDC_BUTTON_SAM1_ACT, 0, CardEvents(CardOp::Sam1Activation), Display::Kept, 7, 1, {0, 0, 1, 0}, 0},
    {"Sam1Deact", IDC_BUTTON_SAM1_DEACT, 0, CardEvents(CardOp::Sam1Deactivation), Display::Kept, 7, 1, {0, 0, 1, 0}, 0},
    {"Sam2Act", IDC_BUTTON_SAM2_ACT, 0, CardEvents(CardOp::Sam2Activation), Display::Kept, 7, 1, {0, 0, 0, 1}, 0},
    {"Sam2Deact", IDC_BUTTON_SAM2_DEACT, 0, CardEvents(CardOp::Sam2Deactivation), Display::Kept, 7, 1, {0, 0, 0, 1}, 0},
    {"SlotCheck", IDC_BUTTON_SLOT_CHECK, 0, CardEvents(CardOp::SlotCheck), Display::Kept, 7, 1, {1, 0, 0, 0}, 0},
};

class Page3ButtonTest : public Page3Test, public ::testing::WithParamInterface<ButtonRow> {
 protected:
  // A dump line and four verdicts on show, and both reply flags at a value no handler writes.
  void Prepare() {
    Reply(kReadFailure);
    page->m_strSlotResult = page->m_strSimResult = page->m_strSam1Result = page->m_strSam2Result = "OK";
    page->UpdateData(false);
    Flags().m_bSendPage3Msg = 7;
    Flags().m_bPage3FrameMsg = 7;
  }
  void Check() {
    const ButtonRow& row = GetParam();
    EXPECT_EQ(path.events, row.events);
    EXPECT_EQ(Flags().m_bSendPage3Msg, row.sendPage3Msg);
    EXPECT_EQ(Flags().m_bPage3FrameMsg, row.frameMsg);
    EXPECT_EQ(Pending(), row.pending);
    EXPECT_EQ(path.cardFrameResets, row.resets);
    if (row.display == Display::Cleared) {
      EXPECT_EQ(Dump(), "");
      EXPECT_EQ(Boxes(), QStringList({" ", " ", " ", " "}));
    } else {
      EXPECT_EQ(Dump(), " 1B 4D 31 0D 0A\r\n");
      EXPECT_EQ(Boxes(), QStringList({"OK", "OK", "OK", "OK"}));
    }
  }
};

TEST_P(Page3ButtonTest, Click) {
  // The hidden secure cancel is enabled here only so that it can be clicked.
  page->EnableDlgItem(GetParam().id, true);
  Prepare();
  Click(GetParam().id);
  Check();
}

INSTANTIATE_TEST_SUITE_P(Buttons, Page3ButtonTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonRow>& row) { return row.param.name; });

// F2 .. F7 run the same routine as their button.
class Page3KeyTest : public Page3ButtonTest {};

TEST_P(Page3KeyTest, FunctionKey) {
  Prepare();
  Key(GetParam().key);
  Check();
}

std::vector<ButtonRow> KeyRows() {
  std::vector<ButtonRow> rows;
  for (const ButtonRow& row : kButtons)
    if (row.key != 0) rows.push_back(row);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Keys, Page3KeyTest, ::testing::ValuesIn(KeyRows()),
                         [](const ::testing::TestParamInfo<ButtonRow>& row) { return row.param.name; });

TEST_F(Page3Test, OtherKeysSendNothing) {
  for (int key : {Qt::Key_F1, Qt::Key_F8, Qt::Key_F9, Qt::Key_Return}) Key(key);
  EXPECT_TRUE(path.events.empty());
}

// Exit forgets every awaited reply.
TEST_F(Page3Test, ExitClearsEveryPendingFlag) {
  SetPending({1, 1, 1, 1});
  Flags().m_bPage3FrameMsg = 1;
  page->OnBnClickedCardExit();
  EXPECT_EQ(Pending(), kNone);
  EXPECT_EQ(Flags().m_bPage3FrameMsg, 0);
}

// ---------------------------------------------------------------- replies

struct ReplyRow {
  const char* name;
  std::vector<int32_t> pendingBefore;
  Bytes reply;
  QStringList results;  // slot, SIM, SAM 1, SAM 2 ("" = never judged)
  std::vector<int32_t> pendingAfter;
  const char* dump;
};

void PrintTo(const ReplyRow& row, std::ostream* os) { *os << row.name; }

const ReplyRow kReplies[] = {
    {"SlotCardPresent", {1, 0, 0, 0}, kCardPresent, {"OK", "", "", ""}, kNone, " C0 AA C0 C0 CC 81 00 01 47 51 C0\r\n"},
    {"SlotNoCard", {1, 0, 0, 0}, kCardAbsent, {"NG", "", "", ""}, kNone, " C0 AA C0 C0 CC 81 00 00 87 90 C0\r\n"},
    // One reply serves only the first awaited check.
    {"SlotAndSimPendingOnlySlotJudged",
     {1, 1, 0, 0},
     kCardPresent,
     {"OK", "", "", ""},
     {0, 1, 0, 0},
     " C0 AA C0 C0 CC 81 00 01 47 51 C0\r\n"},
    {"SimDone", {0, 1, 1, 1}, kCardDone, {"", "OK", "", ""}, {0, 0, 1, 1}, " C0 AA C0 C0 CC 90 00 DB DC 53 C0\r\n"},
    {"SimNoCard", {0, 1, 0, 0}, kNoCard, {"", "NG", "", ""}, kNone, " C0 AA C0 C0 EE 6A 82 0B 31 C0\r\n"},
    {"Sam1NoCard", {0, 0, 1, 1}, kNoCard, {"", "", "NG", ""}, {0, 0, 0, 1}, " C0 AA C0 C0 EE 6A 82 0B 31 C0\r\n"},
    {"Sam2Done", {0, 0, 0, 1}, kCardDone, {"", "", "", "OK"}, kNone, " C0 AA C0 C0 CC 90 00 DB DC 53 C0\r\n"},
    // A reply shorter than the bytes compared is compared against zeros.
    {"ShortSlotReply", {1, 0, 0, 0}, B({0xC0, 0xAA, 0xC0, 0xC0}), {"NG", "", "", ""}, kNone, " C0 AA C0 C0\r\n"},
    // Nothing awaited: dumped, not judged.
    {"TrackDataOverTwoLines",
     kNone,
     Cat({B({0x02, 0x44}), testbytes::Ascii(";4111111111111111=3012?")}),
     {"", "", "", ""},
     kNone,
     " 02 44 3B 34 31 31 31 31 31 31 31 31 31 31 31 31\r\n 31 31 31 3D 33 30 31 32 3F\r\n"},
    {"SixteenBytesGiveAnEmptyLine",
     kNone,
     B({0x02, 0x43, 0x25, 0x42, 0x34, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x3F}),
     {"", "", "", ""},
     kNone,
     " 02 43 25 42 34 31 31 31 31 31 31 31 31 31 31 3F\r\n\r\n"},
    {"ReadFailure", kNone, kReadFailure, {"", "", "", ""}, kNone, " 1B 4D 31 0D 0A\r\n"},
};

class Page3ReplyTest : public Page3Test, public ::testing::WithParamInterface<ReplyRow> {};

TEST_P(Page3ReplyTest, DumpedAndJudged) {
  const ReplyRow& row = GetParam();
  SetPending(row.pendingBefore);
  Flags().m_bSendPage3Msg = 1;
  Reply(row.reply);
  EXPECT_EQ(Results(), row.results);
  EXPECT_EQ(Boxes(), row.results);
  EXPECT_EQ(Pending(), row.pendingAfter);
  EXPECT_EQ(Dump().toStdString(), row.dump);
  EXPECT_EQ(Flags().m_bSendPage3Msg, 0);
  EXPECT_TRUE(path.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, Page3ReplyTest, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<ReplyRow>& row) { return row.param.name; });

// Each reply adds its own line; a display clear empties the dump.
TEST_F(Page3Test, RepliesAppendUntilCleared) {
  Reply(kReadFailure);
  Reply(B({0x02, 0x43}));
  EXPECT_EQ(Dump(), " 1B 4D 31 0D 0A\r\n 02 43\r\n");
  page->ClearMsrDisplay();
  EXPECT_EQ(Dump(), "");
  Reply(B({0x41}));
  EXPECT_EQ(Dump(), " 41\r\n");
}

// Over a long run the hidden dump keeps its newest whole lines, within its bound.
TEST_F(Page3Test, DumpKeepsItsNewestLinesOnly) {
  QString full;
  for (int i = 0; i < 2000; ++i) {
    Bytes reply(16);
    for (int j = 0; j < 16; ++j) reply[j] = static_cast<uint8_t>(i + j);
    Reply(reply);
    full += Dump().right(52);  // the 16-byte line, its CR LF and the empty line's CR LF
  }
  const QString kept = Dump();
  EXPECT_LE(kept.size(), CPage3MSR::kTrackDumpMaxChars + CPage3MSR::kTrackDumpMaxChars / 4);
  EXPECT_GE(kept.size(), CPage3MSR::kTrackDumpMaxChars / 2);
  EXPECT_TRUE(full.endsWith(kept));
  // It starts at the start of a line.
  EXPECT_TRUE(full.mid(full.size() - kept.size() - 2, 2) == "\r\n");
}

// Result boxes: "OK" green, "NG" pink, anything else (the blank of a clear) blue.
TEST_F(Page3Test, ResultColours) {
  page->ClearMsrDisplay();
  for (int id : kResultIds) EXPECT_EQ(TextColour(id), QColor(1, 0, 255)) << id;
  SetPending({1, 0, 0, 0});
  Reply(kCardPresent);
  SetPending({0, 1, 0, 0});
  Reply(kNoCard);
  EXPECT_EQ(TextColour(IDC_STATIC_SLOT_RESULT), QColor(0, 128, 0));
  EXPECT_EQ(TextColour(IDC_STATIC_SIM_RESULT), QColor(255, 20, 147));
  EXPECT_EQ(TextColour(IDC_STATIC_SAM1_RESULT), QColor(1, 0, 255));
  page->ClearMsrDisplay();
  EXPECT_EQ(TextColour(IDC_STATIC_SLOT_RESULT), QColor(1, 0, 255));
}

// ---------------------------------------------------------------- automatic test

// Start, then the slot check and the three activations, each followed by its
// wait, then Exit: ten sends.
std::vector<SendEvent> AutoTestEvents() {
  return Join({{Send(B({0x1B, 0x4E})), Wait(500)},
               CardEvents(CardOp::SlotCheck),
               {Wait(500)},
               CardEvents(CardOp::SimActivation),
               {Wait(500)},
               CardEvents(CardOp::Sam1Activation),
               {Wait(500)},
               CardEvents(CardOp::Sam2Activation),
               {Wait(500), Send(B({0x7E, 0x04, 0x7E}))}});
}

class Page3AutoTest : public Page3Test {
 protected:
  // The reply for wait n (1..5) is posted when that wait starts; the wait
  // itself runs on the virtual clock and dispatches it.
  void RepliesDuringWaits(std::vector<Bytes> replies) {
    m_replies = std::move(replies);
    path.onWait = [this](uint32_t ms) {
      const size_t wait = m_waits++;
      if (wait < m_replies.size() && !m_replies[wait].empty()) Reply(m_replies[wait]);
      if (m_duringWait) m_duringWait(m_waits);
      if (page) MessagePump::WaitWithMessages(ms);
    };
  }
  VirtualClockScope clock;
  std::vector<Bytes> m_replies;
  size_t m_waits = 0;
  std::function<void(size_t wait)> m_duringWait;
};

struct AutoTestRow {
  const char* name;
  std::vector<Bytes> replies;  // during waits 1..5 (empty: none)
  QStringList results;
};

void PrintTo(const AutoTestRow& row, std::ostream* os) { *os << row.name; }

const AutoTestRow kAutoTests[] = {
    {"CardPresent", {{}, kCardPresent, kCardDone, kCardDone, kCardDone}, {"OK", "OK", "OK", "OK"}},
    {"NoCard", {{}, kCardAbsent, kNoCard, kNoCard, kNoCard}, {"NG", "NG", "NG", "NG"}},
    {"Sam1Fails", {{}, kCardPresent, kCardDone, kNoCard, kCardDone}, {"OK", "OK", "NG", "OK"}},
    // The slot check's reply comes late, during the SIM wait: every later
    // reply is judged for the first check still awaited; SAM 2 is never
    // judged and Exit forgets it.
    {"LateReplyShiftsTheVerdicts", {{}, {}, kCardPresent, kNoCard, kCardDone}, {"OK", "NG", "OK", " "}},
};

class Page3AutoTestTable : public Page3AutoTest, public ::testing::WithParamInterface<AutoTestRow> {};

TEST_P(Page3AutoTestTable, TenSendsAndFourVerdicts) {
  RepliesDuringWaits(GetParam().replies);
  page->OnBnClickedScrAutoTest();
  EXPECT_EQ(path.events, AutoTestEvents());
  EXPECT_EQ(Results(), GetParam().results);
  EXPECT_EQ(Boxes(), GetParam().results);
  EXPECT_EQ(Pending(), kNone);
  EXPECT_EQ(Flags().m_bPage3FrameMsg, 0);
  EXPECT_EQ(path.cardFrameResets, 2);  // Start and Exit
}

INSTANTIATE_TEST_SUITE_P(Replies, Page3AutoTestTable, ::testing::ValuesIn(kAutoTests),
                         [](const ::testing::TestParamInfo<AutoTestRow>& row) { return row.param.name; });

TEST_F(Page3AutoTest, ClickedAgainWhileRunningIsIgnored) {
  RepliesDuringWaits({{}, kCardPresent, kCardDone, kCardDone, kCardDone});
  m_duringWait = [this](size_t wait) {
    if (wait == 2) Click(IDC_BUTTON_SCR_AUTO_TEST);
  };
  Click(IDC_BUTTON_SCR_AUTO_TEST);
  EXPECT_EQ(path.events, AutoTestEvents());
  EXPECT_EQ(Results(), QStringList({"OK", "OK", "OK", "OK"}));
  // Once it has ended it runs again.
  path.Clear();
  m_waits = 0;
  Click(IDC_BUTTON_SCR_AUTO_TEST);
  EXPECT_EQ(path.events, AutoTestEvents());
}

// The dialog closes during the SIM wait: nothing more is sent, not even Exit.
TEST_F(Page3AutoTest, DialogClosedDuringAWaitEndsTheTest) {
  holder.show();
  RepliesDuringWaits({});
  m_duringWait = [this](size_t wait) {
    if (wait == 3) holder.hide();
  };
  page->OnBnClickedScrAutoTest();
  std::vector<SendEvent> expected = AutoTestEvents();
  expected.resize(10);  // up to the SIM activation's wait
  EXPECT_EQ(path.events, expected);
  EXPECT_EQ(path.events.back(), Wait(500));
}

// The page itself goes during a wait: the test returns without touching it.
TEST_F(Page3AutoTest, PageDestroyedDuringAWaitEndsTheTest) {
  RepliesDuringWaits({});
  m_duringWait = [this](size_t wait) {
    if (wait == 2) page.reset();
  };
  CPage3MSR* running = page.get();
  running->OnBnClickedScrAutoTest();
  std::vector<SendEvent> expected = AutoTestEvents();
  expected.resize(6);  // up to the slot check's wait
  EXPECT_EQ(path.events, expected);
}

}  // namespace
