// Dialog 149: the paper sensor page. Four groups, one a model family; each
// result static stands right of its fixed label.
#include "pages/sensor/Page2Resources.h"

namespace page2 {

namespace {

// Each result starts one unit past its label's right edge: 15 + 34 = 49, so the result sits at 50.
// The same holds at 180/215, 112/147 and 209/244.
constexpr int kLabelW = 34;   // "FRONT :" and the like
constexpr int kResultW = 38;  // four Hangul syllables
constexpr int kLineH = 8;

// Fixed text under the shared IDC_STATIC ID, so it is never addressed on its own. Wider labels
// pass their own width, as MARK at 94 with 28, which ends at 122 with its result at 124.
ControlTemplate Label(const char* text, int x, int y, int width = kLabelW) {
  return {IDC_STATIC, ControlKind::Static, text, {}, x, y, width, kLineH, kStyleNone};
}

// Starts empty; the page fills it through DoDataExchange with the result member of the same rule.
ControlTemplate Result(int id, int x, int y) {
  return {id, ControlKind::Static, "", {}, x, y, kResultW, kLineH, kStyleNone};
}

ControlTemplate Group(const char* caption, int x, int y, int cx, int cy) {
  return {IDC_STATIC, ControlKind::GroupBox, caption, {}, x, y, cx, cy, kStyleNone};
}

// Every button shares y 196 and a 96 x 20 size. The one at x 209 ends at 305, the same right edge
// as the full-width groups (7 + 298).
ControlTemplate Button(int id, const char* caption, int x) {
  return {id, ControlKind::PushButton, caption, {}, x, 196, 96, 20, kStyleNone};
}

}  // namespace

// One control a line (or a label and its result), as the dialog is laid out.
// clang-format off
const DialogTemplate& Page2Template() {
  // Built once on the first call, and the same object is returned afterwards. The groups stack
  // down the 312 x 224 page at 7..71, 76..128 and 133..185, with the buttons at 196..216.
  static const DialogTemplate t{
      IDD_PAGE2_SENSOR_CHECK, 312, 224, "MS Shell Dlg", 8, "2. Sensor",
      {
          Group("< LA-1 / LA-2 >", 7, 7, 160, 64),
          Label("FRONT :", 15, 21), Result(IDC_STATIC_G1_FRONT, 50, 21),
          Label("PAPER :", 15, 35), Result(IDC_STATIC_G1_PAPER, 50, 35),
          Label("ROLL :", 15, 49), Result(IDC_STATIC_G1_ROLL, 50, 49),
          {IDC_STATIC_LA2_MARK_ADDED, ControlKind::Static, "LA-2 마크센서추가 :", {}, 94, 21, 66, kLineH, kStyleNone},
          Label("MARK :", 94, 35, 28), Result(IDC_STATIC_G1_MARK, 124, 35),

          Group("센서값 < LB-1 / LB-2 >", 172, 7, 133, 64),
          Label("ROLL :", 180, 21), Result(IDC_STATIC_G2_ROLL, 215, 21),
          Label("COVER :", 180, 35), Result(IDC_STATIC_G2_COVER, 215, 35),
          Label("PAPER :", 180, 49), Result(IDC_STATIC_G2_PAPER, 215, 49),

          Group("센서값 < LC series / LD-1 / LD-2 / LE-1 , LE-2 / LF-1>", 7, 76, 298, 52),
          Label("MARK :", 15, 90), Result(IDC_STATIC_G3_MARK, 50, 90),
          Label("COVER :", 112, 90), Result(IDC_STATIC_G3_COVER, 147, 90),
          Label("PAPER :", 209, 90), Result(IDC_STATIC_G3_PAPER, 244, 90),
          {IDC_STATIC_LE1_ADDED, ControlKind::Static, "LE-1 센서추가 ", {}, 15, 108, 80, kLineH, kStyleNone},
          Label("FRONT :", 112, 108), Result(IDC_STATIC_G3_FRONT, 147, 108),
          Label("ROLL :", 209, 108), Result(IDC_STATIC_G3_ROLL, 244, 108),

          Group("센서값 < LG-1 / LG-2 센서추가 버전>", 7, 133, 298, 52),
          Label("MARK(메카):", 15, 147, 44), Result(IDC_STATIC_G4_MARK_MECHA, 60, 147),
          Label("MARK(커버) :", 112, 147, 44), Result(IDC_STATIC_G4_MARK_COVER, 157, 147),
          Label("COVER :", 15, 165), Result(IDC_STATIC_G4_COVER, 60, 165),
          Label("PAPER :", 112, 165), Result(IDC_STATIC_G4_PAPER, 157, 165),

          Button(IDC_BUTTON_SENSOR_CHECK, "센서 확인 (F2)", 7),
          Button(IDC_BUTTON_MECHA_SENSOR_ON, "메카센서 ON (F3)", 108),
          Button(IDC_BUTTON_COVER_SENSOR_ON, "커버센서 ON (F4)", 209),
      }};
  return t;
}
// clang-format on

}  // namespace page2
