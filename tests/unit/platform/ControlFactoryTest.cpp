// Controls made from template rows: a bordered, centred static keeps a black
// line while its owner colours the text.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "platform/ControlFactory.h"
#include "platform/DialogUnits.h"

namespace {

// Scans every pixel and stops at the first one the test accepts.
bool HasPixel(const QImage& image, const std::function<bool(QColor)>& test) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixelColor(x, y))) return true;
  return false;
}

TEST(ControlFactory, BorderedCentredStaticDrawsBlackLineAndColouredText) {
  QWidget parent;
  parent.resize(200, 100);
  const DialogUnits units = DialogUnits::ForFont(DialogUnits::TemplateFont("MS Shell Dlg", 8));
  // A bordered, centred static whose text the test then colours green.
  const ControlTemplate row{1237, ControlKind::Static, "OK", {}, 10, 10, 44, 13, kBorder | kCenter};
  auto* label = qobject_cast<QLabel*>(ControlFactory::Create(row, units, &parent));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
  label->setPalette(palette);

  const QImage image = label->grab().toImage();
  // Mid-height on the left edge and mid-width on the top edge, the border line stays black even
  // though the palette's WindowText is now green.
  EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::black));
  // The 40-step margin over red and blue means a greyish edge pixel of the text cannot pass; only
  // text drawn in the palette's green does.
  EXPECT_TRUE(HasPixel(image, [](QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }));
}

TEST(ControlFactory, PlainStaticIsLeftAlignedWithoutLine) {
  QWidget parent;
  const DialogUnits units = DialogUnits::ForFont(DialogUnits::TemplateFont("MS Shell Dlg", 8));
  // No style bits, so the label gets neither centring nor a line.
  const ControlTemplate row{-1, ControlKind::Static, "Slot", {}, 10, 10, 44, 13, kStyleNone};
  auto* label = qobject_cast<QLabel*>(ControlFactory::Create(row, units, &parent));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  // An empty style sheet shows that no styling was applied to the plain label.
  EXPECT_TRUE(label->styleSheet().isEmpty());
}

}  // namespace
