/*
 * Binds each benchmark job to a page number, a function key and a callable that builds a fresh
 * page on a given send path and runs one of its click handlers. Record runs that callable against
 * a recording path and turns what was captured into a SendScript. RunAsJob replays a script inside
 * a job scope tied to the page's window. PressKey triggers the same job through the sheet instead.
 */
#include "BenchJobs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "RecordingSendPath.h"
#include "app/MySheet.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/print/Page1Print.h"
#include "platform/Job.h"

namespace {

template <class PageClass>
BenchJob MakeJob(const char* name, int page, int functionKey, void (PageClass::*handler)()) {
  // Only the member pointer is captured, and every call builds a new page on the given path, so no
  // page state carries over between runs.
  return {name, page, functionKey, [handler](ISendPath& path) {
            PageClass fresh(path);
            (fresh.*handler)();
          }};
}

}  // namespace

SendScript BenchJob::Record() const {
  RecordingSendPath recorder;
  runOnFreshPage(recorder);
  SendScript script;
  // Events keep their recorded order, so sends and pauses replay in the order the handler made
  // them.
  for (const SendEvent& event : recorder.events)
    if (event.kind == SendEvent::Kind::Send)
      script.Send(event.bytes);
    else
      script.Pause(event.ms);
  return script;
}

std::string BenchJob::KeyName() const { return "F" + std::to_string(functionKey); }

void PressKey(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

// Maps key n onto Qt::Key_F1 + n - 1; F9 becomes Key_F1 + 8.
void BenchJob::PressKey(CMySheet& sheet) const {
  ::PressKey(sheet.PageByNumber(page)->GetSafeHwnd(), static_cast<Qt::Key>(Qt::Key_F1 + functionKey - 1));
}

void BenchJob::RunAsJob(CMySheet& sheet, ISendPath& path, const SendScript& script) const {
  CJob::Scope job(sheet.PageByNumber(page)->GetSafeHwnd());
  RunScript(path, script);
}

const std::vector<BenchJob>& BenchJobs() {
  static const std::vector<BenchJob> jobs = {
      MakeJob("sample print (page 6, F3)", 6, 3, &CPage6JtFontSet::OnBnClickedSamplePrint),
      MakeJob("Latin raster form (page 1, F9)", 1, 9, &CPage1Print::OnBnClickedLatinForm),
      MakeJob("JIS chart (page 5, F4)", 5, 4, &CPage5Font::OnBnClickedJisPrint),
      MakeJob("GB18030 chart (page 5, F7)", 5, 7, &CPage5Font::OnBnClickedGb18030All),
  };
  // Built once, on the first call.
  return jobs;
}
