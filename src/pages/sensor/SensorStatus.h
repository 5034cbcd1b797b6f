#pragma once
// What the paper-sensor status byte means for the four model families: one
// rule per result static of the paper sensor page, with the text it shows and
// the text of the sensor's normal state (drawn green; anything else pink).
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

struct SensorRule {
  int controlId;
  uint8_t mask;           // the rule holds when every bit of mask is set
  const char* whenSet;    // text when the rule holds
  const char* whenClear;  // text otherwise
  const char* normal;     // the sensor's normal-state text
};

class SensorStatus {
 public:
  static constexpr int kRuleCount = 16;
  static inline const QColor kNormalColor{0, 128, 0};
  static inline const QColor kAlertColor{255, 20, 147};

  // In the order of the page's members (m_strG1Front .. m_strG4Paper).
  static const std::array<SensorRule, kRuleCount>& Rules();
  static QString Text(const SensorRule& rule, uint8_t status);
  // Green when shown is exactly the normal-state text, pink otherwise (blank included).
  static QColor Color(const SensorRule& rule, const QString& shown);
};
