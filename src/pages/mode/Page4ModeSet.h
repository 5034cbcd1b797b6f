#pragma once
#include <cstdint>

#include "pages/mode/ModeCommand.h"
#include "platform/PropertyPage.h"

class ISendPath;

// The mode setting page ("4. 모드설정"): writes the printer's comm mode, baud
// rate, density, mark and sensor setting as one command built from the radio
// groups (framed when "Use Protocol :" is checked), starts auto sensing,
// stores and tests the black-mark threshold and sets the power-down time.
// F2 .. F6 run the five actions while the focus is anywhere inside the page.
class CPage4ModeSet : public CPropertyPage {
 public:
  explicit CPage4ModeSet(ISendPath& path);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(QKeyEvent* key) override;

  void OnBnClickedModeChange();
  void OnBnClickedAutoSensing();
  void OnBnClickedSetSensorValue();
  void OnBnClickedBlackMarkTest();
  void OnBnClickedPowerDownSet();

  // The radio groups as they stand now.
  ModeChoice CheckedChoice() const;

  int32_t m_nBlackMarkValue = 0;  // edit 1226

 private:
  ISendPath& m_path;
};
