#pragma once
// The analogue sensor page's automatic test as data: five passes, each paper
// sensing and the four channel queries in the order that fills the grid's
// rows (AN2 Paper, AN4, AN3 Mark, AN5), each query followed by its reply
// window. The waits dispatch messages, so replies arrive during them.
#include <cstdint>
#include <vector>

#include "printer-bytes/ByteBlock.h"

struct AdcTestStep {
  ByteBlock bytes;
  uint32_t waitMs = 0;      // WaitWithMessages after the send; 0: none
  bool nextSample = false;  // the step counter moves on after the wait
  bool operator==(const AdcTestStep&) const = default;
};

class AdcAutoTest {
 public:
  static constexpr int kPasses = 5;
  static constexpr uint32_t kSensingWaitMs = 2000;
  static constexpr uint32_t kQueryWaitMs = 500;
  static constexpr int kJtModel = 0;  // the model that turns the cover-side mark sensor on before AN5

  static std::vector<AdcTestStep> Plan(int model);
};
