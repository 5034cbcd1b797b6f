#pragma once
// The long page jobs the benchmarks run: each as the page handler of the
// dialog's own page, and as the exact script of its sends and pauses
// (recorded from the same handler on a fresh page).
#include <functional>
#include <vector>

#include "send/SendScript.h"

class CMySheet;
class ISendPath;

struct BenchJob {
  const char* name;  // what the table calls it
  int page;          // page number
  const char* key;   // the function key that runs it on its page
  // Runs the job's handler on a fresh page that sends through path.
  std::function<void(ISendPath& path)> runOnFreshPage;
  // Runs the job's handler on the sheet's own page.
  std::function<void(CMySheet& sheet)> runOnSheet;

  // The job's sends and pauses, as its handler makes them.
  SendScript Record() const;
};

// Page 6's sample print (F3), page 1's Latin raster form (F9), page 5's JIS
// chart (F4) and its whole GB18030 chart (F7).
const std::vector<BenchJob>& BenchJobs();
