/*
 * Turns dialog-unit rectangles into pixels. ForFont measures a font's average character width and
 * its height as the two bases, and TemplateFont picks the face and pixel size a template's font
 * maps to. X, Y and ToPixels then scale by baseX/4 and baseY/8, rounding to nearest.
 */
#include "platform/DialogUnits.h"

#include <QFontMetrics>
#include <cmath>

namespace {
// MulDiv with rounding, as the dialog manager uses.
int MulDiv(int value, int numerator, int denominator) {
  // Computed in double and rounded, halves away from zero: MulDiv(10, 7, 4) is 17.5 and gives 18.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// A face counts as Korean when any of its characters lies in the Hangul syllables block
// U+AC00..U+D7A3.
bool IsKoreanFace(const QString& face) {
  for (QChar c : face)
    if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
  return false;
}
}  // namespace

DialogUnits DialogUnits::ForFont(const QFont& font) {
  QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Width of 52 letters halved with rounding: a width of 364 gives 364 / 26 = 14, then (14 + 1) /
  // 2 = 7 pixels.
  return DialogUnits((width / 26 + 1) / 2, metrics.height());
}

QFont DialogUnits::TemplateFont(const char* face, int pointSize) {
  const QString name = QString::fromUtf8(face);
  QFont font(IsKoreanFace(name) ? QStringLiteral("NanumGothic") : QStringLiteral("DejaVu Sans"));
  // Points to pixels at 96 dpi: 9 pt gives 12 px.
  font.setPixelSize(MulDiv(pointSize, 96, 72));
  return font;
}

int DialogUnits::X(int dluX) const { return MulDiv(dluX, m_baseX, 4); }
int DialogUnits::Y(int dluY) const { return MulDiv(dluY, m_baseY, 8); }

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
