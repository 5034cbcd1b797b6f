#pragma once
// Conversion between the program's code pages and Unicode, through iconv.
// CP949 is the code page the program holds its text in; the print jobs also
// need Shift-JIS and UTF-8 bytes.
#include <QByteArray>
#include <QString>
#include <string>

class TextCodec {
 public:
  // Bytes in code page `codepage` (an iconv name such as "CP949") to Unicode.
  // A byte the page cannot decode is kept as the private-use character
  // U+F700 + byte, so FromUnicode gives it back unchanged; never fails.
  static QString ToUnicode(const QByteArray& bytes, const char* codepage = "CP949");
  // Unicode to code page bytes; kept raw bytes come back as they were;
  // characters the page lacks become '?'.
  static QByteArray FromUnicode(const QString& text, const char* codepage = "CP949");
  // CP949 bytes to UTF-16 code units (what the TrueType text command sends).
  static std::u16string Cp949ToUtf16(const QByteArray& bytes);
};
