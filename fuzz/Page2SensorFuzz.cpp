// libFuzzer target for the paper sensor page's reply handler (OnSensorMessage). The input is a run
// of steps: a batch received from the printer (queued, parsed with every page flag on, posted to
// the page and handled), or one of the page's buttons. Besides sanitizer reports it traps when,
// after a batch, a result does not show what the batch's last byte means for its rule, or the
// page still asks for replies.

#include <fuzzer/FuzzedDataProvider.h>

#include <QWidget>

#include "PageFuzzHost.h"
#include "link/CommQueue.h"
#include "pages/sensor/Page2SeneorCheck.h"
#include "pages/sensor/SensorStatus.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireStatusShown(CPage2SeneorCheck& page, uint8_t status) {
  for (const SensorRule& rule : SensorStatus::Rules())
    Require(page.GetDlgItemText(rule.controlId) == SensorStatus::Text(rule, status));
}

// One page for the whole run (making its window for every input would cost more than the
// input); every input starts from the page as it opens.
struct Fixture {
  PageFuzzHost host;
  QWidget window;
  CPage2SeneorCheck page{host};
  Fixture() { page.CreateChild(&window); }
  void Restart() {
    host.Reset();
    page.ClearSensorTexts();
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
  CPage2SeneorCheck& page = g_fixture->page;

  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        const auto batch = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, CCommQueue::kCapacity));
        host.Deliver(batch, 2, page);
        if (batch.empty()) break;
        RequireStatusShown(page, batch.back());
        Require(host.NotifyFlags().m_bSendPage2Msg == 0);
        break;
      }
      case 1: page.OnBnClickedSensorCheck(); break;
      case 2: page.OnBnClickedMechaSensorOn(); break;
      case 3: page.OnBnClickedCoverSensorOn(); break;
    }
  }
  return 0;
}
