#pragma once
// The TCP/IP link: one asynchronous socket to a network printer, with no
// thread of its own. Open starts the connect and returns at once; the result
// arrives later as a status text. Received bytes are announced through
// ILinkEvents::SocketReadable; each OnSocketReceive round then moves what the
// receive queue can take into it and reports BytesQueued. A connection the
// printer closes is reported as LinkLost after its last bytes.
//
// Threads: UI thread only, every member.
#include <QString>
#include <atomic>
#include <cstdint>

#include "link/CommQueue.h"
#include "link/Link.h"
#include "link/MySocket.h"

class ILinkEvents;

class TcpLink : public ILink {
 public:
  // The pause after a send: 1 ms per this many bytes (none below it).
  static constexpr int kBytesPerPauseMs = 12;
  // What one read round takes from the socket at most.
  static constexpr int kReadMaxBytes = CCommQueue::kCapacity;

  TcpLink(CCommQueue& queue, ILinkEvents& events);
  ~TcpLink() override;

  // The printer's address (dotted IPv4 text) and port for the next Open.
  void SetPeer(const QString& host, uint16_t port);
  // Replaces any previous connection with a new socket and starts connecting;
  // returns 1 at once. The status line changes when the result is known:
  // "TCP/IP connection success", or the connect error's text with the
  // system's words as tooltip (then LinkDown is reported).
  int Open() override;
  // Ends the connection at once (bytes already sent still reach the printer).
  void Close() override;
  // Sends all bytes (CAsyncSocket::Send's bound), then pauses length /
  // kBytesPerPauseMs ms (a job's pause: see CJob::Pause). The count sent, or -1.
  int Write(const uint8_t* bytes, int length) override;
  bool IsOpen() const override { return m_Socket.IsConnected(); }
  // Closes the link and sets "Disconnection" when the printer's close is still current.
  void HandleLoss() override;

  // One read round (the handler of WM_SOCKET_READ): moves what the queue has
  // room for (at most kReadMaxBytes) from the socket into the queue and
  // reports BytesQueued; announces another round while bytes remain; after
  // the last byte of a connection closed by the printer, reports LinkLost.
  void OnSocketReceive();

  bool IsConnecting() const { return m_Socket.IsConnecting(); }
  // Waits in the event loop, at most timeoutMs, until the connect started
  // by Open has its result (see CAsyncSocket::WaitForConnectResult).
  bool WaitForConnectResult(int timeoutMs) { return m_Socket.WaitForConnectResult(timeoutMs); }
  const CMySocket& Socket() const { return m_Socket; }

 private:
  void OnConnectResult(int errorCode);

  CCommQueue& m_queue;
  ILinkEvents& m_events;
  QString m_host;
  uint16_t m_port = 0;
  CMySocket m_Socket;
  bool m_lossReported = false;  // set by a read round that found the printer gone, taken by HandleLoss
};
