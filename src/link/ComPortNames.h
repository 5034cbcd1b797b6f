#pragma once
#include <QString>
#include <QStringList>

// Names of serial ports: the "COMn" items of the port list and what they
// open on each platform, plus the serial devices present on this machine.
class ComPortNames {
 public:
  // The path the original platform opens for a port item: "COM1".."COM9" as
  // they are; any other (e.g. "COM10") behind the device-namespace prefix \\.\ .
  static QString WindowsPath(const QString& port);
  // The device opened on Linux: "COMn" is /dev/ttyS(n-1); any other item is a path.
  static QString DevicePath(const QString& port);
  // The USB and ACM serial devices under devDir, sorted, as full paths.
  static QStringList PresentDevices(const QString& devDir = QStringLiteral("/dev"));
};
