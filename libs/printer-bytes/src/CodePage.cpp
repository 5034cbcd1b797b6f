/*
 * Converts text between code pages through iconv. It converts as far as it can, collects the
 * output, and when iconv stops on a bad input unit it appends the caller's replacement, skips that
 * unit, resets the converter's shift state and carries on until every input byte is used.
 */
#include "printer-bytes/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace pb {

std::string ConvertCodePage(std::string_view in, const char* to, const char* from, const InvalidByteRule& onInvalid,
                            std::size_t unitBytes) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  // Four output bytes per input byte plus 16 is a first guess only. When iconv fills the buffer,
  // the loop drains it and goes round again with the buffer empty.
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    // E2BIG only means the buffer is full, and the loop simply continues. EILSEQ and EINVAL, for a
    // bad or cut-off sequence, take the replacement path.
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out.append(onInvalid(static_cast<uint8_t>(*src)));
      // The skip is clipped to the bytes left. With UTF-32 and two bytes left, it moves 2, not 4.
      const size_t skip = std::min(unitBytes, srcLeft);
      src += skip;
      srcLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace pb
