#pragma once
// Conversion between code pages through iconv (glibc): CP949, Shift-JIS, UTF-8, UTF-16BE, ...
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pb {

// What to append in place of an input unit that cannot be converted, given its first byte.
using InvalidByteRule = std::function<std::string(uint8_t)>;

// Converts `in` from code page `from` to code page `to` (iconv names). On an invalid or
// incomplete sequence appends onInvalid(first byte left) and goes on after one input unit
// (unitBytes: 1 for a code page, 4 for UTF-32). Empty when iconv does not know a code page.
std::string ConvertCodePage(std::string_view in, const char* to, const char* from, const InvalidByteRule& onInvalid,
                            std::size_t unitBytes = 1);

}  // namespace pb
