#pragma once
// Small helpers for writing and showing byte streams in tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "printer-bytes/Hex.h"

namespace testbytes {

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

inline Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Hex text of bytes ("1B 40 0A"), for readable failures.
inline std::string Hex(const Bytes& bytes) { return pb::HexBytes(bytes); }

inline Bytes Repeat(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace testbytes
