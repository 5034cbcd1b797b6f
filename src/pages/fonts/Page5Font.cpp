/*
 * Wires the font page's twelve buttons and its F2 to F9 keys to the chart builders through one
 * table. The constructor registers every row as a command handler, and the key hook searches the
 * same rows. Each handler builds a fresh script with FontChart and hands it to RunScript on the
 * page's send path.
 */
#include "pages/fonts/Page5Font.h"

#include <QKeyEvent>
#include <array>

#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Resources.h"
#include "send/SendPath.h"
#include "send/SendScript.h"

using namespace page5;

namespace {

// Each button with its handler and the function key written on it (none: 0).
struct Action {
  int id;
  // 0 marks a button with no key; the hook skips such rows, so the TrueType samples run only from
  // their buttons.
  int key;
  void (CPage5Font::*handler)();
};

// A new button needs one row here and a matching array size; both the click wiring and the key
// lookup come from this table.
constexpr std::array<Action, 12> kActions = {{
    {IDC_BUTTON_BASIC_FONT, Qt::Key_F2, &CPage5Font::OnBnClickedBasicFont},
    {IDC_BUTTON_JT_FONT, Qt::Key_F3, &CPage5Font::OnBnClickedJtFont},
    {IDC_BUTTON_JIS_PRINT, Qt::Key_F4, &CPage5Font::OnBnClickedJisPrint},
    {IDC_BUTTON_KOR_PRINT, Qt::Key_F5, &CPage5Font::OnBnClickedKorPrint},
    {IDC_BUTTON_GB18030_PART, Qt::Key_F6, &CPage5Font::OnBnClickedGb18030Part},
    {IDC_BUTTON_GB18030_ALL, Qt::Key_F7, &CPage5Font::OnBnClickedGb18030All},
    {IDC_BUTTON_BIG5_PRINT, Qt::Key_F8, &CPage5Font::OnBnClickedBig5Print},
    {IDC_BUTTON_GB2312_PRINT, Qt::Key_F9, &CPage5Font::OnBnClickedGb2312Print},
    {IDC_BUTTON_TRUETYPE_L, 0, &CPage5Font::OnBnClickedTrueTypeL},
    {IDC_BUTTON_TRUETYPE_M, 0, &CPage5Font::OnBnClickedTrueTypeM},
    {IDC_BUTTON_TRUETYPE_LIGHT, 0, &CPage5Font::OnBnClickedTrueTypeLight},
    {IDC_BUTTON_TRUETYPE_BOLD, 0, &CPage5Font::OnBnClickedTrueTypeBold},
}};

}  // namespace

CPage5Font::CPage5Font(ISendPath& path) : CPropertyPage(Page5Template()), m_path(path) {
  // The row is copied into the lambda, so the handler does not depend on the loop variable once
  // the loop ends.
  for (const Action& action : kActions) OnCommand(action.id, [this, action] { (this->*action.handler)(); });
}

// A key held down repeats while its chart runs (the window answers nothing
// until the chart ends); the repeats would then each start the whole chart
// again, so only the first press of a key runs a job.
bool CPage5Font::PreTranslateMessage(QKeyEvent* key) {
  // A matching key runs its chart before the base class sees the key. The key is passed on
  // afterwards whether or not it matched.
  if (!key->isAutoRepeat())
    for (const Action& action : kActions)
      if (action.key && key->key() == action.key) (this->*action.handler)();
  // The base class still gets every key, including auto-repeats that started no job.
  return CPropertyPage::PreTranslateMessage(key);
}

// Every chart goes through RunScript, so its sends and pauses, such as the JIS chart's pause after
// each row, happen in script order.
void CPage5Font::Run(const SendScript& script) { RunScript(m_path, script); }

void CPage5Font::OnBnClickedBasicFont() { Run(FontChart::BasicFonts()); }
void CPage5Font::OnBnClickedJtFont() { Run(FontChart::JtFonts()); }
void CPage5Font::OnBnClickedJisPrint() { Run(FontChart::DoubleByte(DoubleByteChart::Jis)); }
void CPage5Font::OnBnClickedKorPrint() { Run(FontChart::DoubleByte(DoubleByteChart::Korean)); }
void CPage5Font::OnBnClickedGb18030Part() { Run(FontChart::DoubleByte(DoubleByteChart::Gb18030Part)); }
void CPage5Font::OnBnClickedGb18030All() { Run(FontChart::DoubleByte(DoubleByteChart::Gb18030All)); }
void CPage5Font::OnBnClickedBig5Print() { Run(FontChart::DoubleByte(DoubleByteChart::Big5)); }
void CPage5Font::OnBnClickedGb2312Print() { Run(FontChart::DoubleByte(DoubleByteChart::Gb2312)); }
void CPage5Font::OnBnClickedTrueTypeL() { Run(FontChart::TrueTypeSample(TrueTypeFont::UlleungdoL)); }
void CPage5Font::OnBnClickedTrueTypeM() { Run(FontChart::TrueTypeSample(TrueTypeFont::UlleungdoM)); }
void CPage5Font::OnBnClickedTrueTypeLight() { Run(FontChart::TrueTypeSample(TrueTypeFont::MorvekLight)); }
void CPage5Font::OnBnClickedTrueTypeBold() { Run(FontChart::TrueTypeSample(TrueTypeFont::MorvekBold)); }
