/*
 * Lists every page as a number paired with a factory. Make<Page> is one template instantiated per
 * page class, so each row holds a plain function pointer that builds its page on the given send
 * path. The table is a function-local static, built on the first call and shared after that.
 */
#include "app/PageTable.h"

#include "pages/card/Page3MSR.h"
#include "pages/card/Page9SmartCard.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/print/Page1Print.h"
#include "pages/misc/Page8Etc.h"
#include "pages/mode/Page4ModeSet.h"
#include "pages/sensor/Page2SeneorCheck.h"
#include "pages/sensor/Page7AdcSensorCheck.h"

namespace {

template <class Page>
std::unique_ptr<CPropertyPage> Make(ISendPath& path) {
  return std::make_unique<Page>(path);
}

}  // namespace

const std::vector<PageEntry>& PageTable() {
  // Rows must stay in page-number order, because the page host adds tabs in table order.
  static const std::vector<PageEntry> table = {
      {1, &Make<CPage1Print>},
      {2, &Make<CPage2SeneorCheck>},
      {3, &Make<CPage3MSR>},
      {4, &Make<CPage4ModeSet>},
      {5, &Make<CPage5Font>},
      {6, &Make<CPage6JtFontSet>},
      {7, &Make<CPage7AdcSensorCheck>},
      {8, &Make<CPage8Etc>},
      {9, &Make<CPage9SmartCard>},
  };
  return table;
}
