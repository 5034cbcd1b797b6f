/*
 * Draws the program icon with QPainter. Pixmap paints a printer with paper on a 32-unit grid,
 * scaled to the requested size over a transparent background. Icon gathers the 16, 32 and 48 pixel
 * versions into one QIcon.
 */
#include "resources/AppIcon.h"

#include <QPainter>

QPixmap AppIcon::Pixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  // Paper coming out of the top.
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 2, 14, 14));
  for (int y = 6; y <= 12; y += 3) p.drawLine(QPointF(11, y), QPointF(21, y));
  // The printer body.
  p.setBrush(QColor(60, 90, 140));
  p.drawRoundedRect(QRectF(3, 13, 26, 13), 3, 3);
  // Paper slot and status light.
  p.setBrush(QColor(30, 30, 30));
  p.drawRect(QRectF(8, 16, 16, 2));
  p.setBrush(QColor(80, 220, 90));
  p.drawEllipse(QRectF(23, 21, 3, 3));
  return pixmap;
}

QIcon AppIcon::Icon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(Pixmap(size));
  return icon;
}
