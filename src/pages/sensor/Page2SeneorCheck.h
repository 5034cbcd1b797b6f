#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <optional>

#include "pages/sensor/SensorStatus.h"
#include "platform/PropertyPage.h"

class ISendPath;

// The paper sensor page ("2. Sensor"): asks the printer for its paper-sensor
// status byte and shows what it means for four model families at once, each
// result green in its sensor's normal state and pink otherwise; two more
// actions put the mark sensor on the mechanism side or the cover side.
// F2, F3 and F4 run the three actions.
class CPage2SeneorCheck : public CPropertyPage {
 public:
  explicit CPage2SeneorCheck(ISendPath& path);

  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(QKeyEvent* key) override;
  std::optional<QColor> OnCtlColor(int id) override;

  void OnBnClickedSensorCheck();
  void OnBnClickedMechaSensorOn();
  void OnBnClickedCoverSensorOn();
  // The status reply: shows the meaning of the batch's last byte (each byte
  // would overwrite every result in turn) and stops asking for replies. An
  // empty batch leaves the results as they are.
  LRESULT OnSensorMessage(WPARAM length, LPARAM bytes);
  // Every result becomes a single blank while a reply is awaited.
  void ClearSensorTexts();

  QString m_strG1Front, m_strG1Paper, m_strG1Roll, m_strG1Mark;
  QString m_strG2Roll, m_strG2Cover, m_strG2Paper;
  QString m_strG3Mark, m_strG3Cover, m_strG3Paper, m_strG3Front, m_strG3Roll;
  QString m_strG4MarkMecha, m_strG4MarkCover, m_strG4Cover, m_strG4Paper;

 private:
  // The result members in the order of SensorStatus::Rules().
  static const std::array<QString CPage2SeneorCheck::*, SensorStatus::kRuleCount> kResults;
  void ShowStatus(uint8_t status);

  ISendPath& m_path;
};
