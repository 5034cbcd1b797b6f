#pragma once
#include "platform/Dialog.h"

// The About box (template 100): the program's icon, name and version.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  bool OnInitDialog() override;
};
