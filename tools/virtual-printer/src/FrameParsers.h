#pragma once
// The two message frames that open with C0: the framed text transport
//   C0 'D' v d d d d <text, C0/C1/7D escaped as 7D x^20> CE CO C1
// and the smart-card reader's SLIP frames
//   C0 <payload, C0/DB escaped as DB DC / DB DD> C0
// with a CRC-16/MAXIM-DOW check value after the payload (high byte first), except for the
// one-byte poll frame C0 AA C0.
//
// C0 is also an ordinary text byte (a CP949 or GB18030 lead byte). ClassifyC0 decides:
//   - in card mode (ESC N .. 7E 04 7E) every C0 opens a card frame;
//   - C0 'D' opens a protocol frame; in double-byte mode only when the six bytes after C0
//     are 'D', '0' or '1' and four digits, because C0 44 is also a double-byte character;
//   - C0 33 opens a card frame (33 is the first payload byte of every card command and is
//     neither a CP949 nor a GB18030 trail byte), so card commands are recognised even when
//     the host skipped ESC N;
//   - C0 AA C0 is the card poll frame, in single-byte mode only;
//   - any other C0 is text.

#include "ParseTypes.h"

namespace vp::parse {

enum class C0Kind { kProtocolFrame, kCardFrame, kText, kNeedMore };

// Classifies the C0 at bytes[0]. kNeedMore only when more input could change the answer and
// the stream has not ended.
C0Kind ClassifyC0(std::span<const uint8_t> bytes, const Modes& modes, bool at_end);

inline constexpr std::size_t kMaxCardFrameBytes = 300;
// Header, 9999 text bytes and two check bytes, every one escaped, and the closing C1.
inline constexpr std::size_t kMaxProtocolFrameBytes = 7 + 2 * (9999 + 2) + 1;

// The frame that starts at in.bytes[0] (which ClassifyC0 called a frame of `kind`).
Parsed ParseProtocolFrame(const Input& in, Resume& resume);
Parsed ParseCardFrame(const Input& in, Resume& resume);

}  // namespace vp::parse
