/*
 * Turns one dialog-template row into a Qt widget. Create sends the combo kinds to MakeCombo and
 * every other kind to MakeWidget (edits via MakeEdit). It places the widget in pixels from the
 * DialogUnits, then applies the style bits shared by all kinds. The row's kind and id are stored
 * as dynamic properties on the widget, and KindOf reads the kind back.
 */
#include "platform/ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVariant>
#include <algorithm>

#include "platform/IpAddressCtrl.h"
#include "platform/MultiLineEdit.h"

namespace {

const char* const kKindProperty = "qd47_kind";

// Combo boxes size themselves: the template height covers the open list, so the closed box gets
// one line and the rest decides how many items the list shows.
QWidget* MakeCombo(const ControlTemplate& row, const DialogUnits& units, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(row.kind == ControlKind::ComboDropDown);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(row.items);
  // Starts with no item selected, so nothing shows until the program or the user picks one.
  combo->setCurrentIndex(-1);
  // The template height is the dropped-down height; the closed box is one line.
  const int closedHeight = units.Y(12) + 2;
  const int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
  // Example: a 100-pixel template height, a 22-pixel closed box and 18-pixel items give (100 - 22)
  // / 18 = 4 visible items; a template no taller than the closed box still shows 1.
  combo->setMaxVisibleItems(std::max(1, (units.Y(row.cy) - closedHeight) / itemHeight));
  combo->setGeometry(units.X(row.x), units.Y(row.y), units.X(row.cx), closedHeight);
  return combo;
}

// Multi-line rows become a MultiLineEdit whose scroll bars appear only when the style asks for
// them; all other edit rows become a single-line QLineEdit.
QWidget* MakeEdit(const ControlTemplate& row, QWidget* parent) {
  if (row.style & kMultiLine) {
    auto* edit = new MultiLineEdit(parent);
    edit->setReadOnly(row.style & kReadOnly);
    edit->setVerticalScrollBarPolicy((row.style & kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((row.style & kHScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Auto horizontal scroll: long lines scroll sideways with the caret instead of wrapping.
    if (row.style & kAutoHScroll) edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(row.style & kReadOnly);
  // Typing is limited to digits; text set by the program is taken as it is,
  // so the exchange still meets (and refuses) anything else.
  if (row.style & kNumber)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// Builds every kind except the two combo kinds, which give nullptr here because Create sends them
// to MakeCombo instead; a null row text becomes an empty caption.
QWidget* MakeWidget(const ControlTemplate& row, QWidget* parent) {
  const QString text = QString::fromUtf8(row.text ? row.text : "");
  switch (row.kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::Static: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(((row.style & kCenter) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      // A style sheet keeps the line black whatever text colour the owner picks.
      if (row.style & kBorder) label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; }"));
      return label;
    }
    case ControlKind::BlackFrame: {
      auto* frame = new QFrame(parent);
      frame->setFrameShape(QFrame::Box);
      frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; }"));
      return frame;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new QPushButton(text, parent);
      button->setDefault(row.kind == ControlKind::DefPushButton);
      return button;
    }
    case ControlKind::RadioButton:
      return new QRadioButton(text, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::Edit:
      return MakeEdit(row, parent);
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setHorizontalScrollBarPolicy((row.style & kHScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      list->setVerticalScrollBarPolicy((row.style & kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      list->setUniformItemSizes(true);
      return list;
    }
    case ControlKind::IpAddress:
      return new IpAddressCtrl(parent);
    case ControlKind::ComboDropList:
    case ControlKind::ComboDropDown:
      break;
  }
  return nullptr;
}

}  // namespace

QWidget* ControlFactory::Create(const ControlTemplate& row, const DialogUnits& units, QWidget* parent) {
  const bool isCombo = row.kind == ControlKind::ComboDropList || row.kind == ControlKind::ComboDropDown;
  QWidget* widget = isCombo ? MakeCombo(row, units, parent) : MakeWidget(row, parent);
  // Combos already have their geometry from MakeCombo; every other widget takes the row's full
  // rectangle.
  if (!isCombo) widget->setGeometry(units.ToPixels(row.x, row.y, row.cx, row.cy));
  widget->setProperty(kKindProperty, static_cast<int>(row.kind));
  widget->setProperty("qd47_id", row.id);
  if (row.style & kHidden) widget->setVisible(false);
  if (row.style & kDisabled) widget->setEnabled(false);
  // Right-to-left layout puts a check box's or radio button's text to the left of its indicator.
  if (row.style & kLeftText) widget->setLayoutDirection(Qt::RightToLeft);
  return widget;
}

// A widget without the kind property reads as 0, so it yields whichever kind has the value 0.
ControlKind ControlFactory::KindOf(const QWidget* widget) {
  return static_cast<ControlKind>(widget->property(kKindProperty).toInt());
}
