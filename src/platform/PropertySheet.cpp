/*
 * Hosts property pages in a tab control. Create builds one tab per added page and sizes the
 * control to the largest page template. It then connects tab changes to OnTabChanged. The sheet
 * keeps its own active index, because Qt has already switched tabs when it reports the change.
 * That index lets the page being left pull its controls first and put the old tab back if that
 * fails. DestroyWindow disconnects, destroys the pages' windows and resets every pointer, so
 * Create can build the sheet again.
 */
#include "platform/PropertySheet.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ChildWindow.h"
#include "platform/PropertyPage.h"

CPropertySheet::~CPropertySheet() { DestroyWindow(); }

void CPropertySheet::AddPage(CPropertyPage* page) { m_pages.push_back(page); }

bool CPropertySheet::Create(QWidget* parent) {
  // A second Create keeps the existing window and tabs.
  if (m_window) return true;
  m_window = new ChildWindow(this, parent);
  // The sheet covers what lies under it (the frame that marks its place).
  m_window->setAutoFillBackground(true);
  AttachWindow(m_window);
  m_tabs = new QTabWidget(m_window);
  QSize pageSize(0, 0);
  for (CPropertyPage* page : m_pages) {
    auto* holder = new QWidget;
    page->CreateChild(holder);
    // The tab area is as wide as the widest page and as tall as the tallest.
    pageSize = pageSize.expandedTo(page->TemplateSize());
    m_tabs->addTab(holder, page->Caption());
  }
  const int tabBarHeight = m_tabs->tabBar()->sizeHint().height();
  // Example: pages of 200x100 and 180x140 with a 20 px tab bar give tabs of 204x164 and a window
  // of 218x178 after the 7 px margins.
  const QSize tabsSize(pageSize.width() + 4, pageSize.height() + tabBarHeight + 4);
  m_tabs->setGeometry(kMarginPx, kMarginPx, tabsSize.width(), tabsSize.height());
  m_window->resize(tabsSize.width() + 2 * kMarginPx, tabsSize.height() + 2 * kMarginPx);
  QObject::connect(m_tabs, &QTabWidget::currentChanged, m_window, [this](int index) { OnTabChanged(index); });
  m_activeIndex = m_tabs->currentIndex();
  // A page's first activation does not push members into its controls.
  if (CPropertyPage* first = GetPage(m_activeIndex)) first->OnSetActive();
  return true;
}

void CPropertySheet::OnTabChanged(int index) {
  if (CPropertyPage* leaving = GetPage(m_activeIndex); leaving && !leaving->OnKillActive()) {
    // Blocked so that putting the old tab back does not run OnTabChanged again.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(m_activeIndex);
    return;
  }
  m_activeIndex = index;
  if (CPropertyPage* page = GetPage(index)) page->OnSetActive();
}

void CPropertySheet::DestroyWindow() {
  if (!m_window) return;
  // Tearing the tabs down must not look like the operator choosing a tab.
  QObject::disconnect(m_tabs, nullptr, m_window, nullptr);
  // Pages go first, while the window holding their tabs still exists.
  for (CPropertyPage* page : m_pages) page->DestroyWindow();
  DetachWindow();
  delete m_window;
  m_window = nullptr;
  m_tabs = nullptr;
  // -1 makes GetPage return nullptr until Create sets the index again.
  m_activeIndex = -1;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const { return m_tabs ? m_tabs->currentIndex() : -1; }

bool CPropertySheet::SetActivePage(int index) {
  if (!m_tabs || index < 0 || index >= m_tabs->count()) return false;
  // This triggers OnTabChanged, so a leaving page can still keep its tab even though this returns
  // true.
  m_tabs->setCurrentIndex(index);
  return true;
}
