#pragma once
// The Vietnam info form of the print page: a sample electricity-bill notice in Vietnamese,
// UTF-8 with precomposed letters, centred title lines and emphasised lines, as one block.
#include "printer-bytes/ByteBlock.h"
#include "send/SendScript.h"

class VietnamInfoForm {
 public:
  // The whole block: 643 bytes with the sample values below.
  static ByteBlock Block();
  // One send of the block; no pause, no cut.
  static SendScript Script();
};
