#include "link/TcpLink.h"

#include <algorithm>

#include "link/LinkEvents.h"
#include "platform/Job.h"
#include "platform/Trace.h"

TcpLink::TcpLink(CCommQueue& queue, ILinkEvents& events) : m_queue(queue), m_events(events) {}

TcpLink::~TcpLink() { Close(); }

void TcpLink::SetPeer(const QString& host, uint16_t port) {
  m_host = host;
  m_port = port;
}

int TcpLink::Open() {
  m_Socket.m_pDlg = &m_events;
  m_Socket.m_onConnectResult = [this](int errorCode) { OnConnectResult(errorCode); };
  m_lossReported = false;
  m_Socket.Create();  // closes the connection of a previous Open: one link in use
  m_Socket.Connect(m_host, m_port);
  return 1;
}

void TcpLink::OnConnectResult(int errorCode) {
  if (errorCode == 0) {
    m_events.StatusChanged(QStringLiteral("TCP/IP connection success"), {});
    return;
  }
  m_events.LinkDown(*this);
  QString text = QString::fromLatin1(m_Socket.m_szLastError);
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  m_events.StatusChanged(text, m_Socket.ErrorString());
}

void TcpLink::Close() {
  m_Socket.Close();
  m_lossReported = false;
}

int TcpLink::Write(const uint8_t* bytes, int length) {
  const int result = m_Socket.Send(bytes, length);
  if (length / kBytesPerPauseMs > 0) CJob::Pause(static_cast<uint32_t>(length / kBytesPerPauseMs));
  Trace("ret : %d\n", result);
  return result;
}

void TcpLink::HandleLoss() {
  if (!m_lossReported) return;
  Close();
  m_events.LinkDown(*this);
  m_events.StatusChanged(QStringLiteral("Disconnection"), {});
}

void TcpLink::OnSocketReceive() {
  Trace("OnReceive-1\n");
  // Only what the queue can take is read; the rest waits in the socket.
  const int room = std::min(kReadMaxBytes, CCommQueue::kCapacity - m_queue.GetCount());
  uint8_t buffer[kReadMaxBytes];
  const int result = room > 0 ? m_Socket.Receive(buffer, room) : 0;
  if (result != CAsyncSocket::SOCKET_ERROR) {
    m_queue.PutEach(buffer, result);
    m_events.BytesQueued();
  }
  // Bytes already inside the socket raise no new notification: announce the
  // next round here, behind this round's batch.
  if (m_Socket.BytesAvailable() > 0) {
    m_Socket.OnReceive(0);
  } else if (m_Socket.PeerClosed() && !m_lossReported) {
    m_lossReported = true;
    m_events.LinkLost(*this);
  }
}
