/*
 * Turns the tokens decoded from one peer into the replies a ready printer would send, as set by
 * the PrinterConfig it holds. OnToken is the entry point. A card command frame is stored and
 * answered only at the next poll frame. Track-read commands yield track data or a failure reply.
 * Other good commands are matched by prefix in CommandReply. Every reply carries the configured
 * delay through Make. The only state kept between tokens is the stored card command, which silent
 * mode clears.
 */
#include "vp/Responder.h"

#include <algorithm>
#include <initializer_list>

#include "printer-bytes/CardFrame.h"
#include "printer-bytes/Crc16.h"
#include "printer-bytes/Pcx.h"
#include "printer-bytes/Raster.h"
#include "printer-bytes/Slip.h"

namespace vp {

namespace {

constexpr uint8_t kStx = 0x02;
constexpr uint8_t kCardPoll = 0xAA;
constexpr uint8_t kCardCommand = 0x33;
constexpr uint8_t kOpActivate = 0x62;
constexpr uint8_t kOpDeactivate = 0x63;
constexpr uint8_t kOpSlotCheck = 0x65;

// Reader status payloads: CC opens a good reply, EE an error (two status bytes follow).
const std::vector<uint8_t> kCardPresent = {0xCC, 0x81, 0x00, 0x01};
const std::vector<uint8_t> kCardAbsent = {0xCC, 0x81, 0x00, 0x00};
const std::vector<uint8_t> kCardDone = {0xCC, 0x90, 0x00};
const std::vector<uint8_t> kCardNoCard = {0xEE, 0x6A, 0x82};
const std::vector<uint8_t> kCardUnknownOp = {0xEE, 0x6D, 0x00};
const std::vector<uint8_t> kCardBadCheck = {0xEE, 0x67, 0x00};
const std::vector<uint8_t> kPollEcho = {0xC0, kCardPoll, 0xC0};
const std::vector<uint8_t> kBadPollEcho = {0xC0, 0x55, 0xC0};
const std::vector<uint8_t> kReadFailure = {0x1B, 0x4D, 0x31, 0x0D, 0x0A};
// The common real-time status (DLE EOT 1 .. 4) of a ready printer: only the bits that are
// always set (1 and 4): on line, cover closed, no error, paper present, drawer pin low.
constexpr uint8_t kRealTimeReady = 0x12;
// GS r 1 and 2 of a ready printer: paper present and not near its end, drawer pin low.
constexpr uint8_t kSensorAndDrawerReady = 0x00;

// True when raw begins with every byte of prefix; a raw shorter than prefix gives false rather
// than being read past its end.
bool StartsWith(const std::vector<uint8_t>& raw, std::initializer_list<uint8_t> prefix) {
  return raw.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), raw.begin());
}

void Append(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A card frame whose check value is deliberately wrong; SLIP escaping keeps it free of C0.
std::vector<uint8_t> DamagedCardFrame(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> body = payload;
  // XOR with 0x5555 changes both bytes of the 16-bit check, so the value appended can never match
  // the payload; it goes high byte first, after the payload.
  const uint16_t wrong = pb::Crc16Maxim(payload) ^ 0x5555;
  body.push_back(static_cast<uint8_t>(wrong >> 8));
  body.push_back(static_cast<uint8_t>(wrong & 0xFF));
  std::vector<uint8_t> frame{0xC0};
  Append(frame, pb::SlipEscape(body));
  frame.push_back(0xC0);
  return frame;
}

// Picks the status for a stored card command from its second payload byte. A token that failed its
// check, or has fewer than three payload bytes, gets the bad-check status before the op is looked
// at. Any mode other than kNoCard counts as a card present; e.g. op 62 in kNoCard mode gives
// kCardNoCard, and in any other mode kCardDone.
const std::vector<uint8_t>& CardStatus(const Token& command, CardMode mode) {
  if (!command.ok || command.payload.size() < 3) return kCardBadCheck;
  const uint8_t op = command.payload[1];
  const bool present = mode != CardMode::kNoCard;
  switch (op) {
    case kOpSlotCheck: return present ? kCardPresent : kCardAbsent;
    case kOpActivate:
    case kOpDeactivate: return present ? kCardDone : kCardNoCard;
    default: return kCardUnknownOp;
  }
}

}  // namespace

Responder::Responder(PrinterConfig config) : config_(std::move(config)) {}

Reply Responder::Make(std::vector<uint8_t> bytes, Reply::Kind kind) const {
  return Reply{kind, std::move(bytes), config_.reply_delay};
}

// Each answer is the echo of the poll frame followed by the framed status. In kBadFrame mode both
// parts are spoiled whatever the command was: the echo carries 55 in place of the poll byte, and
// the present-status frame has a wrong check value.
std::vector<uint8_t> Responder::CardReply(const Token& command) const {
  const std::vector<uint8_t>& status = CardStatus(command, config_.card);
  if (config_.card == CardMode::kBadFrame) {
    std::vector<uint8_t> out = kBadPollEcho;
    Append(out, DamagedCardFrame(kCardPresent));
    return out;
  }
  std::vector<uint8_t> out = kPollEcho;
  Append(out, pb::CardFrame(status));
  return out;
}

// Compares the raw bytes with fixed prefixes in order, and the first match decides the reply. An
// unmatched command gives an empty vector, which OnToken turns into no reply. The two configured
// strings are each followed by a single 00 byte.
std::vector<uint8_t> Responder::CommandReply(const Token& t) const {
  const std::vector<uint8_t>& raw = t.raw;
  std::vector<uint8_t> out;
  if (StartsWith(raw, {0x1B, 0x76})) {
    out.push_back(config_.status);
  } else if (StartsWith(raw, {0x1B, 0x7E, 0x33})) {
    out = {kStx, 0x1B, 0x7E, 0x33};
    Append(out, config_.device_address);
    out.push_back(0x00);
  } else if (StartsWith(raw, {0x1B, 0x04, 0x02})) {
    out = {0x1B, 0x04, 0x02};
    Append(out, config_.serial_id);
    out.push_back(0x00);
  } else if (StartsWith(raw, {0x10, 0x04})) {
    out.push_back(kRealTimeReady);
  } else if (StartsWith(raw, {0x1D, 0x72})) {
    out.push_back(kSensorAndDrawerReady);
  } else if (StartsWith(raw, {0x1B, 0x00, 0x3F}) && raw.size() == 4 && raw[3] >= '0' && raw[3] <= '7') {
    const uint16_t reading = config_.channel_readings[raw[3] - '0'];
    out = {static_cast<uint8_t>(reading >> 8), static_cast<uint8_t>(reading & 0xFF)};
  }
  return out;
}

std::vector<Reply> Responder::OnToken(const Token& t) {
  // Silent mode answers nothing and drops any stored card command, so a command sent while silent
  // is not answered at a later poll either.
  if (config_.silent) {
    card_command_.reset();
    return {};
  }
  if (t.kind == TokenKind::kCardFrame) {
    // A poll frame is exactly one poll byte. It is answered only while a card command is stored,
    // and that command is then consumed, so a second poll gets nothing.
    if (t.payload == std::vector<uint8_t>{kCardPoll}) {
      if (!card_command_) return {};
      std::vector<Reply> replies{Make(CardReply(*card_command_))};
      card_command_.reset();
      return replies;
    }
    // A card frame whose first payload byte marks a command replaces any stored one, even when its
    // check failed; CardStatus answers that case with the bad-check status. Other card frames are
    // ignored.
    if (!t.payload.empty() && t.payload[0] == kCardCommand) card_command_ = t;
    return {};
  }
  if (t.kind != TokenKind::kCommand || !t.ok) return {};
  const std::vector<uint8_t>& raw = t.raw;
  // Either exact sequence cancels pending track reads; that reply has no bytes and no delay.
  if (raw == std::vector<uint8_t>{0x04} || raw == std::vector<uint8_t>{0x1B, 0x4D, 'X'}) {
    return {Reply{Reply::Kind::kCancelTrackReads, {}, {}}};
  }
  // A three-byte 1B 4D command whose third byte is C..G asks for track data. The reply is 02, then
  // that letter, then the data configured for the letter; it is only the two bytes when nothing is
  // configured. With msr_failure set, the fixed failure bytes go out instead.
  if (StartsWith(raw, {0x1B, 0x4D}) && raw.size() == 3 && raw[2] >= 'C' && raw[2] <= 'G') {
    if (config_.msr_failure) return {Make(kReadFailure, Reply::Kind::kTrackData)};
    std::vector<uint8_t> out{kStx, raw[2]};
    const auto track = config_.track_data.find(static_cast<char>(raw[2]));
    if (track != config_.track_data.end()) Append(out, track->second);
    return {Make(std::move(out), Reply::Kind::kTrackData)};
  }
  std::vector<uint8_t> out = CommandReply(t);
  // When nothing matched, no Reply is returned at all rather than an empty one.
  if (out.empty()) return {};
  return {Make(std::move(out))};
}

}  // namespace vp
