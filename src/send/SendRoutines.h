#pragma once
// Routines that pages share beside WriteComm.
#include <QByteArray>
#include <cstdint>
#include <string_view>

#include "send/SendScript.h"

class ISendPath;

// Returns the printer to its initial font and size: one send of 1B 1C 2B 01 00 00 00.
void SendMacroInit(ISendPath& path);
// The printer's Unicode text command: 1B 67 55 p1 p2, the text (given in
// CP949) as UTF-16 big-endian, then 00 00 0A, as three sends; then 100 ms.
// Always returns 1.
int SendTrueTypeText(ISendPath& path, const QByteArray& cp949Text, uint8_t p1, uint8_t p2);
// The same command as a script, for text already in UTF-16: the header, the
// code units high byte first, the trailer, then the 100 ms pause.
SendScript TrueTypeTextScript(std::u16string_view text, uint8_t p1, uint8_t p2);

constexpr uint32_t kTrueTypeTextPauseMs = 100;
