#include "pages/misc/EtcCommand.h"

int EtcCommand::WholeCharacters(const QByteArray& cp949, int maxBytes) {
  // A CP949 lead byte (81..FE) and the byte after it are one character; a
  // lead byte at the very end (a received text cut short) stands alone.
  const int size = static_cast<int>(cp949.size());
  int end = 0;
  while (end < size) {
    const auto byte = static_cast<uint8_t>(cp949[end]);
    const int width = byte >= 0x81 && byte <= 0xFE && end + 1 < size ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return end;
}

std::vector<ByteBlock> EtcCommand::Barcode(const QByteArray& text) {
  // The count must match the bytes that follow, or the printer would take the
  // line feeds as barcode data (or wait for more).
  const int length = WholeCharacters(text, kBarcodeTextMax);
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
