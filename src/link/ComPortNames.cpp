/*
 * Maps the "COMn" port items to the paths each platform opens, and lists the USB and ACM serial
 * devices present.
 */
#include "link/ComPortNames.h"

#include <QDir>
#include <QRegularExpression>

QString ComPortNames::WindowsPath(const QString& port) {
  // "COM1" has a one-character suffix and is returned as it is; "COM10" becomes \\.\COM10.
  if (port.mid(3).size() == 1) return port;
  return QStringLiteral("\\\\.\\") + port;
}

QString ComPortNames::DevicePath(const QString& port) {
  static const QRegularExpression kComN(QStringLiteral("^COM([1-9][0-9]*)$"));
  const QRegularExpressionMatch match = kComN.match(port);
  if (!match.hasMatch()) return port;
  // "COM3" maps to /dev/ttyS2. "COM0" does not match, so it is returned unchanged.
  return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
}

QStringList ComPortNames::PresentDevices(const QString& devDir) {
  QDir dir(devDir);
  QStringList found;
  for (const QString& name :
       dir.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::System, QDir::Name))
    found << dir.filePath(name);
  return found;
}
