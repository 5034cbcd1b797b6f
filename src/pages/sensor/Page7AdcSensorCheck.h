#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "pages/sensor/AdcGrid.h"
#include "platform/PropertyPage.h"
#include "printer-bytes/ByteBlock.h"

class ISendPath;
struct AdcReading;

// The analogue sensor page ("7. ADC 센서체크"): queries the printer's analogue
// channels, shows each reading in hex and decimal with its OK/NG/XX verdict
// for the chosen model, and runs the automatic test that files twenty
// readings into a grid of four sensors by five samples with a Total and an
// average per sensor. Replies are handled while the test waits.
class CPage7AdcSensorCheck : public CPropertyPage {
 public:
  explicit CPage7AdcSensorCheck(ISendPath& path);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  std::optional<QColor> OnCtlColor(int id) override;

  void OnBnClickedPaperSensor();
  void OnBnClickedMarkSensor();
  void OnBnClickedCoverSensor();
  void OnBnClickedMarkBackSensor();
  void OnBnClickedMechaSensorOn();
  void OnBnClickedCoverSensorOn();
  void OnBnClickedPaperSensing();
  void OnBnClickedAutoSensing();
  void OnBnClickedSensorCheck();
  void OnBnClickedAutoTest();
  void OnCbnSelchangeModel();
  // One reply: logs it, judges it, adds it to its row sum and, during the
  // test, files it under the awaited step; the last step fills the totals.
  LRESULT OnAdcMessage(WPARAM length, LPARAM bytes);
  // Every cell and average becomes a single blank; the row sums start again.
  void ResetGrid();

  // The newest text the reply log keeps (about 2,000 two-byte reply lines);
  // older lines are dropped, as the receive list drops its oldest.
  static constexpr int kLogRetainChars = 32 * 1024;

  QString m_strState;                                // edit 1148
  AdcGrid::Cells m_strCell;                          // statics 1163 .. 1186
  std::array<QString, AdcGrid::kRows> m_strAverage;  // statics 1188 .. 1191
  // The test step whose reply is awaited: 1 .. 20 during the test, 21 after it.
  int32_t m_nStep = 0;
  // Running sums of the readings per grid row: one set for the whole
  // process, shared by every page object; 64-bit, so a long run of large
  // readings cannot overflow them.
  static inline std::array<int64_t, AdcGrid::kRows> m_nRowSum{};

 private:
  void SendArmed(const ByteBlock& bytes);
  void FileReading(const AdcReading& reading);
  void FillTotals();
  void ShowModel(int model);

  ISendPath& m_path;
};
