#pragma once
#include <QIcon>
#include <QPixmap>

// The program's icon (resource 128): a small receipt printer, drawn in code.
class AppIcon {
 public:
  static QPixmap Pixmap(int size);
  static QIcon Icon();
};
