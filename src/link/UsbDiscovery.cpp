/*
 * Walks sysfs to find usblp printers and read their USB IDs. PrinterNames filters and orders the
 * lpN entries. UsbDeviceDir follows an entry's device link up to the USB device directory, and
 * ReadFields turns that directory's attribute files into UsbDeviceFields. Every path is built from
 * the two roots, which SetRoots replaces for later calls.
 */
#include "link/UsbDiscovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Attribute files are a line of text; a missing file reads as nothing.
bool ReadAttribute(const QString& path, QString& value) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Trimmed to drop the newline that sysfs attribute values end with.
  value = QString::fromLocal8Bit(file.readAll()).trimmed();
  return true;
}

// The digits after "lp". Only names that matched ^lp[0-9]+$ reach this.
int PrinterNumber(const QString& name) { return name.mid(2).toInt(); }

}  // namespace

CUsbDiscovery::CUsbDiscovery()
    : m_sysfsRoot(QString::fromLatin1(kDefaultSysfsRoot)), m_deviceDir(QString::fromLatin1(kDefaultDeviceDir)) {}

void CUsbDiscovery::SetRoots(const QString& sysfsRoot, const QString& deviceDir) {
  m_sysfsRoot = sysfsRoot;
  m_deviceDir = deviceDir;
}

QString CUsbDiscovery::ClassDir() const { return m_sysfsRoot + QStringLiteral("/class/usbmisc"); }

QString CUsbDiscovery::NodePath(const QString& name) const { return m_deviceDir + QStringLiteral("/usb/") + name; }

bool CUsbDiscovery::PrinterNames(QStringList& names) const {
  const QDir classDir(ClassDir());
  // False means the directory cannot be read, which differs from true with an empty list. names is
  // not cleared in that case.
  if (!classDir.exists() || !classDir.isReadable()) return false;
  static const QRegularExpression printerName(QStringLiteral("^lp[0-9]+$"));
  names.clear();
  for (const QString& entry : classDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (printerName.match(entry).hasMatch()) names.append(entry);
  // Numeric order puts lp10 after lp2, where a plain string sort would put it first.
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return PrinterNumber(a) < PrinterNumber(b); });
  return true;
}

QString CUsbDiscovery::UsbDeviceDir(const QString& name) const {
  // canonicalFilePath resolves the link and gives an empty string when the target does not exist.
  const QString interfaceDir =
      QFileInfo(ClassDir() + QLatin1Char('/') + name + QStringLiteral("/device")).canonicalFilePath();
  if (interfaceDir.isEmpty()) return {};
  // The interface directory's parent is the USB device directory.
  return QFileInfo(interfaceDir).absolutePath();
}

bool CUsbDiscovery::ReadFields(const QString& usbDeviceDir, UsbDeviceFields& fields) {
  QString vendor, product, serial;
  if (usbDeviceDir.isEmpty() || !ReadAttribute(usbDeviceDir + QStringLiteral("/idVendor"), vendor) ||
      !ReadAttribute(usbDeviceDir + QStringLiteral("/idProduct"), product))
    return false;
  // An empty serial file is treated like a missing one.
  if (!ReadAttribute(usbDeviceDir + QStringLiteral("/serial"), serial) || serial.isEmpty())
    serial = QFileInfo(usbDeviceDir).fileName();
  fields = UsbDeviceFields::FromIds(vendor, product, serial);
  return true;
}
