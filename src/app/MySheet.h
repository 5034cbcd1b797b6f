#pragma once
// The page host: owns the page objects for the dialog's whole life. By
// default only the font size and table page is added to the sheet (and so
// gets a window); with allPages every page object built so far is added,
// in construction order.
#include <vector>

#include "pages/fonts/Page6JtFontSet.h"
#include "pages/fonts/Page8Etc.h"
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
  CPropertyPage* PageByNumber(int number);

  // Members in page-number order: constructed in that order, destroyed in reverse.
  CPage6JtFontSet m_page6;
  CPage8Etc m_page8;

 private:
  std::vector<int> m_tabPageNumbers;
};
