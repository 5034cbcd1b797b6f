#include "BenchJobs.h"

#include "RecordingSendPath.h"
#include "app/MySheet.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/print/Page1Print.h"

namespace {

template <class PageClass>
BenchJob MakeJob(const char* name, int page, const char* key, void (PageClass::*handler)()) {
  return {name, page, key,
          [handler](ISendPath& path) {
            PageClass fresh(path);
            (fresh.*handler)();
          },
          [page, handler](CMySheet& sheet) { (sheet.Page<PageClass>(page)->*handler)(); }};
}

}  // namespace

SendScript BenchJob::Record() const {
  RecordingSendPath recorder;
  runOnFreshPage(recorder);
  SendScript script;
  for (const SendEvent& event : recorder.events)
    if (event.kind == SendEvent::Kind::Send)
      script.Send(event.bytes);
    else
      script.Pause(event.ms);
  return script;
}

const std::vector<BenchJob>& BenchJobs() {
  static const std::vector<BenchJob> jobs = {
      MakeJob("sample print (page 6, F3)", 6, "F3", &CPage6JtFontSet::OnBnClickedSamplePrint),
      MakeJob("Latin raster form (page 1, F9)", 1, "F9", &CPage1Print::OnBnClickedLatinForm),
      MakeJob("JIS chart (page 5, F4)", 5, "F4", &CPage5Font::OnBnClickedJisPrint),
      MakeJob("GB18030 chart (page 5, F7)", 5, "F7", &CPage5Font::OnBnClickedGb18030All),
  };
  return jobs;
}
