// Test entry point: one application object for the whole run, on Qt's
// offscreen platform, with message boxes recorded instead of shown.
#include <gtest/gtest.h>

#include "platform/AsyncSocket.h"
#include "platform/MessageBoxService.h"
#include "platform/WinApp.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  CWinApp app(argc, argv);
  MessageBoxService::SetMode(MessageBoxService::Mode::Record);
  // No test may reach past this machine, whatever the dialog's preset address says.
  CAsyncSocket::SetLoopbackOnly(true);
  return RUN_ALL_TESTS();
}
