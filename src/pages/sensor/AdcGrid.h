#pragma once
// Where the analogue sensor page's automatic test files its readings: a grid
// of four sensor rows by five samples plus a Total column, a running sum and
// an average per row, and the colours of the grid's texts.
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

class AdcGrid {
 public:
  static constexpr int kRows = 4;
  static constexpr int kSamples = 5;
  static constexpr int kColumns = kSamples + 1;  // the samples and the Total
  static constexpr int kCells = kRows * kColumns;
  static constexpr int kLastStep = kRows * kSamples;  // the test's twenty queries
  using Cells = std::array<QString, kCells>;

  // The row whose sum a reply adds to, by the step's remainder by 4: 1, 2, 3
  // give rows 0, 1, 2 and 0 gives row 3.
  static int SumRow(int32_t step);
  // The sample cell (0-based index) of test step 1..20, filled column by
  // column; -1 outside the test.
  static int SampleCell(int32_t step);
  static int TotalCell(int row) { return row * kColumns + kSamples; }
  static bool IsTotalCell(int cell) { return cell % kColumns == kSamples; }
  // "OK" when all five samples of the row read exactly "OK", else "NG".
  static QString RowTotal(const Cells& cells, int row);
  // The row sum over the five samples, truncated toward zero.
  static QString Average(int64_t rowSum);

  // Text colours: a sample cell or the verdict box, a Total cell, an average.
  static QColor SampleColor(const QString& text);
  static QColor TotalColor(const QString& text);
  static QColor AverageColor() { return kBlue; }

  static inline const QColor kGreen{0, 128, 0};
  static inline const QColor kPink{255, 20, 147};
  static inline const QColor kBlue{1, 0, 255};
};
