/*
 * Turns a SymbolRequest into an ink Image through zint. The symbology is mapped to a zint type,
 * and sizes are converted from printer dots to zint's scale and height units. The RGB bitmap zint
 * buffers is then read back as one ink byte per pixel. A refused encode returns an empty image and
 * zint's message in `error`.
 */
#include "Symbols.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vp::render {

namespace {

// EAN-13 and EAN-8 share zint's EANX type, and truncated DataBar is sent as the omnidirectional
// type.
int ZintSymbology(Symbology s) {
  switch (s) {
    case Symbology::kUpcA: return BARCODE_UPCA;
    case Symbology::kUpcE: return BARCODE_UPCE;
    case Symbology::kEan13:
    case Symbology::kEan8: return BARCODE_EANX;
    case Symbology::kCode39: return BARCODE_CODE39;
    case Symbology::kItf: return BARCODE_C25INTER;
    case Symbology::kCodabar: return BARCODE_CODABAR;
    case Symbology::kCode93: return BARCODE_CODE93;
    case Symbology::kCode128: return BARCODE_CODE128;
    case Symbology::kGs1_128: return BARCODE_GS1_128;
    case Symbology::kDataBarOmni: return BARCODE_DBAR_OMN;
    case Symbology::kDataBarTruncated: return BARCODE_DBAR_OMN;
    case Symbology::kDataBarLimited: return BARCODE_DBAR_LTD;
    case Symbology::kDataBarExpanded: return BARCODE_DBAR_EXP;
    case Symbology::kDataBarStacked: return BARCODE_DBAR_STK;
    case Symbology::kDataBarStackedOmni: return BARCODE_DBAR_OMNSTK;
    case Symbology::kDataBarExpandedStacked: return BARCODE_DBAR_EXPSTK;
    case Symbology::kMaxiCode: return BARCODE_MAXICODE;
    case Symbology::kQrCode: return BARCODE_QRCODE;
    case Symbology::kPdf417: return BARCODE_PDF417;
  }
  // Reached only for a value outside the enum, which falls back to Code 128.
  return BARCODE_CODE128;
}

// Only these types take a bar height from the request; stacked DataBar, MaxiCode, QR and PDF417
// keep zint's own height.
bool IsLinear(Symbology s) {
  return s != Symbology::kMaxiCode && s != Symbology::kQrCode && s != Symbology::kPdf417 &&
         s != Symbology::kDataBarStacked && s != Symbology::kDataBarStackedOmni &&
         s != Symbology::kDataBarExpandedStacked;
}

}  // namespace

Image DrawSymbol(const SymbolRequest& request, std::string& error) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  zint_symbol* z = symbol.get();
  z->symbology = ZintSymbology(request.symbology);
  z->show_hrt = 0;
  z->whitespace_width = 0;
  z->border_width = 0;
  // zint draws one module as two dots at scale 1.
  z->scale = static_cast<float>(std::max(1, request.module_dots)) / 2.0f;
  if (request.height_dots > 0 && IsLinear(request.symbology)) {
    // The height is given in modules, so 100 dots at 2-dot modules gives 50.
    z->height = static_cast<float>(request.height_dots) / std::max(1, request.module_dots);
  }
  // The QR level is clamped to 1..4, whatever the request holds.
  if (request.symbology == Symbology::kQrCode) z->option_1 = std::clamp(request.qr_level, 1, 4);
  if (request.symbology == Symbology::kPdf417) {
    z->option_1 = request.pdf_level;
    z->option_2 = request.pdf_columns;
  }
  std::string data = request.data;
  if (request.symbology == Symbology::kGs1_128 || request.symbology == Symbology::kDataBarExpanded ||
      request.symbology == Symbology::kDataBarExpandedStacked) {
    // In this mode zint reads the data as GS1 element strings.
    z->input_mode = GS1_MODE;
  }
  const int rc = ZBarcode_Encode_and_Buffer(z, reinterpret_cast<const unsigned char*>(data.data()),
                                            static_cast<int>(data.size()), 0);
  // Warnings below ZINT_ERROR still yield a bitmap.
  if (rc >= ZINT_ERROR) {
    error = z->errtxt;
    return {};
  }
  Image out(z->bitmap_width, z->bitmap_height);
  for (int y = 0; y < z->bitmap_height; ++y) {
    for (int x = 0; x < z->bitmap_width; ++x) {
      // The bitmap holds three bytes per pixel, row by row.
      const unsigned char* rgb = z->bitmap + (static_cast<std::size_t>(y) * z->bitmap_width + x) * 3;
      // This averages the channels and inverts them, so white 255 becomes ink 0 and black becomes
      // ink 255.
      out.ink[static_cast<std::size_t>(y) * out.width + x] = static_cast<uint8_t>(255 - (rgb[0] + rgb[1] + rgb[2]) / 3);
    }
  }
  return out;
}

}  // namespace vp::render
