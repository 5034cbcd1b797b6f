// A device-address request and its reply over a real pseudo-terminal: the
// page's request goes out through the serial link, the far end answers, and
// the reply travels through the serial reader, the receive queue and the
// parser into page 8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <vector>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "replies/ReplyTexts.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr auto kWaitBound = std::chrono::seconds(5);

// Pumps the UI thread's events until done() holds or the bound passes.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Reads exactly count bytes from fd within the bound.
Bytes ReadExactly(int fd, size_t count) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    uint8_t buffer[64];
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - got.size()));
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

class SerialReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    dlg.Create();
    dlg.AddSerialPort(QString::fromLocal8Bit(name));
    dlg.OnBnClickedOpen();
    ASSERT_EQ(dlg.m_strStatus, "Success");
  }
  void TearDown() override {
    dlg.CloseAllLinks();
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  void FarEndWrites(const Bytes& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master = -1;
  int slave = -1;
  CQD47_TESTDlg dlg;
};

TEST_F(SerialReplyTest, DeviceAddressReachesPage8) {
  CPage8Etc& page8 = dlg.Sheet()->m_page8;
  page8.m_strBda = "stale";
  page8.OnBnClickedBdaCheck();
  EXPECT_TRUE(page8.m_strBda.isEmpty());
  EXPECT_EQ(ReadExactly(master, 3), (Bytes{0x1B, 0x7E, 0x33}));

  Bytes reply = {0x02, 0x1B, 0x7E, 0x33};
  for (char c : std::string("00A0C1F2E3D4XY")) reply.push_back(static_cast<uint8_t>(c));
  FarEndWrites(reply);
  ASSERT_TRUE(PumpUntil([&] { return !page8.m_strBda.isEmpty(); }));
  EXPECT_EQ(page8.m_strBda, "00A0C1F2E3D4");
  EXPECT_EQ(dlg.m_strMsg, ReplyTexts::BdaSuccess());
  EXPECT_EQ(dlg.m_nCount, 18);
}

}  // namespace
