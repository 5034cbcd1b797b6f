// A job written as a script runs as exactly its sends and pauses.
#include <gtest/gtest.h>

#include <array>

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

// RunScript tells the path the script's size before its first send.
TEST(SendScript, RunAnnouncesItsSizeFirst) {
  struct AnnouncingPath : RecordingSendPath {
    void AnnounceScript(std::size_t sends, std::size_t bytes) override {
      announced.push_back({sends, bytes, events.size()});
    }
    std::vector<std::array<std::size_t, 3>> announced;  // sends, bytes, events before it
  } path;
  SendScript script;
  script.Send({0x1B, 0x40});
  script.Pause(10);
  script.Send({0x0A});
  RunScript(path, script);
  EXPECT_EQ(path.announced, (std::vector<std::array<std::size_t, 3>>{{2, 3, 0}}));
  EXPECT_EQ(path.events, ScriptEvents(script));
}

}  // namespace
