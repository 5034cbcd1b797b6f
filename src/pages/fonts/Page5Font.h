#pragma once
#include "platform/PropertyPage.h"

class ISendPath;
class SendScript;

// The font chart page ("5. 폰트출력"): prints the single-byte code tables,
// six double-byte character charts and four TrueType font samples so that
// an operator can inspect the printer's fonts. F2..F9 run the charts of the
// buttons that name them while the focus is anywhere inside the page.
class CPage5Font : public CPropertyPage {
 public:
  explicit CPage5Font(ISendPath& path);

  bool PreTranslateMessage(QKeyEvent* key) override;

  void OnBnClickedBasicFont();
  void OnBnClickedJtFont();
  void OnBnClickedJisPrint();
  void OnBnClickedKorPrint();
  void OnBnClickedGb18030Part();
  void OnBnClickedGb18030All();
  void OnBnClickedBig5Print();
  void OnBnClickedGb2312Print();
  void OnBnClickedTrueTypeL();
  void OnBnClickedTrueTypeM();
  void OnBnClickedTrueTypeLight();
  void OnBnClickedTrueTypeBold();

 private:
  void Run(const SendScript& script);

  ISendPath& m_path;
};
