// The framework layer's pure rules: integer exchange, dialog units, code
// page conversion, port names.
#include <gtest/gtest.h>

#include "link/ComPortNames.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/TextCodec.h"

namespace {

// One row of the integer table; value is compared only when ok is true, so failing rows just leave
// it at 0.
struct IntCase {
  const char* text;
  bool ok;
  int32_t value;
};

TEST(DataExchange, IntegerParseAcceptsWhatPercentDAccepts) {
  // The rows pin the accepted form: spaces around the number and a leading sign are allowed, and
  // the full int32_t range parses. One past INT32_MAX, empty text, a bare sign, trailing letters
  // or an inner space all fail.
  const IntCase cases[] = {
      {"1470", true, 1470},     {"  -5 ", true, -5},         {"+7", true, 7},
      {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"", false, 0},              {"abc", false, 0},
      {"12a", false, 0},        {"-", false, 0},             {"1 2", false, 0},
  };
  for (const IntCase& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(ParseDecimalInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
    // The output value after a failed parse isn't pinned, so only successful rows check it.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(DialogUnits, ConvertWithQuarterAndEighthOfTheBaseUnits) {
  const DialogUnits units(6, 13);
  // Each coordinate is scaled by base/4 across and base/8 down, then rounded: x 7*6/4 = 10.5 gives
  // 11, y 78*13/8 = 126.75 gives 127, width 183*6/4 = 274.5 gives 275, and height 152*13/8 = 247.
  EXPECT_EQ(units.ToPixels(7, 78, 183, 152), QRect(11, 127, 275, 247));
  // Four horizontal units make one base width (4*6/4 = 6) and eight vertical units one base height
  // (8*13/8 = 13).
  EXPECT_EQ(units.X(4), 6);
  EXPECT_EQ(units.Y(8), 13);
}

TEST(DialogUnits, KoreanFacesMapToNanumGothic) {
  EXPECT_EQ(DialogUnits::TemplateFont("돋움", 8).family(), QStringLiteral("NanumGothic"));
  // Size 8 from the template comes out as an 11-pixel font.
  EXPECT_EQ(DialogUnits::TemplateFont("돋움", 8).pixelSize(), 11);
  EXPECT_NE(DialogUnits::TemplateFont("MS Shell Dlg", 8).family(), QStringLiteral("NanumGothic"));
}

TEST(TextCodec, Cp949RoundTripsKoreanText) {
  const QString text = QString::fromUtf8("Get BDA 성공");
  const QByteArray cp949 = TextCodec::FromUnicode(text);
  EXPECT_EQ(cp949.size(), 12);  // 8 ASCII bytes and two 2-byte syllables
  EXPECT_EQ(TextCodec::ToUnicode(cp949), text);
}

TEST(TextCodec, BytesThePageCannotDecodeSurviveTheRoundTrip) {
  const QByteArray cases[] = {
      QByteArray("A\xFF" "B", 3),           // not a CP949 byte
      QByteArray("AB\xB0", 3),              // a lead byte cut off at the end
      QByteArray("\xB0\xA1\x80\x41", 4),  // a syllable, then a stray byte
  };
  // Each row is decoded and then encoded again, and must come back byte for byte, so bytes the
  // page can't decode aren't lost in between.
  for (const QByteArray& bytes : cases) {
    const QString text = TextCodec::ToUnicode(bytes);
    EXPECT_EQ(TextCodec::FromUnicode(text).toHex(' '), bytes.toHex(' '));
  }
  EXPECT_EQ(TextCodec::FromUnicode(QString::fromUtf8("A\u00E9")), QByteArray("A?"));  // not in CP949
}

struct PortCase {
  const char* item;
  const char* windowsPath;
  const char* devicePath;
};

TEST(ComPortNames, PathsOfPortItems) {
  const PortCase cases[] = {
      {"COM1", "COM1", "/dev/ttyS0"},
      {"COM9", "COM9", "/dev/ttyS8"},
      {"COM10", "\\\\.\\COM10", "/dev/ttyS9"},
      {"COM20", "\\\\.\\COM20", "/dev/ttyS19"},
      {"/dev/ttyUSB0", "\\\\.\\/dev/ttyUSB0", "/dev/ttyUSB0"},
  };
  for (const PortCase& c : cases) {
    EXPECT_EQ(ComPortNames::WindowsPath(QString::fromUtf8(c.item)), QString::fromUtf8(c.windowsPath)) << c.item;
    EXPECT_EQ(ComPortNames::DevicePath(QString::fromUtf8(c.item)), QString::fromUtf8(c.devicePath)) << c.item;
  }
}

}  // namespace
