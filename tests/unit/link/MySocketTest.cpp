// The TCP/IP link's connect error texts and the mapping of Qt's socket
// errors onto the Windows Sockets codes behind them. No socket is opened.
#include <gtest/gtest.h>

#include "link/MySocket.h"

namespace {

// ToWsaError maps each Qt error to a code; OnConnect stores that code's text in m_szLastError and
// reports the code once through m_onConnectResult. Codes without a text of their own are stored as
// "OnConnect error: " plus the number.
TEST(MySocketTest, ConnectErrorRecordsTheTextOfItsCode) {
  struct Case {
    QAbstractSocket::SocketError qtError;
    std::string text;
  };
  const Case cases[] = {
      {QAbstractSocket::ConnectionRefusedError, "The attempt to connect was forcefully rejected.\r\n"},
      {QAbstractSocket::SocketTimeoutError, "The attempt to connect timed out without establishing a connection. \r\n"},
      {QAbstractSocket::NetworkError, "The network cannot be reached from this host at this time.\r\n"},
      {QAbstractSocket::AddressInUseError, "The specified address is already in use.\r\n"},
      {QAbstractSocket::HostNotFoundError, "OnConnect error: 11001"},
      {QAbstractSocket::UnknownSocketError, "OnConnect error: 10107"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CMySocket socket;
    std::vector<int> reported;
    socket.m_onConnectResult = [&](int code) { reported.push_back(code); };
    const int code = CAsyncSocket::ToWsaError(c.qtError);
    socket.OnConnect(code);
    EXPECT_EQ(std::string(socket.m_szLastError), c.text);
    EXPECT_EQ(reported, std::vector<int>{code});
  }
}

// A zero code, a success, leaves the text of the earlier refused connection in place.
TEST(MySocketTest, SuccessfulConnectKeepsTheLastErrorText) {
  CMySocket socket;
  socket.OnConnect(CAsyncSocket::WSAECONNREFUSED);
  socket.OnConnect(0);
  EXPECT_EQ(std::string(socket.m_szLastError), "The attempt to connect was forcefully rejected.\r\n");
}

}  // namespace
