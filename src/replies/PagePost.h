#pragma once
// One message the receive parser asks the dialog to post to a page.
#include "platform/WinMessages.h"

struct PagePost {
  int page;  // page number, 1..9
  unsigned message;
  WPARAM wParam;  // batch or frame length
  LPARAM lParam;  // address of the parser's receive buffer
  bool operator==(const PagePost&) const = default;
};
