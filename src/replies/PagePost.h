#pragma once
// One message the receive parser asks the dialog to post to a page, with its
// own copy of the bytes it carries (a batch, or one card frame).
#include "printer-bytes/ByteBlock.h"
#include "replies/PageMessages.h"

struct PagePost {
  int page;  // page number, 1..9
  unsigned message;
  ByteBlock bytes;
  bool operator==(const PagePost&) const = default;
};
