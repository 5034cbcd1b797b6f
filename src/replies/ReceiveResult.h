#pragma once
// What one call of the receive parser gives the dialog to show and deliver.
#include <QString>
#include <optional>
#include <vector>

#include "replies/PagePost.h"

struct ReceiveResult {
  // 1 after a batch; -1 when the queue was empty (then only recvCount is set).
  int status = -1;
  // The count the dialog shows: the batch length, or the USB running total
  // while the USB reader runs.
  int32_t recvCount = 0;
  // Text to insert into the hidden dump edit, its closing CR LF included.
  QString dump;
  // The line for the receive list ("Rev %2d : %s").
  QString line;
  // The last byte of the batch in bits ("0100 0011") and in hex ("0x43").
  QString binary;
  QString hex;
  // The receive banner.
  QString msg;
  // Messages for the pages, in the order they are to be posted.
  std::vector<PagePost> posts;
  // Set when the batch was a device-address or serial-ID reply: the text for
  // the miscellaneous page (at most 12 bytes of the reply, decoded from CP949).
  std::optional<QString> bda;
  std::optional<QString> serialId;
};
