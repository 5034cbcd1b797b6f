#pragma once
#include <QFont>
#include <QRect>

// Converts dialog units to pixels from a font's average character size, the
// way the Windows dialog manager does: x * baseX / 4 and y * baseY / 8.
class DialogUnits {
 public:
  DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
  static DialogUnits ForFont(const QFont& font);
  // The font a template names, mapped onto the faces we ship: Korean faces
  // to NanumGothic, "MS Shell Dlg" and others to DejaVu Sans; point size at 96 dpi.
  static QFont TemplateFont(const char* face, int pointSize);

  int X(int dluX) const;
  int Y(int dluY) const;
  QRect ToPixels(int x, int y, int cx, int cy) const;
  int BaseX() const { return m_baseX; }
  int BaseY() const { return m_baseY; }

 private:
  int m_baseX;
  int m_baseY;
};
