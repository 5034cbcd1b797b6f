#pragma once
// The framework's asynchronous TCP socket, built on a QTcpSocket that lives on
// the UI thread. Calls (Create, Connect, Receive, Send, Close) return at once
// or within a stated bound; what happens on the connection later (connect
// result, data to read, connection closed by the peer) arrives as virtual
// notifications, run on the UI thread from its event loop. Errors are given
// as Windows Sockets codes, mapped from Qt's socket errors in ToWsaError.
//
// Concurrency: UI thread only. A notification may call any member, Close and
// Create included.
#include <QAbstractSocket>
#include <QString>
#include <cstdint>
#include <memory>

class JobSendWait;
class QEventLoop;
class QTcpSocket;
class QTimer;

class CAsyncSocket {
 public:
  static constexpr int SOCKET_ERROR = -1;
  // Windows Sockets error codes that this layer reports.
  static constexpr int WSAEACCES = 10013;
  static constexpr int WSAEINVAL = 10022;
  static constexpr int WSAEALREADY = 10037;
  static constexpr int WSAEAFNOSUPPORT = 10047;
  static constexpr int WSAEADDRINUSE = 10048;
  static constexpr int WSAEADDRNOTAVAIL = 10049;
  static constexpr int WSAENETUNREACH = 10051;
  static constexpr int WSAECONNRESET = 10054;
  static constexpr int WSAENOBUFS = 10055;
  static constexpr int WSAETIMEDOUT = 10060;
  static constexpr int WSAECONNREFUSED = 10061;
  static constexpr int WSASYSCALLFAILURE = 10107;
  static constexpr int WSAHOST_NOT_FOUND = 11001;

  // A connect that gets no answer within this time is abandoned and reported
  // as WSAETIMEDOUT. Measured on the program's clock, checked every
  // kConnectCheckPeriodMs of real time.
  static constexpr uint32_t kConnectTimeoutMs = 5000;
  static constexpr int kConnectCheckPeriodMs = 50;
  // Send gives up when the peer takes no byte at all for this long.
  static constexpr int kSendStallTimeoutMs = 5000;
  // Qt reads ahead of the program at most this much: the rest stays with the
  // system, so a printer that sends faster than we read is held back.
  static constexpr int kReadBufferBytes = 1024;

  CAsyncSocket();
  virtual ~CAsyncSocket();
  CAsyncSocket(const CAsyncSocket&) = delete;
  CAsyncSocket& operator=(const CAsyncSocket&) = delete;

  // Makes a fresh, unconnected stream socket; a previous one is closed first
  // (no notification from it follows).
  void Create();
  // Starts connecting to host (an IPv4 address in dotted text) and port, never
  // through a proxy, and returns at once. OnConnect reports the result once:
  // 0 when connected, else a Windows Sockets code (WSAETIMEDOUT after
  // kConnectTimeoutMs without an answer). False when Create was not called.
  bool Connect(const QString& host, uint16_t port);
  // When on (test runs), Connect never dials anything outside 127.0.0.0/8:
  // such a connect fails at once with WSAENETUNREACH.
  static void SetLoopbackOnly(bool on);
  // Ends the connection at once: unread input is discarded, our side is shut
  // down in order (bytes already handed over still reach the peer), and no
  // notification follows.
  void Close();

  // Reads up to maxLength bytes already received, oldest first. Returns the
  // count read (> 0); 0 when the peer has closed the connection and nothing is
  // left; SOCKET_ERROR when nothing has arrived yet or there is no connection.
  int Receive(uint8_t* buffer, int maxLength);
  // Bytes received and not read yet (they stay until Receive or Close).
  int64_t BytesAvailable() const;
  // Hands all length bytes to the operating system on the connected socket,
  // so they go out now, without a return to the event loop. While the system's
  // send buffer is full it waits; it gives up when the peer takes nothing for
  // kSendStallTimeoutMs, and from then on every send fails at once until the
  // next Create or Close. While a job runs the wait turns the job's event
  // loop (JobSendWait); it also ends when the connection is closed meanwhile,
  // or when the job was cancelled and the peer has stopped taking data.
  // Returns the count handed over; SOCKET_ERROR when none could be (not
  // connected, connection failed, or stalled).
  int Send(const uint8_t* bytes, int length);

  bool IsConnected() const;
  // True while a connect is under way (until OnConnect has reported its result).
  bool IsConnecting() const { return m_bConnecting; }
  // Waits until the connect under way has reported its result (or Close
  // ended it), at most timeoutMs of real time. The wait runs the UI thread's
  // event loop, sleeping until something happens: windows keep painting,
  // timers and posted messages are handled, and no CPU is spent meanwhile.
  // Returns at once when no connect is under way. True when the result is
  // known. The socket must outlive the wait.
  bool WaitForConnectResult(int timeoutMs);
  // True from the moment the peer closed or reset the connection until the
  // next Create or Close; unread bytes stay readable meanwhile.
  bool PeerClosed() const { return m_bPeerClosed; }
  // The operating system's descriptor of the connection, -1 without one.
  int Descriptor() const;
  // Qt's description of the last error (the system's own words), for tooltips.
  QString ErrorString() const;

  // The one mapping of Qt's socket errors onto Windows Sockets codes; errors
  // without a counterpart give WSASYSCALLFAILURE.
  static int ToWsaError(QAbstractSocket::SocketError error);

  // Notifications, on the UI thread. The defaults do nothing.
  // The connect result: 0 or a Windows Sockets code.
  virtual void OnConnect(int errorCode);
  // New bytes can be read.
  virtual void OnReceive(int errorCode);
  // The peer closed (0) or reset (a Windows Sockets code) the connection.
  virtual void OnClose(int errorCode);

 private:
  void WireNotifications();
  // Runs a notification, marking that the socket's own signal is on the stack.
  template <class F>
  void Notify(F&& notification);
  void FinishConnect(int errorCode);
  void CheckConnectTimeout();
  void NotePeerClosed(int errorCode);
  void EndConnectWait();
  enum class WriteWait { Writable, TimedOut, Ended };
  // Waits until fd can take more, at most timeoutMs: Ended when the job's
  // wait ended it or the connection was closed during one of its turns.
  WriteWait WaitWritable(int fd, int timeoutMs, JobSendWait& wait) const;
  void EndSending(int fd);
  static constexpr int kCloseDrainRounds = 64;  // at most 256 KiB of unread input read away at Close

  std::unique_ptr<QTcpSocket> m_socket;
  QTimer* m_connectTimer = nullptr;  // child of m_socket; runs while a connect is pending
  uint32_t m_connectStartTick = 0;
  bool m_bConnecting = false;
  bool m_bPeerClosed = false;
  bool m_bSendStalled = false;          // a send gave up: later sends fail at once until Close/Create
  QEventLoop* m_connectWait = nullptr;  // the loop of WaitForConnectResult while it runs
  int m_nNotifyDepth = 0;               // > 0 while a notification runs
};
