/*
 * Builds a fake sysfs and /dev under a temporary directory. Each added device gets a USB device
 * directory under one fixed host controller path, holding idVendor and idProduct files, plus an
 * interface directory with a usbmisc entry and a class/usbmisc link to that entry. Printers may
 * also get a dev/usb/lpN link to a given node.
 */
#include "FakeUsbSysfs.h"

#include <QDir>
#include <QFile>

namespace {
constexpr const char* kHostController = "devices/pci0000:00/0000:00:14.0/usb1";

// Sysfs attribute files end in a newline, so one is appended. If the file cannot be opened,
// nothing is written and no error is reported.
void WriteAttribute(const QString& path, const QString& value) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write((value + QLatin1Char('\n')).toLocal8Bit());
}

// Adds <interface>/usbmisc/<name> with its "device" link and the class entry.
void AddUsbMiscDevice(const QString& sysfs, const QString& interfaceRel, const QString& name) {
  const QString miscRel = interfaceRel + QStringLiteral("/usbmisc/") + name;
  QDir().mkpath(sysfs + QLatin1Char('/') + miscRel);
  // The link sits in <interface>/usbmisc/<name>, so three levels up is the USB device directory.
  // For port 2 the target is "../../../1-2:1.0", which is the interface itself.
  QFile::link(QStringLiteral("../../../") + interfaceRel.section(QLatin1Char('/'), -1),
              sysfs + QLatin1Char('/') + miscRel + QStringLiteral("/device"));
  QDir().mkpath(sysfs + QStringLiteral("/class/usbmisc"));
  // From class/usbmisc, two levels up is the sysfs root, so the relative miscRel resolves from
  // there.
  QFile::link(QStringLiteral("../../") + miscRel, sysfs + QStringLiteral("/class/usbmisc/") + name);
}
}  // namespace

// dev/usb must exist before AddPrinter can place an lpN link in it.
FakeUsbSysfs::FakeUsbSysfs() { QDir().mkpath(DeviceDir() + QStringLiteral("/usb")); }

QString FakeUsbSysfs::SysfsRoot() const { return m_dir.path() + QStringLiteral("/sys"); }
QString FakeUsbSysfs::DeviceDir() const { return m_dir.path() + QStringLiteral("/dev"); }
QString FakeUsbSysfs::NodePath(int n) const { return DeviceDir() + QStringLiteral("/usb/lp%1").arg(n); }

QString FakeUsbSysfs::UsbDeviceDir(int port) const {
  return QStringLiteral("%1/1-%2").arg(QLatin1String(kHostController)).arg(port);
}

void FakeUsbSysfs::AddClassDir() { QDir().mkpath(SysfsRoot() + QStringLiteral("/class/usbmisc")); }

void FakeUsbSysfs::AddPrinter(int n, int port, const QString& idVendor, const QString& idProduct,
                              const QString& serial, const QString& nodeTarget) {
  const QString deviceRel = UsbDeviceDir(port);
  const QString device = SysfsRoot() + QLatin1Char('/') + deviceRel;
  QDir().mkpath(device);
  WriteAttribute(device + QStringLiteral("/idVendor"), idVendor);
  WriteAttribute(device + QStringLiteral("/idProduct"), idProduct);
  if (!serial.isEmpty()) WriteAttribute(device + QStringLiteral("/serial"), serial);
  // Printers use interface 0, so port 2 gives "1-2:1.0". AddOtherDevice uses 1.1, so both can
  // share one device directory.
  AddUsbMiscDevice(SysfsRoot(), deviceRel + QStringLiteral("/1-%1:1.0").arg(port), QStringLiteral("lp%1").arg(n));
  if (!nodeTarget.isEmpty()) QFile::link(nodeTarget, NodePath(n));
}

void FakeUsbSysfs::AddOtherDevice(const QString& name, int port) {
  const QString deviceRel = UsbDeviceDir(port);
  QDir().mkpath(SysfsRoot() + QLatin1Char('/') + deviceRel);
  WriteAttribute(SysfsRoot() + QLatin1Char('/') + deviceRel + QStringLiteral("/idVendor"), QStringLiteral("4e7b"));
  WriteAttribute(SysfsRoot() + QLatin1Char('/') + deviceRel + QStringLiteral("/idProduct"), QStringLiteral("0009"));
  AddUsbMiscDevice(SysfsRoot(), deviceRel + QStringLiteral("/1-%1:1.1").arg(port), name);
}
