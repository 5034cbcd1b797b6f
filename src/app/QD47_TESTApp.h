#pragma once
#include "platform/WinApp.h"

// The application object: runs the main dialog modally and ends with it.
class CQD47_TESTApp : public CWinApp {
 public:
  CQD47_TESTApp(int& argc, char** argv);
  bool InitInstance() override;
};
