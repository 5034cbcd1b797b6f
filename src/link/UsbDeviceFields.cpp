/*
 * Builds the name USB\VID_vvvv&PID_pppp\INSTANCE from either source and cuts vendor and product at
 * fixed offsets. Both builders must give exactly this layout for the offsets to hold.
 */
#include "link/UsbDeviceFields.h"

namespace {

constexpr int kPrefixLength = 4;  // "\\?\"
constexpr int kVendorPos = 8;     // USB\VID_[vvvv]
constexpr int kProductPos = 17;   // USB\VID_vvvv&PID_[pppp]
constexpr int kIdLength = 4;

QString HexId(const QString& text) {
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok, 16);
  // A value that is not hex, or is above 0xFFFF, passes through trimmed and upper-cased; for
  // example "xyz\n" becomes "XYZ".
  if (!ok || value > 0xFFFF) return text.trimmed().toUpper();
  // Pads to four digits: "4e7b\n" becomes "4E7B", and "a" becomes "000A".
  return QStringLiteral("%1").arg(value, kIdLength, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

UsbDeviceFields UsbDeviceFields::FromInterfacePath(const QString& devicePath) {
  QString name = devicePath.mid(kPrefixLength);
  const qsizetype lastHash = name.lastIndexOf(QLatin1Char('#'));
  // The part from the last '#' onward is dropped.
  if (lastHash >= 0) name.truncate(lastHash);
  name.replace(QLatin1Char('#'), QLatin1Char('\\'));
  return FromNormalised(name.toUpper());
}

UsbDeviceFields UsbDeviceFields::FromIds(const QString& idVendor, const QString& idProduct, const QString& instance) {
  return FromNormalised(
      QStringLiteral("USB\\VID_%1&PID_%2\\%3").arg(HexId(idVendor), HexId(idProduct), instance.trimmed().toUpper()));
}

UsbDeviceFields UsbDeviceFields::FromNormalised(const QString& normalised) {
  UsbDeviceFields fields;
  fields.normalised = normalised;
  const qsizetype separator = normalised.indexOf(QLatin1Char('\\'));
  fields.busClass = separator < 0 ? QString() : normalised.left(separator);
  fields.vendor = normalised.mid(kVendorPos, kIdLength);
  fields.product = normalised.mid(kProductPos, kIdLength);
  return fields;
}
