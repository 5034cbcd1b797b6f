#pragma once
// The name by which the program knows a USB printer, USB\VID_vvvv&PID_pppp\INSTANCE,
// and the three fields cut from it. The vendor field is what the printer-model
// check compares. The name is built either from a Windows device-interface path
// (the form the model's vendor IDs were first written against) or from the IDs
// Linux publishes in sysfs; both give the same name, so the check behaves the
// same whichever way the device was found.
#include <QString>

struct UsbDeviceFields {
  QString normalised;  // e.g. USB\VID_4E7B&PID_0001\A1B2C3
  QString busClass;    // text before the first '\' ("USB"); empty when there is none
  QString vendor;      // the 4 characters from position 8 (fewer when the name is short)
  QString product;     // the 4 characters from position 17 (fewer when the name is short)

  // \\?\usb#vid_abcd&pid_1234#5&2f&0&1#{guid} -> USB\VID_ABCD&PID_1234\5&2F&0&1:
  // drops the first 4 characters (the \\?\ prefix), cuts the text before its
  // last '#' (nothing is cut without one), turns every other '#' into '\' and
  // upper-cases the result.
  static UsbDeviceFields FromInterfacePath(const QString& devicePath);
  // idVendor and idProduct as sysfs shows them (hex, any case, may end in a
  // newline) become four upper-case hex digits; instance (the serial number)
  // is upper-cased. A value that is not hex is kept, trimmed and upper-cased.
  static UsbDeviceFields FromIds(const QString& idVendor, const QString& idProduct, const QString& instance);
  // Cuts the three fields from an already normalised name.
  static UsbDeviceFields FromNormalised(const QString& normalised);
};
