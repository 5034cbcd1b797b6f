#include "pages/misc/EtcCommand.h"

#include <algorithm>

std::vector<ByteBlock> EtcCommand::Barcode(const QByteArray& text) {
  // The count must match the bytes that follow, or the printer would take the
  // line feeds as barcode data (or wait for more).
  const int length = std::min(static_cast<int>(text.size()), kBarcodeTextMax);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.constData());
  return {
      {0x1B, 0x40},
      {0x1D, 0x77, 0x02},
      {0x1D, 0x68, 0x44},
      {0x1D, 0x48, 0x01},
      {0x1D, 0x6B, 0x49, static_cast<uint8_t>(length)},
      ByteBlock(bytes, bytes + length),
      {0x0A},
      {0x0A},
      {0x0A},
  };
}
