#pragma once
#include <QString>
#include <cstdint>

#include "platform/PropertyPage.h"
#include "printer-bytes/ByteBlock.h"

class ISendPath;
enum class CutChoice;

// The print page ("1. Print"): the text print test (a CPL test text printed
// a chosen number of times in page mode, text mode or framed, with the cut
// options and the second-brand JIS font test), the macro initialise, logo
// print and Korean font check, and the customer form prints. F2 .. F9 run the
// actions written on the buttons while the focus is anywhere inside the page.
//
// The text box is exchanged with m_strPrintText by the print action, the CPL
// change and the page host (leaving the page pulls it, coming back pushes
// it); the Korean font check prints the member as last exchanged.
class CPage1Print : public CPropertyPage {
 public:
  explicit CPage1Print(ISendPath& path);

  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  bool PreTranslateMessage(QKeyEvent* key) override;

  void OnBnClickedPrint();
  void OnBnClickedMacroInit();
  void OnBnClickedKoreanFontCheck();
  void OnBnClickedLogoPrint();
  void OnBnClickedTrafficCitationForm();
  void OnBnClickedCarrierBarcodeForm();
  void OnBnClickedVietnamInfoForm();
  void OnBnClickedLatinForm();
  void OnCbnSelchangeCpl();

  void PrintPageMode();
  void PrintTextMode();
  void PrintProtocolFrame();
  void SendCutCommand();
  void PrintZeltJisFontTest();

  QString m_strPrintText;  // edit 1008
  // Copies of the next print. Set by each print from the repeat list; a print
  // with no list selection keeps it, and before the first print it is the
  // list's initial choice (5).
  int32_t m_nRepeatCount;

 private:
  // The text as it goes to the printer: CP949 with CR LF line ends.
  ByteBlock PrintBytes() const;
  CutChoice CurrentCutChoice() const;

  ISendPath& m_path;
};

// Which cut the "full/partial" option gives next, for the whole process: 0
// partial, 1 full. Flipped after each alternating cut and never reset.
extern int32_t g_nAlternateCutCount;
