#include "platform/PropertySheet.h"

#include <QTabBar>
#include <QTabWidget>

#include "platform/ChildWindow.h"
#include "platform/PropertyPage.h"

CPropertySheet::~CPropertySheet() { DestroyWindow(); }

void CPropertySheet::AddPage(CPropertyPage* page) { m_pages.push_back(page); }

bool CPropertySheet::Create(QWidget* parent) {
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
    pageSize = pageSize.expandedTo(page->TemplateSize());
    m_tabs->addTab(holder, page->Caption());
  }
  const int tabBarHeight = m_tabs->tabBar()->sizeHint().height();
  const QSize tabsSize(pageSize.width() + 4, pageSize.height() + tabBarHeight + 4);
  m_tabs->setGeometry(kMarginPx, kMarginPx, tabsSize.width(), tabsSize.height());
  m_window->resize(tabsSize.width() + 2 * kMarginPx, tabsSize.height() + 2 * kMarginPx);
  return true;
}

void CPropertySheet::DestroyWindow() {
  if (!m_window) return;
  for (CPropertyPage* page : m_pages) page->DestroyWindow();
  DetachWindow();
  delete m_window;
  m_window = nullptr;
  m_tabs = nullptr;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const { return m_tabs ? m_tabs->currentIndex() : -1; }

bool CPropertySheet::SetActivePage(int index) {
  if (!m_tabs || index < 0 || index >= m_tabs->count()) return false;
  m_tabs->setCurrentIndex(index);
  return true;
}
