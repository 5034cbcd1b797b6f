#pragma once
// Pure builders for the print page's jobs: the text print test in page mode,
// text mode and the framed "Protocol" transport, the cuts, the second-brand
// JIS font test, the Korean font check and the logo print.
#include <QString>
#include <cstdint>

#include "pages/print/DoubleByteRows.h"
#include "printer-bytes/ByteBlock.h"
#include "send/SendScript.h"

class ISendPath;

// What the cut option and its radios ask for after a page or text mode print.
enum class CutChoice { None, Full, Partial, Alternate };

struct ProtocolJob {
  QString refusal;    // non-empty: show it and send nothing
  SendScript script;  // the copies when allowed
};

class PrintCommand {
 public:
  static constexpr uint32_t kProtocolPauseMs = 100;  // after each framed copy
  static constexpr uint32_t kJisRowPauseMs = DoubleByteRows::kRowPauseMs;  // after each row of the JIS test
  static constexpr uint8_t kTrueTypeSize = 40;       // width and height of the TrueType samples
  static constexpr const char* kTrueTypeFonts[] = {"FMKTTFL.ttf", "FMKTTFB.ttf"};
  static constexpr const char* kTrueTypeSamples[] = {"1234567890", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
  static const char* const kTooMuchData;

  // The copies for the repeat list's index; `current` for any other index.
  static int RepeatCount(int repeatIndex, int current);

  // Page mode: initialise, page mode with an 832 x 150 dot area, then for
  // each copy a cleared page with the text, its "Repeat" line and number, printed.
  static SendScript PageMode(const ByteBlock& text, int copies);
  // Text mode: initialise, motion units 180, standard mode, then the copies.
  static SendScript TextMode(const ByteBlock& text, int copies);
  // The text framed once per copy, one piece per (escaped) byte, 100 ms after
  // each frame; refused when the text is empty or too long for the frame.
  static ProtocolJob Protocol(const ByteBlock& text, int copies);
  // The cut command; nothing for None. The alternating cut is partial for an
  // even count of earlier alternating cuts and full for an odd one.
  static ByteBlock Cut(CutChoice choice, int alternateCutCount);
  // The second-brand JIS font test: a title, the double-byte table, then
  // four rows of Shift-JIS codes (first and last lead byte of each range)
  // with a pause after each row.
  static SendScript ZeltJisFontTest();

  // The Korean font check up to its TrueType part: the text three times in
  // each of the print modes 0, 1 and 2, in standard mode.
  static SendScript KoreanPrintModes(const ByteBlock& text);
  // A line end, then the selection of a TrueType font stored in the printer.
  static SendScript TrueTypeFontSelect(const char* fileName);
  // What ends the Korean font check: three line ends.
  static ByteBlock KoreanCheckEnd();

  // Standard mode, then the stored logos 0 and 1 in one send.
  static SendScript Logos();
};

// Prints the printer's stored logos 0 and 1.
void PrintLogos(ISendPath& path);
