#include "platform/TextCodec.h"

#include <iconv.h>

#include <QList>

#include <cerrno>
#include <vector>

namespace {

// Runs iconv over the whole input; on an invalid sequence writes `replacement`
// (already in the target encoding) and skips one input byte (or unit of `step`).
QByteArray Convert(const QByteArray& in, const char* to, const char* from, const QByteArray& replacement,
                   size_t step) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  QByteArray out;
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - dstLeft));
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      out.append(replacement);
      size_t skip = std::min(step, srcLeft);
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

QString TextCodec::ToUnicode(const QByteArray& bytes, const char* codepage) {
  QByteArray utf8 = Convert(bytes, "UTF-8", codepage, QByteArray("\xEF\xBF\xBD"), 1);
  return QString::fromUtf8(utf8);
}

QByteArray TextCodec::FromUnicode(const QString& text, const char* codepage) {
  QByteArray utf32;
  for (char32_t c : text.toUcs4()) utf32.append(reinterpret_cast<const char*>(&c), 4);
  return Convert(utf32, codepage, "UTF-32LE", QByteArray("?"), 4);
}

std::u16string TextCodec::Cp949ToUtf16(const QByteArray& bytes) {
  QString text = ToUnicode(bytes, "CP949");
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}
