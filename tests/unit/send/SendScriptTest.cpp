// A job written as a script runs as exactly its sends and pauses.
#include <gtest/gtest.h>

#include "RecordingSendPath.h"
#include "send/SendScript.h"

namespace {

TEST(SendScript, RunsInOrderAndCounts) {
  SendScript script;
  script.Send({0x1B, 0x40});
  script.Pause(500);
  script.Send(ByteBlock{0x41});
  SendScript tail;
  tail.Pause(100);
  script.Append(tail);
  EXPECT_EQ(script.SendCount(), 2u);
  EXPECT_EQ(script.ByteCount(), 3u);
  EXPECT_EQ(script.PauseMs(), 600u);

  RecordingSendPath path;
  RunScript(path, script);
  EXPECT_EQ(path.events, ScriptEvents(script));
  EXPECT_EQ(path.events.at(1), (SendEvent{SendEvent::Kind::Sleep, {}, 500}));
}

}  // namespace
