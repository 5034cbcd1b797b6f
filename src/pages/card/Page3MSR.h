#pragma once
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "pages/card/CardCommand.h"
#include "platform/PropertyPage.h"

class ISendPath;
class MultiLineEdit;

// The magnetic stripe and smart card page ("3. MSR"). Its stripe half asks
// the printer to read a card's tracks (F2 .. F6) or to stop waiting (F7) and
// keeps a hex dump of each reply. Its smart card half brackets the framed
// card commands with card mode Start and Exit, judges each card reply "OK"
// or "NG" for the slot it was awaited for, and runs all four checks in a row
// as the automatic test.
class CPage3MSR : public CPropertyPage {
 public:
  explicit CPage3MSR(ISendPath& path);
  ~CPage3MSR() override;

  // Newest characters of the reply dump that the hidden edit keeps (whole
  // lines: about 330 replies of up to 16 bytes). Nothing shows the dump, so
  // it only has to stay small over a long run.
  static constexpr int kTrackDumpMaxChars = 16 * 1024;
  // The automatic test's wait after each step, replies handled meanwhile.
  static constexpr uint32_t kAutoTestWaitMs = 500;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(QKeyEvent* key) override;
  std::optional<QColor> OnCtlColor(int id) override;

  void OnBnClickedTrackC();
  void OnBnClickedTrackD();
  void OnBnClickedTrackG();
  void OnBnClickedTrackE();
  void OnBnClickedTrackF();
  void OnBnClickedCancelRead();
  void OnBnClickedSecureCancel();
  void OnBnClickedCardStart();
  void OnBnClickedCardExit();
  void OnBnClickedSimActivation();
  void OnBnClickedSimDeactivation();
  void OnBnClickedSam1Act();
  void OnBnClickedSam1Deact();
  void OnBnClickedSam2Act();
  void OnBnClickedSam2Deact();
  void OnBnClickedSlotCheck();
  void OnBnClickedScrAutoTest();

  // WM_PAGE3_DATA: length bytes of a track reply batch or of a card reply
  // frame. Dumps them and judges them for the first awaited check.
  LRESULT OnMsrMessage(WPARAM length, LPARAM bytes);
  // Empties the dump and blanks the four result boxes.
  void ClearMsrDisplay();

  QPointer<MultiLineEdit> m_editTrackData;  // 1207, hidden
  QString m_strSlotResult;                  // 1237
  QString m_strSimResult;                   // 1238
  QString m_strSam1Result;                  // 1239
  QString m_strSam2Result;                  // 1240
  int32_t m_bSlotCheckPending = 0;
  int32_t m_bSimPending = 0;
  int32_t m_bSam1Pending = 0;
  int32_t m_bSam2Pending = 0;

 private:
  void RequestTrack(char track);
  void SendCardCommand(CardOp op);
  void JudgeReply(const uint8_t* bytes, int length);
  void AppendDump(const QString& text);

  ISendPath& m_path;
  bool m_bAutoTestRunning = false;
  // Expires with the page, so the automatic test can tell, after a wait,
  // that the page (and the dialog) went away meanwhile.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
