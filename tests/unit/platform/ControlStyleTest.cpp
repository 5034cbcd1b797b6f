// Template style bits that change how a control takes input or is drawn.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/ControlFactory.h"

namespace {

const DialogUnits kUnits(6, 13);

TEST(ControlStyle, NumberEditTakesOnlyTypedDigits) {
  QWidget parent;
  const ControlTemplate row{1, ControlKind::Edit, "", {}, 0, 0, 50, 12, kNumber};
  auto* edit = qobject_cast<QLineEdit*>(ControlFactory::Create(row, kUnits, &parent));
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "1a-2 3x");
  EXPECT_EQ(edit->text(), "123");
  // The program may still set any text: the data exchange judges it.
  edit->setText("-1");
  EXPECT_EQ(edit->text(), "-1");

  const ControlTemplate plain{2, ControlKind::Edit, "", {}, 0, 0, 50, 12, kStyleNone};
  auto* free = qobject_cast<QLineEdit*>(ControlFactory::Create(plain, kUnits, &parent));
  QTest::keyClicks(free, "1a");
  EXPECT_EQ(free->text(), "1a");
}

TEST(ControlStyle, LeftTextPutsTheBoxAfterTheText) {
  QWidget parent;
  const ControlTemplate left{1, ControlKind::CheckBox, "Use Protocol :", {}, 0, 0, 60, 10, kLeftText};
  const ControlTemplate right{2, ControlKind::CheckBox, "Other", {}, 0, 20, 60, 10, kStyleNone};
  EXPECT_EQ(ControlFactory::Create(left, kUnits, &parent)->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(ControlFactory::Create(right, kUnits, &parent)->layoutDirection(), Qt::LeftToRight);
}

}  // namespace
