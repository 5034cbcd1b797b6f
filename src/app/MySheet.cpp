#include "app/MySheet.h"

#include "app/PageTable.h"

CMySheet::CMySheet(ISendPath& path, bool allPages) {
  for (const PageEntry& entry : PageTable()) {
    m_pages.push_back({entry.number, entry.make(path)});
    if (!allPages && entry.number != kDefaultPageNumber) continue;
    AddPage(m_pages.back().page.get());
    m_tabPageNumbers.push_back(entry.number);
  }
}

CMySheet::~CMySheet() {
  // The pages' windows go before the page objects do, and the pages in reverse order.
  DestroyWindow();
  while (!m_pages.empty()) m_pages.pop_back();
}

CPropertyPage* CMySheet::PageByNumber(int number) const {
  for (const Built& built : m_pages)
    if (built.number == number) return built.page.get();
  return nullptr;
}
