#pragma once
// A tabbed page host: the pages added to it get a window (one tab each) when
// the sheet is created; pages that are not added never get one.
#include <vector>

#include "platform/Wnd.h"

class CPropertyPage;
class QTabWidget;

class CPropertySheet : public CWnd {
 public:
  CPropertySheet() = default;
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);  // before Create
  // Creates the sheet's window as a child of parent, with one tab per added page.
  bool Create(QWidget* parent);
  void DestroyWindow();

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetActiveIndex() const;
  bool SetActivePage(int index);
  QTabWidget* TabControl() const { return m_tabs; }

  // Margin in pixels between the sheet's edge and its tab control.
  static constexpr int kMarginPx = 7;

 private:
  // Runs when the tab control shows another tab: the old page may refuse to
  // be left (its OnKillActive), the new one is told it is active.
  void OnTabChanged(int index);

  std::vector<CPropertyPage*> m_pages;
  QTabWidget* m_tabs = nullptr;
  int m_activeIndex = -1;
  QWidget* m_window = nullptr;
};
