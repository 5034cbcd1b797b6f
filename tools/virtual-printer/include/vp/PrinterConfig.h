#pragma once
// What the stand-in printer answers. Every value has a default that a test of the program
// accepts as a healthy printer.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace vp {

// How the smart-card reader answers a card command once the host polls with C0 AA C0.
enum class CardMode {
  kPresent,   // a card sits in every slot: slot check reports it, activations succeed
  kNoCard,    // slot check reports no card (81 00 00), activations and deactivations fail
  kBadFrame,  // the reply is damaged: it does not begin with the poll echo and its CRC is wrong
};

struct PrinterConfig {
  // Reply to the paper-sensor status request 1B 76. 00: paper present, cover closed, no mark.
  uint8_t status = 0x00;
  // 12 characters sent after 02 1B 7E 33 in reply to 1B 7E 33, then 00.
  std::string device_address = "0019A5C0FFEE";
  // Sent after 1B 04 02 in reply to 1B 04 02, then 00.
  std::string serial_id = "QD4700012345";
  // Reading of channel AN0 .. AN7, answered high byte first to 1B 00 3F '0'..'7'. The
  // defaults (100 .. 107) are at or below 125, inside the paper-present range of every model.
  std::array<uint16_t, 8> channel_readings = {100, 101, 102, 103, 104, 105, 106, 107};
  // Track data for the read requests 1B 4D 'C' .. 'G'; the reply is 02, the letter, the text.
  std::map<char, std::string> track_data = {
      {'C', "%B4111111111111111^QD47/TEST^30121010000000000000?"},
      {'D', ";4111111111111111=30121010000000000000?"},
      {'E', "%B4111111111111111^QD47/TEST^30121010000000000000?;4111111111111111=3012101000000000?"},
      {'F', "%B4111111111111111^QD47/TEST^3012?;4111111111111111=3012?;0112345678901234567890?"},
      {'G', ";0112345678901234567890=000000000000000000000000?"},
  };
  // Answer every track read with the read-failure reply 1B 4D 31 0D 0A instead.
  bool msr_failure = false;
  CardMode card = CardMode::kPresent;
  // Every reply leaves this long after the request arrived (a later 04 cancels a pending
  // track reply).
  std::chrono::milliseconds reply_delay{0};
  // Answer nothing at all.
  bool silent = false;
};

}  // namespace vp
