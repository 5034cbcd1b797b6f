// libFuzzer target for the analogue sensor page's reply handler (OnAdcMessage). The input is a
// run of steps: a batch received from the printer (queued, parsed with every page flag on, posted
// to the page and handled), a model choice (one of the three, or text typed into the box), or the
// automatic test, whose twenty waits each take the next batch of the input as the printer's
// reply. Besides sanitizer reports it traps when, after a reply, the verdict box or a grid cell
// holds anything but a verdict (or a blank), the box does not show the verdict, or an average is
// not a number.

#include <fuzzer/FuzzedDataProvider.h>

#include <QComboBox>
#include <QWidget>

#include "PageFuzzHost.h"
#include "link/CommQueue.h"
#include "pages/sensor/AdcReading.h"
#include "pages/sensor/Page7AdcSensorCheck.h"
#include "pages/sensor/Page7Resources.h"

using namespace page7;

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsVerdict(const QString& text) {
  return text == AdcReading::kOk || text == AdcReading::kNg || text == AdcReading::kUnsure;
}

void RequireSaneGrid(CPage7AdcSensorCheck& page) {
  Require(IsVerdict(page.m_strState));
  Require(page.GetDlgItemText(IDC_EDIT_STATE) == page.m_strState);
  for (const QString& cell : page.m_strCell) Require(cell == QStringLiteral(" ") || IsVerdict(cell));
  for (const QString& average : page.m_strAverage) {
    bool number = false;
    average.toLongLong(&number);
    Require(average == QStringLiteral(" ") || number);
  }
}

std::vector<uint8_t> NextBatch(FuzzedDataProvider& input) {
  return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, CCommQueue::kCapacity));
}

void ChooseModel(CPage7AdcSensorCheck& page, int model) {
  page.ComboSetCurSel(IDC_COMBO_MODEL, model);
  if (model < 0) qobject_cast<QComboBox*>(page.GetDlgItem(IDC_COMBO_MODEL))->setEditText(QStringLiteral("LA-3"));
  page.OnCbnSelchangeModel();
}

// One page for the whole run (making its window for every input would cost more than the
// input); every input starts from the page as it opens: no step, model 0, blank grid, empty log.
struct Fixture {
  PageFuzzHost host;
  QWidget window;
  CPage7AdcSensorCheck page{host};
  Fixture() { page.CreateChild(&window); }
  void Restart() {
    host.Reset();
    page.m_nStep = 0;
    page.m_strState.clear();
    ChooseModel(page, 0);
    page.SetDlgItemText(IDC_EDIT_LOG, QString());
    page.ResetGrid();
  }
};
Fixture* g_fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PageFuzzHost::InitApplication();
  g_fixture = new Fixture;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  g_fixture->Restart();
  PageFuzzHost& host = g_fixture->host;
  CPage7AdcSensorCheck& page = g_fixture->page;
  auto deliver = [&] {
    if (host.Deliver(NextBatch(input), 7, page) > 0) RequireSaneGrid(page);
  };

  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0: deliver(); break;
      case 1: ChooseModel(page, input.ConsumeIntegralInRange(-1, 2)); break;
      case 2:
        host.onWait = [&](uint32_t) {
          if (input.remaining_bytes() > 0) deliver();
        };
        page.OnBnClickedAutoTest();
        host.onWait = nullptr;
        break;
    }
  }
  return 0;
}
