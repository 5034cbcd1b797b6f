#pragma once
// Barcodes and two-dimensional symbols drawn by the zint library (Debian libzint-dev), as
// bare bars or modules: the printer adds its own human-readable text.

#include <string>

#include "vp/Image.h"

namespace vp::render {

enum class Symbology {
  kUpcA,
  kUpcE,
  kEan13,
  kEan8,
  kCode39,
  kItf,
  kCodabar,
  kCode93,
  kCode128,
  kGs1_128,
  kDataBarOmni,
  kDataBarTruncated,
  kDataBarLimited,
  kDataBarExpanded,
  kDataBarStacked,
  kDataBarStackedOmni,
  kDataBarExpandedStacked,
  kMaxiCode,
  kQrCode,
  kPdf417,
};

struct SymbolRequest {
  Symbology symbology = Symbology::kCode128;
  std::string data;
  int module_dots = 2;  // width of the narrowest bar or of one module
  int height_dots = 0;  // bar height of linear codes (0: the symbol's own)
  int qr_level = 1;     // QR error correction 1 (L) .. 4 (H)
  int pdf_columns = 0;  // 0: automatic
  int pdf_level = -1;   // PDF417 error correction level 0 .. 8, -1 automatic
};

// The symbol as ink, or an empty picture with `error` set when zint refuses the data.
Image DrawSymbol(const SymbolRequest& request, std::string& error);

}  // namespace vp::render
