#pragma once
#include "platform/Dialog.h"

// A page of a property sheet: a dialog template whose window is a child of
// the sheet's tab control, created only when the page is added to a sheet.
class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(const DialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {}
  QString Caption() const { return QString::fromUtf8(Template().caption); }

  // The sheet calls this when the page becomes the shown tab (also for the
  // tab shown when the sheet is created). Every activation after the first
  // pushes the members into the controls. Returns true.
  virtual bool OnSetActive();
  // The sheet calls this when another tab is chosen: pulls the controls into
  // the members. False (a value failed its validation) keeps this page shown.
  virtual bool OnKillActive();

 private:
  bool m_bFirstSetActive = true;
};
