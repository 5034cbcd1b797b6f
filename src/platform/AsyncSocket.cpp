#include "platform/AsyncSocket.h"

#include <atomic>
#include <cstdio>

#include <poll.h>
#include <sys/socket.h>

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/Clock.h"
#include "platform/JobSendWait.h"

namespace {

struct WsaMapping {
  QAbstractSocket::SocketError qt;
  int wsa;
};
const WsaMapping kWsaMappings[] = {
    {QAbstractSocket::ConnectionRefusedError, CAsyncSocket::WSAECONNREFUSED},
    {QAbstractSocket::SocketTimeoutError, CAsyncSocket::WSAETIMEDOUT},
    {QAbstractSocket::NetworkError, CAsyncSocket::WSAENETUNREACH},
    {QAbstractSocket::HostNotFoundError, CAsyncSocket::WSAHOST_NOT_FOUND},
    {QAbstractSocket::RemoteHostClosedError, CAsyncSocket::WSAECONNRESET},
    {QAbstractSocket::SocketAccessError, CAsyncSocket::WSAEACCES},
    {QAbstractSocket::SocketResourceError, CAsyncSocket::WSAENOBUFS},
    {QAbstractSocket::AddressInUseError, CAsyncSocket::WSAEADDRINUSE},
    {QAbstractSocket::SocketAddressNotAvailableError, CAsyncSocket::WSAEADDRNOTAVAIL},
    {QAbstractSocket::UnsupportedSocketOperationError, CAsyncSocket::WSAEAFNOSUPPORT},
    {QAbstractSocket::UnfinishedSocketOperationError, CAsyncSocket::WSAEALREADY},
    {QAbstractSocket::OperationError, CAsyncSocket::WSAEINVAL},
};

}  // namespace

CAsyncSocket::CAsyncSocket() = default;

template <class F>
void CAsyncSocket::Notify(F&& notification) {
  ++m_nNotifyDepth;
  notification();
  --m_nNotifyDepth;
}

CAsyncSocket::~CAsyncSocket() { Close(); }

int CAsyncSocket::ToWsaError(QAbstractSocket::SocketError error) {
  for (const WsaMapping& mapping : kWsaMappings)
    if (mapping.qt == error) return mapping.wsa;
  return WSASYSCALLFAILURE;
}

void CAsyncSocket::Create() {
  Close();
  m_socket = std::make_unique<QTcpSocket>();
  // Only the address the user typed is ever dialled, never a proxy.
  m_socket->setProxy(QNetworkProxy::NoProxy);
  m_socket->setReadBufferSize(kReadBufferBytes);
  m_connectTimer = new QTimer(m_socket.get());
  m_connectTimer->setInterval(kConnectCheckPeriodMs);
  WireNotifications();
}

void CAsyncSocket::WireNotifications() {
  QTcpSocket* socket = m_socket.get();
  QObject::connect(m_connectTimer, &QTimer::timeout, socket, [this] { Notify([this] { CheckConnectTimeout(); }); });
  QObject::connect(socket, &QTcpSocket::connected, socket, [this] { Notify([this] { FinishConnect(0); }); });
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { Notify([this] { OnReceive(0); }); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { Notify([this] { NotePeerClosed(0); }); });
  QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
    Notify([this, error] {
      if (m_bConnecting)
        FinishConnect(ToWsaError(error));
      else if (error != QAbstractSocket::RemoteHostClosedError)
        NotePeerClosed(ToWsaError(error));
      // An orderly close by the peer is reported by disconnected().
    });
  });
}

namespace {
std::atomic<bool> g_loopbackOnly{false};
}

void CAsyncSocket::SetLoopbackOnly(bool on) { g_loopbackOnly = on; }

bool CAsyncSocket::Connect(const QString& host, uint16_t port) {
  if (!m_socket) return false;
  m_bConnecting = true;
  m_connectStartTick = Clock::Current().GetTickCount();
  m_connectTimer->start();
  if (g_loopbackOnly && !host.startsWith(QLatin1String("127."))) {
    // Test runs may only reach this machine: the address is reported unreachable, never dialled.
    std::fprintf(stderr, "refusing to connect to %s outside 127.0.0.0/8\n", host.toLocal8Bit().constData());
    QMetaObject::invokeMethod(
        m_socket.get(), [this] { FinishConnect(WSAENETUNREACH); }, Qt::QueuedConnection);
    return true;
  }
  m_socket->connectToHost(host, port);
  return true;
}

void CAsyncSocket::FinishConnect(int errorCode) {
  if (!m_bConnecting) return;
  m_bConnecting = false;
  m_connectTimer->stop();
  EndConnectWait();
  OnConnect(errorCode);
}

void CAsyncSocket::CheckConnectTimeout() {
  if (!m_bConnecting || Clock::Current().GetTickCount() - m_connectStartTick < kConnectTimeoutMs) return;
  m_bConnecting = false;  // the abort below must not report a second result
  m_connectTimer->stop();
  m_socket->abort();
  EndConnectWait();
  OnConnect(WSAETIMEDOUT);
}

bool CAsyncSocket::WaitForConnectResult(int timeoutMs) {
  if (!m_bConnecting) return true;
  QEventLoop loop;
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  m_connectWait = &loop;
  loop.exec();
  m_connectWait = nullptr;
  return !m_bConnecting;
}

void CAsyncSocket::EndConnectWait() {
  // The loop returns once the handlers now running (the result's own) are done.
  if (m_connectWait) m_connectWait->quit();
}

void CAsyncSocket::NotePeerClosed(int errorCode) {
  if (m_bPeerClosed) return;
  m_bPeerClosed = true;
  OnClose(errorCode);
}

void CAsyncSocket::Close() {
  m_bConnecting = false;
  EndConnectWait();
  m_bPeerClosed = false;
  m_bSendStalled = false;
  if (!m_socket) return;
  m_connectTimer->stop();
  m_connectTimer = nullptr;
  QTcpSocket* socket = m_socket.release();
  QObject::disconnect(socket, nullptr, nullptr, nullptr);
  EndSending(static_cast<int>(socket->socketDescriptor()));
  socket->abort();
  // Inside one of the socket's own signals the object must outlive the
  // signal: it goes at the next return to the event loop (its descriptor is
  // closed already).
  if (m_nNotifyDepth > 0)
    socket->deleteLater();
  else
    delete socket;
}

void CAsyncSocket::EndSending(int fd) {
  if (fd < 0) return;
  // Unread input makes the system reset the connection at close and drop
  // what it has not sent yet: read it away, then end our side in order, so
  // every byte handed over still reaches the printer.
  uint8_t scrap[4096];
  for (int round = 0; round < kCloseDrainRounds; ++round)
    if (::recv(fd, scrap, sizeof scrap, MSG_DONTWAIT) <= 0) break;
  ::shutdown(fd, SHUT_WR);
}

int CAsyncSocket::Receive(uint8_t* buffer, int maxLength) {
  if (!m_socket) return SOCKET_ERROR;
  if (maxLength > 0 && m_socket->bytesAvailable() > 0)
    return static_cast<int>(m_socket->read(reinterpret_cast<char*>(buffer), maxLength));
  return m_bPeerClosed ? 0 : SOCKET_ERROR;
}

int64_t CAsyncSocket::BytesAvailable() const { return m_socket ? m_socket->bytesAvailable() : 0; }

bool CAsyncSocket::IsConnected() const {
  return m_socket && !m_bPeerClosed && m_socket->state() == QAbstractSocket::ConnectedState;
}

int CAsyncSocket::Descriptor() const { return m_socket ? static_cast<int>(m_socket->socketDescriptor()) : -1; }

QString CAsyncSocket::ErrorString() const { return m_socket ? m_socket->errorString() : QString(); }

int CAsyncSocket::Send(const uint8_t* bytes, int length) {
  // A printer that stalled one send is not waited for again on every later one.
  if (!IsConnected() || m_bSendStalled) return SOCKET_ERROR;
  // Written on the descriptor itself, not through QTcpSocket's buffer, which
  // would only drain once the event loop runs again: a long job never
  // returns to it between its sends.
  const int fd = Descriptor();
  JobSendWait wait;
  int handed = 0;
  while (handed < length) {
    const ssize_t n = ::send(fd, bytes + handed, static_cast<size_t>(length - handed), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      handed += static_cast<int>(n);
      wait.Took();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const WriteWait result = WaitWritable(fd, kSendStallTimeoutMs, wait);
      if (result == WriteWait::Writable) continue;
      if (result == WriteWait::TimedOut) m_bSendStalled = true;  // the peer took nothing for the whole bound
    }
    break;
  }
  return handed > 0 || length <= 0 ? handed : SOCKET_ERROR;
}

CAsyncSocket::WriteWait CAsyncSocket::WaitWritable(int fd, int timeoutMs, JobSendWait& wait) const {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
  for (;;) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return WriteWait::TimedOut;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, wait.PollMs(left));
    if (ready < 0 && errno != EINTR) return WriteWait::TimedOut;
    // A job's turn may close the connection: the descriptor is not used once it is gone.
    if (!wait.KeepWaiting() || Descriptor() != fd) return WriteWait::Ended;
    if (ready > 0) return WriteWait::Writable;  // writable, or an error that the next send reports
  }
}

void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnClose(int) {}
