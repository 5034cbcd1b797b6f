/*
 * Turns the socket's notifications into the link's events. Receive and close both call the
 * dialog's SocketReadable, so a single read path also finds the peer's close. A failed connect's
 * code is turned into text and stored before the connect handler runs, so the handler can read it.
 */
#include "link/MySocket.h"

#include <cstdio>

#include "link/LinkEvents.h"
#include "platform/Trace.h"

namespace {

struct ConnectError {
  int code;
  const char* text;
};
// Each text ends in CR LF, which TcpLink removes before showing it.
const ConnectError kConnectErrors[] = {
    {10014, "The lpSockAddrLen argument is incorrect.\r\n"},
    {10022, "The socket is already bound to an address.\r\n"},
    {10024, "No more file descriptors are available.\r\n"},
    {10038, "The descriptor is a file, not a socket.\r\n"},
    {10039, "A destination address is required.\r\n"},
    {10047, "Addresses in the specified family cannot be used with this socket.\r\n"},
    {10048, "The specified address is already in use.\r\n"},
    {10049, "The specified address is not available from the local machine.\r\n"},
    {10051, "The network cannot be reached from this host at this time.\r\n"},
    {10055, "No buffer space is available. The socket cannot be connected.\r\n"},
    {10056, "The socket is already connected.\r\n"},
    {10057, "The socket is not connected.\r\n"},
    {10060, "The attempt to connect timed out without establishing a connection. \r\n"},
    {10061, "The attempt to connect was forcefully rejected.\r\n"},
};

}  // namespace

// Linear search of the table. A code not in it, such as 10050, gives "OnConnect error: 10050" with
// no CR LF.
QString CMySocket::ConnectErrorText(int errorCode) {
  for (const ConnectError& error : kConnectErrors)
    if (error.code == errorCode) return QString::fromLatin1(error.text);
  return QString::asprintf("OnConnect error: %d", errorCode);
}

void CMySocket::OnReceive(int errorCode) {
  Trace("CMySocket::OnReceive\n");
  // m_pDlg is null until TcpLink::Open sets it. Until then the notification reaches no one.
  if (m_pDlg) m_pDlg->SocketReadable();
  CAsyncSocket::OnReceive(errorCode);
}

void CMySocket::OnConnect(int errorCode) {
  // snprintf with "%s" cuts a long text to fit and always ends it with NUL. A zero code leaves the
  // previous text in place.
  if (errorCode != 0)
    std::snprintf(m_szLastError, sizeof m_szLastError, "%s", ConnectErrorText(errorCode).toLatin1().constData());
  CAsyncSocket::OnConnect(errorCode);
  if (m_onConnectResult) m_onConnectResult(errorCode);
}

void CMySocket::OnClose(int errorCode) {
  if (m_pDlg) m_pDlg->SocketReadable();
  CAsyncSocket::OnClose(errorCode);
}
