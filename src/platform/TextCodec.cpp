#include "platform/TextCodec.h"

#include <QList>
#include <functional>
#include <string>

#include "printer-bytes/CodePage.h"

namespace {

// A byte the code page cannot decode is kept as U+F700 + byte (a private-use
// character), so that encoding the text again gives back the very same byte:
// a received identifier is printed exactly as it came, even when it was cut
// in the middle of a double-byte character.
constexpr char32_t kRawByteBase = 0xF700;

// Runs the shared iconv core over Qt byte arrays.
QByteArray Convert(const QByteArray& in, const char* to, const char* from,
                   const std::function<QByteArray(uint8_t)>& onInvalid, size_t unitBytes) {
  const std::string out = pb::ConvertCodePage(
      std::string_view(in.constData(), static_cast<size_t>(in.size())), to, from,
      [&](uint8_t byte) { return onInvalid(byte).toStdString(); }, unitBytes);
  return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QByteArray Utf32(const QString& text) {
  QByteArray utf32;
  for (char32_t c : text.toUcs4()) utf32.append(reinterpret_cast<const char*>(&c), 4);
  return utf32;
}

}  // namespace

QString TextCodec::ToUnicode(const QByteArray& bytes, const char* codepage) {
  const QByteArray utf8 = Convert(bytes, "UTF-8", codepage, [](uint8_t byte) {
    const char32_t raw = kRawByteBase + byte;
    return QString::fromUcs4(&raw, 1).toUtf8();
  }, 1);
  return QString::fromUtf8(utf8);
}

QByteArray TextCodec::FromUnicode(const QString& text, const char* codepage) {
  // Runs of ordinary characters go through the code page; kept raw bytes come
  // back as they were; a character the page lacks becomes '?'.
  QByteArray out;
  QString run;
  auto flush = [&] {
    if (run.isEmpty()) return;
    out.append(Convert(Utf32(run), codepage, "UTF-32LE", [](uint8_t) { return QByteArray("?"); }, 4));
    run.clear();
  };
  for (char32_t c : text.toUcs4()) {
    if (c >= kRawByteBase && c <= kRawByteBase + 0xFF) {
      flush();
      out.append(static_cast<char>(c - kRawByteBase));
    } else {
      run.append(QString::fromUcs4(&c, 1));
    }
  }
  flush();
  return out;
}

std::u16string TextCodec::Cp949ToUtf16(const QByteArray& bytes) {
  const QString text = ToUnicode(bytes, "CP949");
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}
