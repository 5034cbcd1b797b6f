// The pause that keeps posted messages flowing, and messages that carry bytes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include "VirtualClockScope.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/MessagePump.h"

namespace {

TEST(MessagePump, WaitWithMessagesDispatchesPostedEventsOnTheVirtualClock) {
  VirtualClockScope scope;
  QObject target;
  int delivered = 0;
  QMetaObject::invokeMethod(
      &target, [&] { ++delivered; }, Qt::QueuedConnection);
  MessagePump::WaitWithMessages(50);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(scope.clock.Sleeps(), std::vector<uint32_t>(5, 10));
}

TEST(MessagePump, WaitWithMessagesOfZeroReturnsAtOnce) {
  VirtualClockScope scope;
  MessagePump::WaitWithMessages(0);
  EXPECT_TRUE(scope.clock.Sleeps().empty());
}

// Each message posted with bytes carries its own copy, taken at the post:
// two posts made before either is handled each deliver their own bytes.
TEST(PostBytes, EachMessageKeepsItsOwnCopy) {
  static const DialogTemplate kTemplate{900, 100, 50, "MS Shell Dlg", 8, "Posts", {}};
  QWidget parent;
  struct Receiver : CDialog {
    using CDialog::CDialog;
    using CDialog::OnMessage;
  } dialog(kTemplate);
  dialog.Create(&parent);
  std::vector<std::vector<uint8_t>> seen;
  constexpr unsigned kMessage = WM_USER + 99;
  dialog.OnMessage(kMessage, [&](WPARAM length, LPARAM address) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(address);
    seen.emplace_back(bytes, bytes + length);
    return LRESULT{0};
  });
  std::vector<uint8_t> buffer = {1, 2, 3};
  ASSERT_TRUE(dialog.PostBytes(kMessage, buffer.data(), 3));
  buffer = {9, 8};
  ASSERT_TRUE(dialog.PostBytes(kMessage, buffer.data(), 2));
  buffer.assign(3, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(seen, (std::vector<std::vector<uint8_t>>{{1, 2, 3}, {9, 8}}));
}

}  // namespace
