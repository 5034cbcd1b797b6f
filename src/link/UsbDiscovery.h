#pragma once
// Finds USB printer-class devices the way the kernel's printer driver (usblp)
// publishes them. Each printer interface the driver binds is a device of the
// class "usbmisc" named lpN: <sysfs>/class/usbmisc/lpN, with the node
// <dev>/usb/lpN. Its "device" link leads to the USB interface directory
// (e.g. .../1-2/1-2:1.0), whose parent is the USB device directory holding
// idVendor and idProduct (hex) and, when the device has a serial number
// string, serial. Other usbmisc devices (hiddevN, cdc-wdmN, ...) are not
// printers and are skipped.
//
// Both roots are parameters so that tests can lay out a fake tree. Reads
// only; every call is cheap and may run on the UI thread.
#include <QString>
#include <QStringList>

#include "link/UsbDeviceFields.h"

class CUsbDiscovery {
 public:
  static constexpr const char* kDefaultSysfsRoot = "/sys";
  static constexpr const char* kDefaultDeviceDir = "/dev";

  CUsbDiscovery();
  void SetRoots(const QString& sysfsRoot, const QString& deviceDir);

  // The printer devices present ("lp0", "lp2", "lp10": in the order of N).
  // False when the usbmisc class directory cannot be read at all.
  bool PrinterNames(QStringList& names) const;
  // The USB device directory of printer name (the parent of the interface its
  // "device" link leads to); empty when the link cannot be followed.
  QString UsbDeviceDir(const QString& name) const;
  // Reads idVendor, idProduct and serial of the USB device directory into
  // fields. Without a serial number the directory's name (the bus port path,
  // e.g. "1-2") stands in as the instance part. False when an ID is missing.
  static bool ReadFields(const QString& usbDeviceDir, UsbDeviceFields& fields);
  // The node the driver gives printer name: <dev>/usb/<name>.
  QString NodePath(const QString& name) const;
  // <sysfs>/class/usbmisc: where the printers are listed (for messages).
  QString ClassDir() const;

 private:
  QString m_sysfsRoot;
  QString m_deviceDir;
};
