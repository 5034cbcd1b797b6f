/*
 * Shows the About box from its template and, on initialisation, gives the first label found a
 * 32-pixel copy of the program icon.
 */
#include "app/AboutDlg.h"

#include <QLabel>
#include <QWidget>

#include "resources/AppIcon.h"
#include "resources/Resources.h"

CAboutDlg::CAboutDlg() : CDialog(AboutBoxTemplate()) {}

bool CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The first static row holds the icon.
  if (auto* iconLabel = GetSafeHwnd()->findChild<QLabel*>()) iconLabel->setPixmap(AppIcon::Pixmap(32));
  return true;
}
