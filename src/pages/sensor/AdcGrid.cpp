/*
 * Index arithmetic and text for a row-major grid of 4 rows by 6 columns, where column 5 of each
 * row is the Total.
 */
#include "pages/sensor/AdcGrid.h"

#include "pages/sensor/AdcReading.h"

int AdcGrid::SumRow(int32_t step) {
  // Adding kRows before the second modulo keeps negative steps in range. Step -1 gives remainder
  // 3, which is row 2; step 4 gives remainder 0, which is row 3.
  const int remainder = ((step % kRows) + kRows) % kRows;
  return remainder == 0 ? kRows - 1 : remainder - 1;
}

int AdcGrid::SampleCell(int32_t step) {
  if (step < 1 || step > kLastStep) return -1;
  // Step 6 lands in row 5 % 4 = 1, column 5 / 4 = 1, so cell 1 × 6 + 1 = 7.
  return ((step - 1) % kRows) * kColumns + (step - 1) / kRows;
}

QString AdcGrid::RowTotal(const Cells& cells, int row) {
  for (int sample = 0; sample < kSamples; ++sample)
    if (cells[row * kColumns + sample] != AdcReading::kOk) return AdcReading::kNg;
  return AdcReading::kOk;
}

// Integer division truncates toward zero: a sum of -7 gives -1 and a sum of 14 gives 2.
QString AdcGrid::Average(int64_t rowSum) { return QString::number(rowSum / kSamples); }

QColor AdcGrid::SampleColor(const QString& text) {
  if (text == AdcReading::kOk) return kGreen;
  if (text == AdcReading::kNg) return kPink;
  // Any text that is neither OK nor NG, such as a number, is shown in blue.
  return kBlue;
}

QColor AdcGrid::TotalColor(const QString& text) { return text == AdcReading::kOk ? kGreen : kPink; }
