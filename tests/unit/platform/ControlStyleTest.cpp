// Template style bits that change how a control takes input or is drawn.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>

#include "platform/ControlFactory.h"

namespace {

// Fixed dialog units shared by every test here, so the sizes do not depend on a font.
const DialogUnits kUnits(6, 13);

TEST(ControlStyle, NumberEditTakesOnlyTypedDigits) {
  QWidget parent;
  const ControlTemplate row{1, ControlKind::Edit, "", {}, 0, 0, 50, 12, kNumber};
  auto* edit = qobject_cast<QLineEdit*>(ControlFactory::Create(row, kUnits, &parent));
  ASSERT_NE(edit, nullptr);
  // Each character arrives as a typed key. Only digits are kept, so "1a-2 3x" becomes "123".
  QTest::keyClicks(edit, "1a-2 3x");
  EXPECT_EQ(edit->text(), "123");
  // The program may still set any text: the data exchange judges it.
  edit->setText("-1");
  EXPECT_EQ(edit->text(), "-1");

  // The same edit without kNumber keeps letters, showing that the filter comes from the style bit
  // alone.
  const ControlTemplate plain{2, ControlKind::Edit, "", {}, 0, 0, 50, 12, kStyleNone};
  auto* free = qobject_cast<QLineEdit*>(ControlFactory::Create(plain, kUnits, &parent));
  QTest::keyClicks(free, "1a");
  EXPECT_EQ(free->text(), "1a");
}

TEST(ControlStyle, LeftTextPutsTheBoxAfterTheText) {
  QWidget parent;
  const ControlTemplate left{1, ControlKind::CheckBox, "Use Protocol :", {}, 0, 0, 60, 10, kLeftText};
  const ControlTemplate right{2, ControlKind::CheckBox, "Other", {}, 0, 20, 60, 10, kStyleNone};
  // kLeftText sets a right-to-left layout, which places the check box after its text. A checkbox
  // without the bit stays left-to-right.
  EXPECT_EQ(ControlFactory::Create(left, kUnits, &parent)->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(ControlFactory::Create(right, kUnits, &parent)->layoutDirection(), Qt::LeftToRight);
}

// Scans every pixel and stops at the first one the test accepts.
bool HasPixel(const QImage& image, const std::function<bool(QColor)>& test) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixelColor(x, y))) return true;
  return false;
}

// A result box: the line stays black while its owner colours the text.
TEST(ControlStyle, BorderedCentredStaticDrawsBlackLineAndColouredText) {
  QWidget parent;
  // The bordered, centred result box, built with the fixed units instead of font-based ones.
  const ControlTemplate row{1237, ControlKind::Static, "OK", {}, 10, 10, 44, 13, kBorder | kCenter};
  auto* label = qobject_cast<QLabel*>(ControlFactory::Create(row, kUnits, &parent));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
  label->setPalette(palette);

  const QImage image = label->grab().toImage();
  // The border's left and top edges stay black although WindowText is now green.
  EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::black));
  // A clearly green pixel shows the text itself took the palette colour; the 40-step margin rules
  // out grey edge pixels.
  EXPECT_TRUE(HasPixel(image, [](QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }));

  // A plain static in the same parent, placed lower: it is left-aligned and gets no style sheet.
  const ControlTemplate plain{-1, ControlKind::Static, "Slot", {}, 10, 30, 44, 13, kStyleNone};
  auto* plainLabel = qobject_cast<QLabel*>(ControlFactory::Create(plain, kUnits, &parent));
  EXPECT_EQ(plainLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_TRUE(plainLabel->styleSheet().isEmpty());
}

}  // namespace
