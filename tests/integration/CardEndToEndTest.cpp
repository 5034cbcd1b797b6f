// The smart card reader's automatic test from page 3 against the stand-in
// printer over TCP on loopback: what the printer receives, the pauses the
// test makes, and the verdicts for a card present, no card and a damaged reply.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>

#include "Pump.h"
#include "TestBytes.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/card/CardCommand.h"
#include "pages/card/Page3MSR.h"
#include "pages/card/Page3Resources.h"
#include "platform/MessagePump.h"
#include "platform/MultiLineEdit.h"
#include "platform/VirtualClock.h"
#include "resources/Resources.h"
#include "vp/VirtualPrinter.h"

using testbytes::B;
using testbytes::Bytes;

namespace {

constexpr int kReplyTimeoutMs = 3000;

// Virtual time for every pause, so the 6.5 s test runs at once. One thing
// takes real time: a pass of a wait while page 3 awaits a card reply lasts
// until the printer's reply has been handled (or kReplyTimeoutMs), so the
// verdicts do not depend on how fast loopback is. Plain sleeps never pump.
class ReplyPacedClock : public VirtualClock {
 public:
  explicit ReplyPacedClock(std::function<bool()> awaitingReply) : m_awaitingReply(std::move(awaitingReply)) {}
  void Sleep(uint32_t ms) override {
    VirtualClock::Sleep(ms);
    if (ms == MessagePump::kPassMs && m_awaitingReply())
      PumpUntil([this] { return !m_awaitingReply(); }, kReplyTimeoutMs);
  }

 private:
  std::function<bool()> m_awaitingReply;
};

struct CardRow {
  const char* name;
  vp::CardMode mode;
  QStringList verdicts;  // slot, SIM, SAM 1, SAM 2
  QString dump;          // the four replies as page 3 dumps them
};

void PrintTo(const CardRow& row, std::ostream* os) { *os << row.name; }

const QString kDone = " C0 AA C0 C0 CC 90 00 DB DC 53 C0\r\n";
const QString kNoCard = " C0 AA C0 C0 EE 6A 82 0B 31 C0\r\n";
// The damaged reply echoes 55 for the poll and carries a wrong check value.
const QString kDamaged = " C0 55 C0 C0 CC 81 00 01 12 04 C0\r\n";

const CardRow kCards[] = {
    {"CardPresent",
     vp::CardMode::kPresent,
     {"OK", "OK", "OK", "OK"},
     " C0 AA C0 C0 CC 81 00 01 47 51 C0\r\n" + kDone + kDone + kDone},
    {"NoCard",
     vp::CardMode::kNoCard,
     {"NG", "NG", "NG", "NG"},
     " C0 AA C0 C0 CC 81 00 00 87 90 C0\r\n" + kNoCard + kNoCard + kNoCard},
    {"DamagedReply", vp::CardMode::kBadFrame, {"NG", "NG", "NG", "NG"}, kDamaged + kDamaged + kDamaged + kDamaged},
};

class CardEndToEnd : public ::testing::TestWithParam<CardRow> {
 protected:
  CardEndToEnd() : printer(Config()), dlg(true), clock([this] { return AwaitingCardReply(); }) {}
  ~CardEndToEnd() override { Clock::Install(nullptr); }

  static vp::PrinterConfig Config() {
    vp::PrinterConfig config;
    config.card = GetParam().mode;
    return config;
  }
  CPage3MSR& Page3() { return *dlg.Sheet()->Page<CPage3MSR>(3); }
  bool AwaitingCardReply() {
    const CPage3MSR& page = Page3();
    return page.m_bSlotCheckPending || page.m_bSimPending || page.m_bSam1Pending || page.m_bSam2Pending;
  }
  void OpenTcp(uint16_t port) {
    dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
    dlg.OnBnClickedTcpIp();
    dlg.m_dwIpAddress = 0x7F000001;
    dlg.m_nTcpPort = port;
    dlg.UpdateData(false);
    dlg.OnBnClickedOpen();
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetDlgItemText(IDC_STATIC_STATUS) == "TCP/IP connection success"; }, 5000))
        << dlg.GetDlgItemText(IDC_STATIC_STATUS).toStdString();
  }

  vp::VirtualPrinter printer;
  CQD47_TESTDlg dlg;
  ReplyPacedClock clock;
};

// Start; slot check, SIM, SAM 1 and SAM 2 activation, each a frame, one
// second, the poll; Exit.
std::vector<Bytes> TheTenSends() {
  std::vector<Bytes> sends = {CardCommand::Start()};
  for (CardOp op : {CardOp::SlotCheck, CardOp::SimActivation, CardOp::Sam1Activation, CardOp::Sam2Activation}) {
    sends.push_back(CardCommand::Frame(op));
    sends.push_back(CardCommand::Poll());
  }
  sends.push_back(CardCommand::Exit());
  return sends;
}

// A 500 ms wait is fifty 10 ms passes; each card command sleeps one second before its poll.
std::vector<uint32_t> ThePauses() {
  const std::vector<uint32_t> wait(500 / MessagePump::kPassMs, MessagePump::kPassMs);
  std::vector<uint32_t> pauses = wait;
  for (int command = 0; command < 4; ++command) {
    pauses.push_back(CardCommand::kReplyPauseMs);
    pauses.insert(pauses.end(), wait.begin(), wait.end());
  }
  return pauses;
}

TEST_P(CardEndToEnd, AutomaticTest) {
  dlg.Create();
  OpenTcp(printer.ListenTcp(0));
  Clock::Install(&clock);
  qobject_cast<QAbstractButton*>(Page3().GetDlgItem(page3::IDC_BUTTON_SCR_AUTO_TEST))->click();

  EXPECT_EQ(clock.Sleeps(), ThePauses());
  EXPECT_EQ(
      QStringList({Page3().m_strSlotResult, Page3().m_strSimResult, Page3().m_strSam1Result, Page3().m_strSam2Result}),
      GetParam().verdicts);
  EXPECT_EQ(Page3().m_editTrackData->WindowText(), GetParam().dump);

  const std::vector<Bytes> sends = TheTenSends();
  size_t total = 0;
  for (const Bytes& send : sends) total += send.size();
  ASSERT_TRUE(printer.WaitForBytes(total, std::chrono::milliseconds(kReplyTimeoutMs)));
  std::vector<Bytes> received;
  for (const vp::Token& token : printer.Tokens()) {
    received.push_back(token.raw);
    EXPECT_TRUE(token.ok) << token.problem;
  }
  EXPECT_EQ(received, sends);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardEndToEnd, ::testing::ValuesIn(kCards),
                         [](const ::testing::TestParamInfo<CardRow>& row) { return row.param.name; });

}  // namespace
