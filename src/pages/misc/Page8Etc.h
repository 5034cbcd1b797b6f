#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/PropertyPage.h"

class ISendPath;

// The miscellaneous page ("8. 기타"): asks the printer for its device address
// and serial ID and prints either as a CODE128 barcode, sets the print speed
// and fires the cash drawer. The replies are recognised by the dialog's
// receive parser and handed to ShowReplies.
class CPage8Etc : public CPropertyPage {
 public:
  explicit CPage8Etc(ISendPath& path);

  void DoDataExchange(CDataExchange* pDX) override;

  void OnBnClickedBdaCheck();
  void OnBnClickedBdaBarcode();
  void OnBnClickedIdCheck();
  void OnBnClickedIdBarcode();
  void OnBnClickedSetSpeed();
  void OnBnClickedCashDrawer();
  // Shows the device address and serial ID the receive parser recognised
  // (each only when given). Without a window the page keeps the values and
  // shows them once it has one.
  void ShowReplies(const std::optional<QString>& bda, const std::optional<QString>& serialId);

  QString m_strBda;       // edit 1118
  QString m_strSerialId;  // edit 1130
  int32_t m_nSpeed = 0;   // edit 1125

 private:
  void PrintBarcode(const QString& text);

  ISendPath& m_path;
};
