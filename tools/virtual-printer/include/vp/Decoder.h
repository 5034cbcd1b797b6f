#pragma once
// Splits the byte stream a printer receives into tokens: commands, text runs, protocol and
// card frames, and unknown bytes.
//
// Rules the decoder follows where the byte stream alone is ambiguous:
//   - Input may arrive in pieces of any size. A token is produced only once the bytes that
//     decide it are there, so a stream cut anywhere decodes to exactly the same tokens as the
//     whole stream at once (FlushText is the one deliberate exception, see there).
//   - A byte that starts nothing known becomes a one-byte kUnknown token (ok = false) and
//     decoding goes on with the next byte. A command that breaks off (a terminator missing
//     within its limit, a byte that cannot belong to it) becomes a bad token over the bytes
//     that fit, and decoding goes on with the first byte that did not. Tokens never reach past
//     the input and every byte belongs to exactly one token.
//   - ESC t 255 switches text to double-byte mode: a lead byte 81 .. FE and a trail byte
//     40 .. FE form one character. ESC t n with any other n, and ESC @ (initialise), switch
//     back to single-byte text.
//   - ESC N starts smart-card mode, 7E 04 7E ends it. In card mode every C0 opens a SLIP card
//     frame. Outside it C0 'D' opens a protocol frame (in double-byte mode only when 'D' is
//     followed by '0' or '1' and four digits), C0 33 opens a card frame, C0 AA C0 is the card
//     poll frame (single-byte mode only), and any other C0 is a text byte.
//   - ESC g 'U' is TrueType text; ESC g followed by anything else is a font file name.
//   - Beside the commands of our pages the decoder knows the common ESC/POS command set
//     (src/CommonCommands.h lists it), each with its parameter checks: a parameter out of
//     range makes the token bad but keeps the command's length. Where our printer gives a
//     sequence its own meaning, ours is decoded: ESC G (mark sensor side), ESC M 'C' .. 'G'
//     and 'X' (tracks), ESC r (mode text), ESC f (stored image), GS k I (CODE128 without a
//     code-set prefix). NUL alone is an ignored byte, as printers treat it.
//   - A text run ends after LF, before a command, frame or unknown byte, or at 4096 bytes.
//   - Checks reported as ok = false: a protocol frame's length digits and check bytes, a card
//     frame's CRC-16/MAXIM-DOW and SLIP escapes, a raster line that does not expand to its
//     announced length, a PCX image whose data is short (known only when the stream ends, by
//     Finish) or whose header is unusable, and the mode setting text's form.
//
// Not thread-safe: one decoder belongs to one thread at a time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vp/Token.h"

namespace vp {

namespace parse {
enum class Flush;
}

class Decoder {
 public:
  // Adds bytes to the stream; returns the tokens they complete, in stream order.
  std::vector<Token> Feed(std::span<const uint8_t> bytes);

  // For a link that went quiet: ends a pending text run (whole characters only) so it can be
  // shown. Commands and frames still wait. Cutting text here makes the token list depend on
  // timing, so the split-anywhere rule above holds only for Feed and Finish.
  std::vector<Token> FlushText();

  // The stream ended: returns every pending byte as tokens, incomplete commands as bad
  // tokens. The modes are kept and the decoder may be fed again; offsets continue.
  std::vector<Token> Finish();

  // Bytes fed so far; the offset the next byte will have.
  std::size_t BytesFed() const { return fed_; }
  // Bytes that wait for more input before they can become tokens. Bounded by the longest
  // command the decoder accepts (an inline PCX image of kMaxPcxDataBytes), never by the
  // volume fed.
  std::size_t PendingBytes() const { return pending_.size(); }
  bool DoubleByteMode() const { return double_byte_; }
  bool CardMode() const { return card_mode_; }

 private:
  std::vector<Token> Drain(parse::Flush flush);

  std::vector<uint8_t> pending_;    // bytes not yet part of a token
  std::size_t pending_offset_ = 0;  // stream offset of pending_[0]
  std::size_t fed_ = 0;
  bool double_byte_ = false;
  bool card_mode_ = false;
  // Scan progress of the command at pending_[0] while it is incomplete (see parse::Resume).
  std::size_t resume_scanned_ = 0;
  std::size_t resume_produced_ = 0;
};

}  // namespace vp
