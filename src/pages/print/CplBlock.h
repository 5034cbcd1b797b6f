#pragma once
// The fixed test texts of the print page, one for each entry of its CPL list:
// four lines of exactly the chosen characters per line, in CP949 with CR LF
// line ends, so the operator sees at once whether the printer's line width
// matches.
#include <QByteArray>
#include <optional>

class CplBlock {
 public:
  static constexpr int kCount = 14;
  // The block for the CPL list's index 0 .. kCount - 1 (keyed by the index,
  // never by the item's text); nothing for any other index.
  static std::optional<QByteArray> ForIndex(int cplIndex);
};
