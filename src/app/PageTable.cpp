#include "app/PageTable.h"

#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page6JtFontSet.h"
#include "pages/misc/Page8Etc.h"
#include "pages/mode/Page4ModeSet.h"

namespace {

template <class Page>
std::unique_ptr<CPropertyPage> Make(ISendPath& path) {
  return std::make_unique<Page>(path);
}

}  // namespace

const std::vector<PageEntry>& PageTable() {
  static const std::vector<PageEntry> table = {
      {4, &Make<CPage4ModeSet>},
      {5, &Make<CPage5Font>},
      {6, &Make<CPage6JtFontSet>},
      {8, &Make<CPage8Etc>},
  };
  return table;
}
