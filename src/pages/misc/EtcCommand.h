#pragma once
// Pure builders for the miscellaneous page: the device-address and serial-ID
// requests, the CODE128 barcode print, print speed and the cash-drawer pulse.
#include <QByteArray>
#include <cstdint>
#include <vector>

using ByteBlock = std::vector<uint8_t>;

class EtcCommand {
 public:
  // Longest barcode text: the count byte of the barcode command is one byte.
  static constexpr int kBarcodeTextMax = 255;

  // ESC "~" "3": asks for the device (Bluetooth) address.
  static ByteBlock BdaRequest() { return {0x1B, 0x7E, 0x33}; }
  // ESC EOT STX: asks for the serial ID.
  static ByteBlock SerialIdRequest() { return {0x1B, 0x04, 0x02}; }
  // GS "~" s, s being the low 8 bits of speed.
  static ByteBlock PrintSpeed(int32_t speed) { return {0x1D, 0x7E, static_cast<uint8_t>(speed & 0xFF)}; }
  // ESC "p", pin 0, 80 on, 80 off.
  static ByteBlock CashDrawer() { return {0x1B, 0x70, 0x00, 0x50, 0x50}; }
  // Every send of a CODE128 barcode print of text (bytes as the printer gets
  // them), in order: initialise, module width 2, height 68 dots, readable text
  // above, GS k 73 n with n the byte length of the text sent, the text (cut to
  // the last whole character within kBarcodeTextMax bytes; an empty text is still one, empty, send), three
  // single line feeds.
  static std::vector<ByteBlock> Barcode(const QByteArray& text);
  // Bytes of the longest run of whole CP949 characters at the start of the
  // text that fits in maxBytes: a cut never splits a double-byte character.
  static int WholeCharacters(const QByteArray& cp949, int maxBytes);
};
