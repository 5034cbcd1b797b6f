/*
 * Connects the font setting page's three buttons and its F2 and F3 keys to FontSetCommand and the
 * send path. Setting reads both list selections, then either shows the refusal or sends the one
 * command. The sample print sends each piece as its own write.
 */
#include "pages/fonts/Page6JtFontSet.h"

#include <QKeyEvent>

#include "send/SendPath.h"
#include "send/SendRoutines.h"
#include "pages/fonts/FontSetCommand.h"
#include "platform/MessageBoxService.h"
#include "pages/fonts/Page6Resources.h"

using namespace page6;

CPage6JtFontSet::CPage6JtFontSet(ISendPath& path) : CPropertyPage(Page6Template()), m_path(path) {
  OnCommand(IDC_BUTTON_SET_FONT_SIZE_TABLE, [this] { OnBnClickedSetFontSizeTable(); });
  OnCommand(IDC_BUTTON_SAMPLE_PRINT, [this] { OnBnClickedSamplePrint(); });
  OnCommand(IDC_BUTTON_SET_INITIAL_FONT, [this] { OnBnClickedSetInitialFont(); });
}

bool CPage6JtFontSet::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Both lists start on their first entry. Without this, a selection of -1 would reach Build as
  // size byte FF and table 0.
  ComboSetCurSel(IDC_COMBO_FONT_SIZE, 0);
  ComboSetCurSel(IDC_COMBO_FONT_TABLE, 0);
  return true;
}

bool CPage6JtFontSet::PreTranslateMessage(QKeyEvent* key) {
  // There is no auto-repeat check here, so a held F2 or F3 repeats the send for every repeat the
  // key delivers.
  if (key->key() == Qt::Key_F2) OnBnClickedSetFontSizeTable();
  if (key->key() == Qt::Key_F3) OnBnClickedSamplePrint();
  return CPropertyPage::PreTranslateMessage(key);
}

void CPage6JtFontSet::OnBnClickedSetFontSizeTable() {
  const FontSetResult result =
      FontSetCommand::Build(ComboGetCurSel(IDC_COMBO_FONT_SIZE), ComboGetCurSel(IDC_COMBO_FONT_TABLE));
  if (!result.refusal.isEmpty()) {
    AfxMessageBox(result.refusal);
    return;
  }
  // Only reached when Build gave no refusal, so a refused pair sends nothing.
  m_path.WriteComm(result.command);
}

void CPage6JtFontSet::OnBnClickedSamplePrint() {
  for (const ByteBlock& piece : FontSetCommand::SamplePrint()) m_path.WriteComm(piece);
}

void CPage6JtFontSet::OnBnClickedSetInitialFont() { SendMacroInit(m_path); }
