#pragma once
// Pure builders for the smart card reader (one SIM slot, two SAM slots):
// card mode start and exit, and the seven framed card commands. A card
// command is sent as its frame, a pause that gives the reader time to work,
// and the poll frame C0 AA C0 that asks for the reply.
#include <cstdint>

#include "printer-bytes/ByteBlock.h"
#include "send/SendScript.h"

// The seven card commands.
enum class CardOp {
  SimActivation,
  SimDeactivation,
  Sam1Activation,
  Sam1Deactivation,
  Sam2Activation,
  Sam2Deactivation,
  SlotCheck,
};

// What a reply is judged for, in the order a reply serves them: when several
// are awaited, one reply answers the first of them.
enum class CardCheck { Slot, Sim, Sam1, Sam2 };

class CardCommand {
 public:
  // Between a command frame and its poll; a plain pause (replies wait).
  static constexpr uint32_t kReplyPauseMs = 1000;

  // ESC "N": the printer passes what follows to the card reader.
  static ByteBlock Start() { return {0x1B, 0x4E}; }
  // Back from card mode.
  static ByteBlock Exit() { return {0x7E, 0x04, 0x7E}; }
  // A frame holding the single byte AA and no check value: asks for the reply.
  static ByteBlock Poll() { return {0xC0, 0xAA, 0xC0}; }

  // 33, the operation (62 activate, 63 deactivate, 65 slot check), the slot
  // (00 SIM, 01 SAM 1, 02 SAM 2) and, for an activation, 01 03.
  static ByteBlock Payload(CardOp op);
  // The payload in its card frame: C0, escaped payload and CRC-16, C0.
  static ByteBlock Frame(CardOp op);
  // Frame, kReplyPauseMs, poll.
  static SendScript Script(CardOp op);
  // Which verdict the reply to op gives.
  static CardCheck CheckOf(CardOp op);
};
