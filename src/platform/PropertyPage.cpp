/*
 * Moves data between a page's controls and its members as the sheet switches tabs.
 */
#include "platform/PropertyPage.h"

bool CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = false;
  else
    UpdateData(false);
  return true;
}

bool CPropertyPage::OnKillActive() { return UpdateData(true); }
