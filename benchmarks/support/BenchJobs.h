#pragma once
// The long page jobs the benchmarks run: each started by its key on the
// dialog's own page, and as the exact script of its sends and pauses
// (recorded from the same handler on a fresh page).
#include <Qt>
#include <functional>
#include <string>
#include <vector>

#include "send/SendScript.h"

class CMySheet;
class ISendPath;
class QWidget;

// Presses and releases key on target, as the operator's keyboard does (the
// application's event handling sees it, so a page's function key starts a job).
void PressKey(QWidget* target, Qt::Key key);

struct BenchJob {
  const char* name;  // what the table calls it
  int page;          // page number
  int functionKey;   // the key F<n> that runs it on its page
  // Runs the job's handler on a fresh page that sends through path.
  std::function<void(ISendPath& path)> runOnFreshPage;

  // The job's sends and pauses, as its handler makes them.
  SendScript Record() const;
  // "F<n>", as the command line's key step names it.
  std::string KeyName() const;
  // Presses the job's key on the sheet's page, as the operator does: the
  // job runs to its end as a job (its pauses turn the event loop).
  void PressKey(CMySheet& sheet) const;
  // Runs script on path as a job of the sheet's page, as the page's handler
  // runs its script when its key is pressed.
  void RunAsJob(CMySheet& sheet, ISendPath& path, const SendScript& script) const;
};

// Page 6's sample print (F3), page 1's Latin raster form (F9), page 5's JIS
// chart (F4) and its whole GB18030 chart (F7).
const std::vector<BenchJob>& BenchJobs();
