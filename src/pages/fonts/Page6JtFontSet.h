#pragma once
#include "platform/PropertyPage.h"

class ISendPath;

// The font size and table page ("Set Font/Size"): sets a JT printer's font
// size and single-byte code table, prints a sample with the current setting,
// and returns the printer to its initial font and size. F2 and F3 run the
// two actions while the focus is anywhere inside the page.
class CPage6JtFontSet : public CPropertyPage {
 public:
  explicit CPage6JtFontSet(ISendPath& path);

  bool OnInitDialog() override;
  bool PreTranslateMessage(QKeyEvent* key) override;

  void OnBnClickedSetFontSizeTable();
  void OnBnClickedSamplePrint();
  void OnBnClickedSetInitialFont();

 private:
  ISendPath& m_path;
};
