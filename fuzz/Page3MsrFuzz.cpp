// libFuzzer target for the magnetic stripe and smart card page's reply handler (OnMsrMessage).
// The input is a run of steps: a batch received from the printer (queued, parsed with every page
// flag on, so the page gets the batch and every card frame it completes, each posted as a real
// message and handled), one of the page's buttons, or the automatic card test, whose waits each
// take the next batch of the input as the printer's reply. Besides sanitizer reports it traps
// when a result box holds anything but a verdict or a blank, when a reply does not settle exactly
// the first awaited check, or when the hidden dump grows past its bound.

#include <fuzzer/FuzzedDataProvider.h>

#include <QWidget>
#include <algorithm>
#include <array>

#include "PageFuzzHost.h"
#include "link/CommQueue.h"
#include "pages/card/Page3MSR.h"
#include "platform/MultiLineEdit.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

using Action = void (CPage3MSR::*)();
const Action kButtons[] = {
    &CPage3MSR::OnBnClickedTrackC,        &CPage3MSR::OnBnClickedTrackD,          &CPage3MSR::OnBnClickedTrackG,
    &CPage3MSR::OnBnClickedTrackE,        &CPage3MSR::OnBnClickedTrackF,          &CPage3MSR::OnBnClickedCancelRead,
    &CPage3MSR::OnBnClickedSecureCancel,  &CPage3MSR::OnBnClickedCardStart,       &CPage3MSR::OnBnClickedCardExit,
    &CPage3MSR::OnBnClickedSimActivation, &CPage3MSR::OnBnClickedSimDeactivation, &CPage3MSR::OnBnClickedSam1Act,
    &CPage3MSR::OnBnClickedSam1Deact,     &CPage3MSR::OnBnClickedSam2Act,         &CPage3MSR::OnBnClickedSam2Deact,
    &CPage3MSR::OnBnClickedSlotCheck,
};

// The awaited checks in the order replies serve them.
std::array<int32_t, 4> Pending(const CPage3MSR& page) {
  return {page.m_bSlotCheckPending, page.m_bSimPending, page.m_bSam1Pending, page.m_bSam2Pending};
}

// After `replies` replies the first `replies` awaited checks are settled and the rest still wait.
void RequireSettled(const std::array<int32_t, 4>& before, const std::array<int32_t, 4>& after, int replies) {
  for (size_t i = 0; i < before.size(); ++i) {
    Require(after[i] == 0 || after[i] == 1);
    if (!before[i]) {
      Require(!after[i]);
      continue;
    }
    Require(after[i] == (replies > 0 ? 0 : 1));
    replies -= replies > 0 ? 1 : 0;
  }
}

void RequireSaneResults(const CPage3MSR& page) {
  for (const QString* result :
       {&page.m_strSlotResult, &page.m_strSimResult, &page.m_strSam1Result, &page.m_strSam2Result})
    Require(*result == QStringLiteral(" ") || *result == QStringLiteral("OK") || *result == QStringLiteral("NG"));
  if (page.m_editTrackData) Require(page.m_editTrackData->WindowText().size() <= CPage3MSR::kTrackDumpMaxChars * 5 / 4);
}

// One page for the whole run (making its window for every input would cost more than the
// input); every input starts with card mode left, nothing awaited and the display cleared.
struct Fixture {
  PageFuzzHost host;
  QWidget window;
  CPage3MSR page{host};
  Fixture() { page.CreateChild(&window); }
  void Restart() {
    page.OnBnClickedCardExit();
    page.ClearMsrDisplay();
    host.Reset();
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
  CPage3MSR& page = g_fixture->page;
  auto deliver = [&] {
    const auto before = Pending(page);
    const auto batch = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, CCommQueue::kCapacity));
    const int replies = host.Deliver(batch, 3, page);
    RequireSettled(before, Pending(page), replies);
    RequireSaneResults(page);
  };

  while (input.remaining_bytes() > 0) {
    const int step = input.ConsumeIntegralInRange<int>(0, std::size(kButtons) + 1);
    if (step == 0) {
      deliver();
    } else if (step <= static_cast<int>(std::size(kButtons))) {
      (page.*kButtons[step - 1])();
    } else {
      host.onWait = [&](uint32_t) {
        if (input.remaining_bytes() > 0) deliver();
      };
      page.OnBnClickedScrAutoTest();
      host.onWait = nullptr;
    }
  }
  return 0;
}
