#include "app/MySheet.h"

CMySheet::CMySheet(ISendPath& path, bool allPages) : m_page6(path) {
  (void)allPages;  // every page built so far is page 6
  AddPage(&m_page6);
  m_tabPageNumbers.push_back(6);
}

CMySheet::~CMySheet() {
  // The pages are members: their windows go before the members do.
  DestroyWindow();
}

CPropertyPage* CMySheet::PageByNumber(int number) {
  switch (number) {
    case 6: return &m_page6;
    default: return nullptr;
  }
}
