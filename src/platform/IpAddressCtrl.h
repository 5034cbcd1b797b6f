#pragma once
#include <QLineEdit>
#include <cstdint>

// The IP address control: four dotted fields of 0..255. The address is held
// with the first octet in the high byte.
class IpAddressCtrl : public QLineEdit {
 public:
  explicit IpAddressCtrl(QWidget* parent = nullptr);
  uint32_t GetAddress() const;
  void SetAddress(uint32_t address);
  // Dotted text "a.b.c.d"; false (nothing changed) when it is not an IPv4 address.
  bool SetDotted(const QString& text);
};
