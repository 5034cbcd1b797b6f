/*
 * Builds one fixed test-print script. It starts with page-mode copies of a Latin, digit and rule
 * text. It then selects code table 255 and adds the double-byte rows, seven captioned GS1 DataBar
 * symbols and a MaxiCode symbol. Each piece is one Send, and the printer receives them in the
 * order they are added.
 */
#include "pages/print/CarrierBarcodeForm.h"

#include <string>
#include <string_view>

#include "pages/print/DoubleByteRows.h"

namespace {

using namespace std::string_view_literals;

// The Latin, digit and rule lines of the 32-characters-per-line test text.
constexpr std::string_view kPageText =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\r\n"
    "12345678901234567890123456789012\r\n"
    "================================\r\n"sv;
// The repeat line is followed by a move to x 400, y 120, where the copy number is printed.
constexpr std::string_view kRepeatLine = "Repeat===============>>"sv;
constexpr std::string_view kLineEnd = "\r\n"sv;
constexpr std::string_view kTwoLineEnds = "\r\n\r\n"sv;

// One GS1 DataBar symbol: GS 1, type, parameter, the data, 00; with its caption lines.
struct DataBar {
  uint8_t type;
  uint8_t parameter;
  std::string_view data;
  std::string_view readable;
};
constexpr std::string_view kItemNumber = "0001234567890"sv;
constexpr std::string_view kElementStrings = "[01]90012345678908[3103]012233"sv;
constexpr std::string_view kElementStringsWithDate = "[01]90012345678908[3103]012233[15]991231"sv;
constexpr DataBar kDataBars[] = {
    {0, 0x02, kItemNumber, "Input data : 0001234567890\r\n"sv},
    {1, 0x02, kItemNumber, "Input data : 0001234567890\r\n\r\n"sv},
    {2, 0x02, kItemNumber, "Input data : 0001234567890\r\n\r\n"sv},
    {3, 0x02, kItemNumber, "Input data : 0001234567890\r\n\r\n"sv},
    {4, 0x02, kItemNumber, "Input data : 0001234567890\r\n\r\n"sv},
    {5, 0x02, kElementStrings, "Input data : [01]90012345678908[3103]012233\r\n\r\n"sv},
    {6, 0x04, kElementStringsWithDate, "Input data : [01]90012345678908[3103]012233[15]991231\r\n\r\n"sv},
};

// MaxiCode: GS Z 5 selects it; ESC Z 04 "M" 03, the data length (16-bit little-endian), the data.
constexpr std::string_view kMaxiCodeData = "CARRIER-HOST01"sv;  // a host name, upper-case printable

ByteBlock Bytes(std::string_view text) { return ByteBlock(text.begin(), text.end()); }

void SendText(SendScript& script, std::string_view text) { script.Send(Bytes(text)); }

void AddPageCopies(SendScript& script) {
  script.Send({0x1B, 0x40});
  SendText(script, kLineEnd);
  script.Send({0x1B, 0x4C});
  script.Send({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x03, 0x78, 0x00});  // 832 x 120 dots
  for (int copy = 1; copy <= CarrierBarcodeForm::kCopies; ++copy) {
    script.Send({0x18});
    SendText(script, kPageText);
    SendText(script, kRepeatLine);
    script.Send({0x1B, 0x4F, 0x90, 0x01, 0x78, 0x00});  // x 400, y 120
    // The copy number counts from 1, so the first page shows "1" at that spot.
    SendText(script, std::to_string(copy) + "\r\n");
    script.Send({0x1B, 0x0C});
  }
  // ESC S leaves page mode, which ESC L entered above, so the DataBar and MaxiCode parts print in
  // standard mode.
  script.Send({0x1B, 0x53});
}

void AddDataBars(SendScript& script) {
  script.Send({0x1D, 0x68, 0x50});
  SendText(script, kLineEnd);
  for (const DataBar& bar : kDataBars) {
    SendText(script, "GS1 Databar Type : " + std::to_string(bar.type) + "\r\n");
    SendText(script, bar.readable);
    // For type 0 this gives 1D 31 00 02, the 13 digits of kItemNumber and a closing 00, 18 bytes
    // in all.
    ByteBlock command{0x1D, 0x31, bar.type, bar.parameter};
    command.insert(command.end(), bar.data.begin(), bar.data.end());
    command.push_back(0x00);
    script.Send(command);
    script.Send({0x0C});
    SendText(script, kTwoLineEnds);
  }
}

void AddMaxiCode(SendScript& script) {
  SendText(script, "MAXICODE\r\n"sv);
  script.Send({0x1D, 0x5A, 0x05});
  // The 14-byte host name is sent as the length bytes 0E 00, low byte first, ahead of the data.
  const auto length = static_cast<uint16_t>(kMaxiCodeData.size());
  ByteBlock command{
      0x1B, 0x5A, 0x04, 0x4D, 0x03, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
  command.insert(command.end(), kMaxiCodeData.begin(), kMaxiCodeData.end());
  script.Send(command);
  script.Send({0x0C});
  SendText(script, kTwoLineEnds);
}

}  // namespace

SendScript CarrierBarcodeForm::Script() {
  SendScript script;
  AddPageCopies(script);
  SendText(script, kLineEnd);
  // ESC t 255 picks code table 255, the double-byte entry in the font table list, before the
  // double-byte rows are appended.
  script.Send({0x1B, 0x74, 0xFF});
  script.Append(DoubleByteRows::Script(kLeadBytes));
  AddDataBars(script);
  AddMaxiCode(script);
  return script;
}
