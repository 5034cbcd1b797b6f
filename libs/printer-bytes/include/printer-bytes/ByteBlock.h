#pragma once
// A run of bytes sent to or received from a printer, in order.
#include <cstdint>
#include <vector>

using ByteBlock = std::vector<uint8_t>;
