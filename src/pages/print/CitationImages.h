#pragma once
// The two pictures the traffic citation form sends inline, drawn by code: a handwritten
// signature (160 x 80 dots, 72 dpi) and a square seal with a border and four Hangul
// syllables (80 x 80 dots, 96 dpi).
#include <cstddef>

#include "pages/print/MonoBitmap.h"
#include "printer-bytes/ByteBlock.h"

class CitationImages {
 public:
  // The signature is placed at x 424 on a 576-dot line, so its last columns fall past the
  // line's end; the pen stays left of them and they stay blank.
  static constexpr int kSignatureInkWidth = 152;

  static MonoBitmap SignaturePicture();
  static MonoBitmap SealPicture();
  // The pictures as complete PCX files.
  static ByteBlock SignatureFile();
  static ByteBlock SealFile();
};
