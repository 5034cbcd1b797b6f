#pragma once
// Messages the links post to the window that owns them.
#include "platform/WinMessages.h"

// Bytes are waiting in the receive queue.
constexpr unsigned WM_COMM_READ = WM_USER + 1;
// The TCP/IP socket has bytes to read (or the peer closed).
constexpr unsigned WM_SOCKET_READ = WM_APP + 0x3F1;
// Our own: a serial reader reports that its device went away; wParam is the link's generation.
constexpr unsigned WM_LINK_LOST = WM_USER + 40;
// Our own: the USB reader reports a failed read (cable pulled); wParam is the link's generation.
constexpr unsigned WM_USB_LOST = WM_USER + 41;
