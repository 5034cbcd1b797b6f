#pragma once
#include "platform/Dialog.h"

// A page of a property sheet: a dialog template whose window is a child of
// the sheet's tab control, created only when the page is added to a sheet.
class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(const DialogTemplate& dialogTemplate) : CDialog(dialogTemplate) {}
  QString Caption() const { return QString::fromUtf8(Template().caption); }
};
