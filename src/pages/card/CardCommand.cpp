/*
 * Each CardOp has a table row holding its operation byte, slot byte and the check its reply
 * answers. Payload builds the raw command from that row, Frame wraps it with pb::CardFrame, and
 * Script turns the frame into a send sequence. A compile-time check ties the row order to the
 * enum, so a row is found by index.
 */
#include "pages/card/CardCommand.h"

#include <iterator>

#include "printer-bytes/CardFrame.h"

namespace {

constexpr uint8_t kCardCommand = 0x33;
constexpr uint8_t kActivate = 0x62;
constexpr uint8_t kDeactivate = 0x63;
constexpr uint8_t kSlotCheck = 0x65;
constexpr uint8_t kSim = 0x00;
constexpr uint8_t kSam1 = 0x01;
constexpr uint8_t kSam2 = 0x02;

struct CardOpRow {
  CardOp op;
  uint8_t operation;
  uint8_t slot;
  CardCheck check;
};

// Row i must describe CardOp i, so a new op needs its row at the same position, or the
// static_assert below fails the build.
constexpr CardOpRow kCardOps[] = {
    {CardOp::SimActivation, kActivate, kSim, CardCheck::Sim},
    {CardOp::SimDeactivation, kDeactivate, kSim, CardCheck::Sim},
    {CardOp::Sam1Activation, kActivate, kSam1, CardCheck::Sam1},
    {CardOp::Sam1Deactivation, kDeactivate, kSam1, CardCheck::Sam1},
    {CardOp::Sam2Activation, kActivate, kSam2, CardCheck::Sam2},
    {CardOp::Sam2Deactivation, kDeactivate, kSam2, CardCheck::Sam2},
    {CardOp::SlotCheck, kSlotCheck, kSim, CardCheck::Slot},
};

// Rows stand in the order of CardOp, so an op is its row's index.
constexpr bool RowsInOpOrder() {
  for (size_t i = 0; i < std::size(kCardOps); ++i)
    if (kCardOps[i].op != static_cast<CardOp>(i)) return false;
  // The loop only walks the rows that exist, so this count test is what catches a CardOp left
  // without a row.
  return std::size(kCardOps) == static_cast<size_t>(CardOp::SlotCheck) + 1;
}
static_assert(RowsInOpOrder());

// Indexes without a bounds check; RowsInOpOrder makes every CardOp value a valid index.
const CardOpRow& RowOf(CardOp op) { return kCardOps[static_cast<size_t>(op)]; }

}  // namespace

ByteBlock CardCommand::Payload(CardOp op) {
  const CardOpRow& row = RowOf(op);
  // Only activations carry the two extra bytes: Sam1Activation gives 33 62 01 01 03, while
  // SlotCheck gives 33 65 00.
  if (row.operation == kActivate) return {kCardCommand, row.operation, row.slot, 0x01, 0x03};
  return {kCardCommand, row.operation, row.slot};
}

ByteBlock CardCommand::Frame(CardOp op) { return pb::CardFrame(Payload(op)); }

SendScript CardCommand::Script(CardOp op) {
  SendScript script;
  script.Send(Frame(op));
  // The poll must come after the pause, so the reader has had time to act before its reply is
  // asked for.
  script.Pause(kReplyPauseMs);
  script.Send(Poll());
  return script;
}

CardCheck CardCommand::CheckOf(CardOp op) { return RowOf(op).check; }
