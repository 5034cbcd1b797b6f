/*
 * Checks the printer send routines against a recording path that logs each send and pause.
 * True-type text goes as a five-byte header carrying the two caller values, then the text as two
 * big-endian bytes per character, then a three-byte trailer and a 100 ms pause. CP949 input is
 * converted to those UTF-16 units first. The script form, which takes UTF-16 as it is, must record
 * exactly the same events.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include "RecordingSendPath.h"
#include "VirtualClockScope.h"
#include "platform/TextCodec.h"
#include "send/SendRoutines.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SendRoutines, TrueTypeTextIsHeaderBigEndianBodyTrailerThenAPause) {
  RecordingSendPath path;
  EXPECT_EQ(SendTrueTypeText(path, QByteArray("AB"), 0x11, 0x22), 1);
  const std::vector<SendEvent> expected = {
      {SendEvent::Kind::Send, {0x1B, 0x67, 0x55, 0x11, 0x22}, 0},
      {SendEvent::Kind::Send, {0x00, 0x41, 0x00, 0x42}, 0},
      {SendEvent::Kind::Send, {0x00, 0x00, 0x0A}, 0},
      {SendEvent::Kind::Sleep, {}, 100},
  };
  EXPECT_EQ(path.events, expected);
}

TEST(SendRoutines, TrueTypeTextConvertsKoreanFromCp949) {
  RecordingSendPath path;
  SendTrueTypeText(path, TextCodec::FromUnicode(QString::fromUtf8("가A")), 0, 0);
  // Sends index 1 is the body: 가 arrives as AC 00 and A as 00 41.
  EXPECT_EQ(path.Sends().at(1), (Bytes{0xAC, 0x00, 0x00, 0x41}));
}

TEST(SendRoutines, TrueTypeTextScriptTakesUtf16AsItIsAndMatchesTheCp949Form) {
  const SendScript script = TrueTypeTextScript(u"\uAC00A", 0x1E, 0x1E);
  const std::vector<SendEvent> expected = {
      {SendEvent::Kind::Send, {0x1B, 0x67, 0x55, 0x1E, 0x1E}, 0},
      {SendEvent::Kind::Send, {0xAC, 0x00, 0x00, 0x41}, 0},
      {SendEvent::Kind::Send, {0x00, 0x00, 0x0A}, 0},
      {SendEvent::Kind::Sleep, {}, 100},
  };
  EXPECT_EQ(ScriptEvents(script), expected);
  RecordingSendPath path;
  SendTrueTypeText(path, TextCodec::FromUnicode(QString::fromUtf8("가A")), 0x1E, 0x1E);
  EXPECT_EQ(path.events, expected);
}

TEST(SendRoutines, MacroInitIsOneSendOfSevenBytes) {
  RecordingSendPath path;
  SendMacroInit(path);
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{(Bytes{0x1B, 0x1C, 0x2B, 0x01, 0x00, 0x00, 0x00})});
}

}  // namespace
