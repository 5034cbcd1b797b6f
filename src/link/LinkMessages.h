#pragma once
// Messages the owner of the links (the main dialog) posts to itself when a
// link reports through ILinkEvents.
#include "platform/WinMessages.h"

// Bytes are waiting in the receive queue.
constexpr unsigned WM_COMM_READ = WM_USER + 1;
// The TCP/IP socket has bytes to read (or the peer closed).
constexpr unsigned WM_SOCKET_READ = WM_APP + 0x3F1;
// Our own: a link found its device gone; lParam is the ILink* to call HandleLoss on.
constexpr unsigned WM_LINK_LOST = WM_USER + 40;
