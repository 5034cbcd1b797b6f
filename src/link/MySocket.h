#pragma once
// The TCP/IP link's socket: the asynchronous socket with the program's own
// handling of its notifications. Data to read is announced to the dialog
// (SocketReadable, which posts WM_SOCKET_READ; the link then reads it into the
// receive queue); a close by the printer is announced the same way, after any
// data still to read. A connect result records its error text and goes to the
// connect handler. UI thread only; no thread of its own.
#include <functional>

#include "platform/AsyncSocket.h"

class ILinkEvents;

class CMySocket : public CAsyncSocket {
 public:
  static constexpr int kLastErrorChars = 256;

  // Tells m_pDlg that the socket can be read (SocketReadable).
  void OnReceive(int errorCode) override;
  // Records the error text (non-zero code) in m_szLastError, then tells the
  // connect handler.
  void OnConnect(int errorCode) override;
  // Tells m_pDlg as OnReceive does, so that what is left is read and the
  // connection then found closed (PeerClosed).
  void OnClose(int errorCode) override;

  // The connect error text for a Windows Sockets code, ending in CR LF for the
  // codes the table knows ("OnConnect error: %d" for the others).
  static QString ConnectErrorText(int errorCode);

  // Where notifications go (the main dialog); none until the first connect.
  ILinkEvents* m_pDlg = nullptr;
  // Text of the last connect error, NUL-terminated, cut to fit.
  char m_szLastError[kLastErrorChars] = {};
  // Called with every connect result (0 when connected).
  std::function<void(int errorCode)> m_onConnectResult;
};
