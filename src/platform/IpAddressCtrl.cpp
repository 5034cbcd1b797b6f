/*
 * A line edit holding an IPv4 address packed into a uint32_t with the first octet in the high
 * byte. A validator limits typing to dotted fields of 0..255. GetAddress reads the text back,
 * filling gaps with zeros, and SetDotted accepts only complete four-field text.
 */
#include "platform/IpAddressCtrl.h"

#include <QRegularExpressionValidator>
#include <QStringList>

IpAddressCtrl::IpAddressCtrl(QWidget* parent) : QLineEdit(parent) {
  // Every field is optional, so unfinished text such as "192.168." still matches while the user
  // types, but a field of 256 or a fifth field does not.
  static const QRegularExpression kDotted(
      QStringLiteral("^((25[0-5]|2[0-4]\\d|1?\\d?\\d)?\\.){0,3}(25[0-5]|2[0-4]\\d|1?\\d?\\d)?$"));
  setValidator(new QRegularExpressionValidator(kDotted, this));
  SetAddress(0);
}

uint32_t IpAddressCtrl::GetAddress() const {
  const QStringList parts = text().split(QLatin1Char('.'));
  uint32_t address = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t octet = i < parts.size() ? parts[i].toUInt() : 0;
    address = (address << 8) | (octet & 0xFF);
  }
  return address;
}

void IpAddressCtrl::SetAddress(uint32_t address) {
  setText(QStringLiteral("%1.%2.%3.%4")
              .arg(address >> 24)
              .arg((address >> 16) & 0xFF)
              .arg((address >> 8) & 0xFF)
              .arg(address & 0xFF));
}

bool IpAddressCtrl::SetDotted(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  // "1.2.3" and "1.2.3.4.5" are refused; an empty field fails toUInt, so "1..2.3" is refused too.
  if (parts.size() != 4) return false;
  uint32_t address = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const uint value = part.toUInt(&ok);
    if (!ok || value > 255) return false;
    address = (address << 8) | value;
  }
  // The text is set only after all four fields passed, so a false return leaves it as it was.
  SetAddress(address);
  return true;
}
