#pragma once
// A fake sysfs and /dev in a temporary directory, laid out as the kernel's
// printer driver (usblp) publishes printers:
//   sys/class/usbmisc/lpN -> ../../devices/.../usb1/1-P/1-P:1.0/usbmisc/lpN
//   sys/devices/.../1-P/1-P:1.0/usbmisc/lpN/device -> ../../../1-P:1.0
//   sys/devices/.../1-P/{idVendor,idProduct,serial}
//   dev/usb/lpN -> the node standing in for the printer (a pty slave)
#include <QString>
#include <QTemporaryDir>

class FakeUsbSysfs {
 public:
  FakeUsbSysfs();
  bool IsValid() const { return m_dir.isValid(); }
  QString SysfsRoot() const;
  QString DeviceDir() const;
  QString NodePath(int n) const;

  // Creates sys/class/usbmisc (empty: the class exists, no device in it).
  void AddClassDir();
  // Adds printer lpN on USB device 1-port. An empty serial leaves the serial
  // file out (a device without a serial number string); an empty nodeTarget
  // leaves the node out.
  void AddPrinter(int n, int port, const QString& idVendor, const QString& idProduct, const QString& serial,
                  const QString& nodeTarget);
  // Adds a usbmisc device that is not a printer (hiddevN, cdc-wdmN, ...).
  void AddOtherDevice(const QString& name, int port);

 private:
  QString UsbDeviceDir(int port) const;
  QTemporaryDir m_dir;
};
