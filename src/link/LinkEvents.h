#pragma once
// What the links report to their owner (the main dialog). Links never touch a
// widget: the owner turns these calls into posted messages and status texts.
#include <QString>

class ILink;

class ILinkEvents {
 public:
  virtual ~ILinkEvents() = default;

  // Any thread (reader threads; the UI thread for TCP/IP). Bytes were added to
  // the receive queue, or a read round ended: the owner has the queue drained
  // later on the UI thread (WM_COMM_READ), never inside this call.
  virtual void BytesQueued() = 0;
  // Any thread. The link found its device gone (adapter or cable pulled, the
  // printer closed the connection). The owner calls link.HandleLoss() later,
  // on the UI thread.
  virtual void LinkLost(ILink& link) = 0;
  // UI thread. The link is no longer in use without a Close from the owner:
  // its connect failed, or it closed itself after a loss.
  virtual void LinkDown(ILink& link) = 0;
  // UI thread. New text for the status line, and the tooltip beside it (the
  // system's own words, or empty).
  virtual void StatusChanged(const QString& text, const QString& tooltip) = 0;
  // UI thread. The TCP/IP socket has bytes to read or was closed by the
  // printer: the owner runs TcpLink::OnSocketReceive from a posted message
  // (WM_SOCKET_READ), so that each read round follows the previous one's batch.
  virtual void SocketReadable() = 0;
};
