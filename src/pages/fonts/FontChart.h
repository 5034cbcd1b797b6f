#pragma once
// Pure builders for the font chart page: every chart as the exact script of
// its sends and pauses. Chart bytes go one per send, as the printer's chart
// jobs always have, so a script is as long as the chart.
#include <cstdint>

#include "send/SendScript.h"

enum class DoubleByteChart { Jis, Korean, Gb18030Part, Gb18030All, Big5, Gb2312 };
enum class TrueTypeFont { UlleungdoL, UlleungdoM, MorvekLight, MorvekBold };

class FontChart {
 public:
  // Plain pause after each lead byte's row of the JIS chart.
  static constexpr uint32_t kJisRowPauseMs = 500;
  // p1 and p2 of every TrueType sample line.
  static constexpr uint8_t kTrueTypeSize = 30;

  // Code tables 0 to 5, each spaced, after one initialise.
  static SendScript BasicFonts();
  // Code tables 0 to 24 and 30 spaced, 40 to 43 and 50 unspaced with 8 dots
  // of right-side spacing; ends with the spacing back at 0.
  static SendScript JtFonts();
  // Initialise, the double-byte code table, then every lead byte's row of
  // lead/trail pairs ending in LF LF.
  static SendScript DoubleByte(DoubleByteChart chart);
  // Selects the font file, then prints its sample lines as TrueType text.
  static SendScript TrueTypeSample(TrueTypeFont font);
};
