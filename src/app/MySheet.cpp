#include "app/MySheet.h"

CMySheet::CMySheet(ISendPath& path, bool allPages) : m_page6(path), m_page8(path) {
  AddPage(&m_page6);
  m_tabPageNumbers.push_back(6);
  if (allPages) {
    AddPage(&m_page8);
    m_tabPageNumbers.push_back(8);
  }
}

CMySheet::~CMySheet() {
  // The pages are members: their windows go before the members do.
  DestroyWindow();
}

CPropertyPage* CMySheet::PageByNumber(int number) {
  switch (number) {
    case 6: return &m_page6;
    case 8: return &m_page8;
    default: return nullptr;
  }
}
