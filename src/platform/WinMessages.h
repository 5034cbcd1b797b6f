#pragma once
// Window message numbers' bases and the types of their parameters, kept with
// the values the framework's message tables use. The application's own
// messages live beside the code that posts them.
#include <cstdint>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
