#pragma once
// Messages the receive parser posts to pages. wParam is the byte count; lParam
// is the address of the message's own copy of the bytes, valid while the
// page's handler runs.
#include "platform/WinMessages.h"

constexpr unsigned WM_PAGE2_DATA = WM_USER + 11;
constexpr unsigned WM_PAGE3_DATA = WM_USER + 12;
constexpr unsigned WM_PAGE7_DATA = WM_USER + 13;
