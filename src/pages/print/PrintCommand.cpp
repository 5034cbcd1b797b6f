/*
 * Pure builders of printer byte sequences for the print page's jobs; only PrintLogos sends
 * anything, by running its script through a send path. The page, text and Korean scripts share
 * AppendCopy for each numbered copy. Protocol first checks that the text fits one frame, and on
 * failure returns the refusal with an empty script. Cut gives bytes alone, so the caller decides
 * when to send them and keeps the count of alternating cuts.
 */
#include "pages/print/PrintCommand.h"

#include <cstring>
#include <string>

#include "pages/print/DoubleByteRows.h"
#include "send/ProtocolFrame.h"
#include "send/SendPath.h"

const char* const PrintCommand::kTooMuchData =
    "한번에 보낼수 있는 데이터량을 초과했습니다. 반복횟수를 다시지정해 주세요!";

namespace {

// Indexed by the repeat combo's selection; the order matches that combo's items.
constexpr int kRepeatCounts[] = {1, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100};
// Pairs of first and last Shift-JIS lead bytes, one pair per range, handed to
// DoubleByteRows::Script.
constexpr uint8_t kJisLeadBytes[] = {0x81, 0x9F, 0xE0, 0xFC};
// The framed text travels on this channel of the printer's transport.
constexpr char kProtocolChannel = '1';

// Copies the bytes up to, but not including, the terminating NUL.
ByteBlock Ascii(const char* text) { return ByteBlock(text, text + std::strlen(text)); }

// One copy: the text, its "Repeat" line and the copy number on a line of its
// own; in page mode a print position command places the number.
void AppendCopy(SendScript& script, const ByteBlock& text, int number, const ByteBlock& numberPosition = {}) {
  script.Send(text);
  script.Send(Ascii("Repeat==========>>"));
  if (!numberPosition.empty()) script.Send(numberPosition);
  // Copy 3, for example, ends with the bytes "3\r\n".
  script.Send(Ascii((std::to_string(number) + "\r\n").c_str()));
}

}  // namespace

int PrintCommand::RepeatCount(int repeatIndex, int current) {
  const int count = static_cast<int>(std::size(kRepeatCounts));
  // For example, index 3 gives 10 copies. Index -1 (no selection) or any index from 11 up keeps
  // `current` unchanged.
  return repeatIndex >= 0 && repeatIndex < count ? kRepeatCounts[repeatIndex] : current;
}

SendScript PrintCommand::PageMode(const ByteBlock& text, int copies) {
  SendScript script;
  script.Send({0x1B, 0x40});
  script.Send({0x1B, 0x4C});
  // Width and height are little-endian words: 40 03 is 0x0340 = 832, and 96 00 is 0x0096 = 150.
  script.Send({0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, 0x40, 0x03, 0x96, 0x00});  // area 832 x 150 dots
  for (int copy = 1; copy <= copies; ++copy) {
    script.Send({0x18});
    // 90 01 is 0x0190 = 400, and 96 00 is 150.
    AppendCopy(script, text, copy, {0x1B, 0x4F, 0x90, 0x01, 0x96, 0x00});  // number at x 400, y 150 dots
    script.Send({0x1B, 0x0C});
  }
  // Standard mode is set only once, after the last copy's page.
  script.Send({0x1B, 0x53});
  return script;
}

SendScript PrintCommand::TextMode(const ByteBlock& text, int copies) {
  SendScript script;
  script.Send({0x1B, 0x40});
  script.Send({0x1D, 0x50, 0xB4, 0xB4});
  // Standard mode comes before the copies here, unlike PageMode.
  script.Send({0x1B, 0x53});
  for (int copy = 1; copy <= copies; ++copy) AppendCopy(script, text, copy);
  return script;
}

ProtocolJob PrintCommand::Protocol(const ByteBlock& text, int copies) {
  if (!ProtocolFrame::Fits(text)) return {QString::fromUtf8(kTooMuchData), {}};
  const std::vector<ByteBlock> pieces = ProtocolFrame::Pieces(kProtocolChannel, text);
  ProtocolJob job;
  // The pieces are built once and resent for each copy. Three copies of a text that splits into n
  // pieces make 3n sends and three pauses.
  for (int copy = 1; copy <= copies; ++copy) {
    for (const ByteBlock& piece : pieces) job.script.Send(piece);
    job.script.Pause(kProtocolPauseMs);
  }
  return job;
}

ByteBlock PrintCommand::Cut(CutChoice choice, int alternateCutCount) {
  const ByteBlock full = {0x1D, 0x56, 0x00};
  const ByteBlock partial = {0x1D, 0x56, 0x01};
  switch (choice) {
    case CutChoice::None:
      return {};
    case CutChoice::Full:
      return full;
    case CutChoice::Partial:
      return partial;
    case CutChoice::Alternate:
      // Counts 0, 1, 2, 3 give partial, full, partial, full.
      return alternateCutCount % 2 == 0 ? partial : full;
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

SendScript PrintCommand::ZeltJisFontTest() {
  SendScript script;
  script.Send(Ascii("\r\n"));
  script.Send(Ascii("<< ZELT JIS font print test >>\r\n"));
  // Selects code table 255 before the double-byte rows are sent.
  script.Send({0x1B, 0x74, 0xFF});
  script.Append(DoubleByteRows::Script(kJisLeadBytes));
  return script;
}

SendScript PrintCommand::KoreanPrintModes(const ByteBlock& text) {
  SendScript script;
  // Each mode re-initialises and returns to standard mode before ESC ! n, so 3 modes of 3 copies
  // give 9 copies.
  for (uint8_t mode = 0; mode <= 2; ++mode) {
    script.Send({0x1B, 0x40});
    script.Send({0x1B, 0x53});
    script.Send({0x1B, 0x21, mode});
    for (int copy = 1; copy <= 3; ++copy) AppendCopy(script, text, copy);
  }
  return script;
}

SendScript PrintCommand::TrueTypeFontSelect(const char* fileName) {
  SendScript script;
  script.Send(Ascii("\r\n"));
  ByteBlock select = {0x1B, 0x67};
  const ByteBlock name = Ascii(fileName);
  select.insert(select.end(), name.begin(), name.end());
  // The file name is NUL-terminated inside the command.
  select.push_back(0x00);
  script.Send(select);
  return script;
}

ByteBlock PrintCommand::KoreanCheckEnd() { return Ascii("\r\n\r\n\r\n"); }

SendScript PrintCommand::Logos() {
  SendScript script;
  script.Send({0x1B, 0x53});
  // Both logo commands, each followed by FF and LF, travel in a single send.
  script.Send({0x1B, 0x66, 0x00, 0x0C, 0x0A, 0x1B, 0x66, 0x01, 0x0C, 0x0A});
  return script;
}

void PrintLogos(ISendPath& path) { RunScript(path, PrintCommand::Logos()); }
