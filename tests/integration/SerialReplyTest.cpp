// A device-address request and its reply over a real pseudo-terminal: the
// page's request goes out through the serial link, the far end answers, and
// the reply travels through the serial reader, the receive queue and the
// parser into page 8.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <vector>

#include "PseudoTerminal.h"
#include "Pump.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/misc/Page8Etc.h"
#include "replies/ReplyTexts.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SerialReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    dlg.AddSerialPort(farEnd.SlavePath());
    dlg.OnBnClickedOpen();
    ASSERT_EQ(dlg.m_strStatus, "Success");
  }
  void TearDown() override {
    dlg.CloseAllLinks();
  }
  void FarEndWrites(const Bytes& bytes) {
    ASSERT_TRUE(farEnd.Send(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))));
  }

  // The far end reads what the program sent, within the bound.
  Bytes FarEndReads(int count) {
    const QByteArray got = farEnd.Receive(count, kPumpDefaultTimeoutMs);
    return Bytes(got.begin(), got.end());
  }

  PseudoTerminal farEnd;
  CQD47_TESTDlg dlg;
};

TEST_F(SerialReplyTest, DeviceAddressReachesPage8) {
  CPage8Etc& page8 = *dlg.Sheet()->Page<CPage8Etc>(8);
  page8.m_strBda = "stale";
  page8.OnBnClickedBdaCheck();
  EXPECT_TRUE(page8.m_strBda.isEmpty());
  EXPECT_EQ(FarEndReads(3), (Bytes{0x1B, 0x7E, 0x33}));

  Bytes reply = {0x02, 0x1B, 0x7E, 0x33};
  for (char c : std::string("00A0C1F2E3D4XY")) reply.push_back(static_cast<uint8_t>(c));
  FarEndWrites(reply);
  ASSERT_TRUE(PumpUntil([&] { return !page8.m_strBda.isEmpty(); }));
  EXPECT_EQ(page8.m_strBda, "00A0C1F2E3D4");
  EXPECT_EQ(dlg.m_strMsg, ReplyTexts::BdaSuccess());
  EXPECT_EQ(dlg.m_nCount, 18);
}

}  // namespace
