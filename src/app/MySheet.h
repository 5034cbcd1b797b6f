#pragma once
// The page host: builds every page of the page table and owns them for the
// dialog's whole life. By default only the font size and table page is added
// to the sheet (and so gets a window); with allPages every page is added, in
// page-number order.
#include <memory>
#include <vector>

#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"

class ISendPath;

class CMySheet : public CPropertySheet {
 public:
  CMySheet(ISendPath& path, bool allPages = false);
  ~CMySheet() override;

  // Page number (1..9) of each tab, in tab order.
  const std::vector<int>& TabPageNumbers() const { return m_tabPageNumbers; }
  // The page object with number n (1..9), or nullptr when not built. Posting
  // to a page that is not built drops the message, as for a page without a window.
  CPropertyPage* PageByNumber(int number) const;
  // The page with number n as its own class, or nullptr.
  template <class PageClass>
  PageClass* Page(int number) const {
    return dynamic_cast<PageClass*>(PageByNumber(number));
  }

 private:
  struct Built {
    int number;
    std::unique_ptr<CPropertyPage> page;
  };
  // Constructed in page-number order, destroyed in reverse.
  std::vector<Built> m_pages;
  std::vector<int> m_tabPageNumbers;
};
