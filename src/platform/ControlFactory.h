#pragma once
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"

class QWidget;

// Makes the Qt widget for one template row, placed and styled as the row says.
class ControlFactory {
 public:
  static QWidget* Create(const ControlTemplate& row, const DialogUnits& units, QWidget* parent);
  // The control kind of a widget made here (for dumps and tests).
  static ControlKind KindOf(const QWidget* widget);
};
