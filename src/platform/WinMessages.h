#pragma once
// Window message numbers and the types of their parameters, kept with the
// values the program's message tables use.
#include <cstdint>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;
constexpr unsigned WM_COMM_READ = WM_USER + 1;
constexpr unsigned WM_PAGE2_DATA = WM_USER + 11;
constexpr unsigned WM_PAGE3_DATA = WM_USER + 12;
constexpr unsigned WM_PAGE7_DATA = WM_USER + 13;
constexpr unsigned WM_SOCKET_READ = WM_APP + 0x3F1;
// Our own: a reader thread reports that its device went away.
constexpr unsigned WM_LINK_LOST = WM_USER + 40;
// Our own: the USB reader reports a failed read (cable pulled); wParam is the link's generation.
constexpr unsigned WM_USB_LOST = WM_USER + 41;

constexpr unsigned SC_ABOUTBOX = 0x0010;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
