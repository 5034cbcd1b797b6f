// Dialog 154: the font chart page.
#include "pages/fonts/Page5Resources.h"

namespace page5 {

// One row a control, as the dialog resource lists them.
// clang-format off
const DialogTemplate& Page5Template() {
  // A function-local static, built on the first call. The two full-width buttons, 185 wide, sit at
  // y 15 and 41. The six double-byte buttons form a grid at x 11 and 107 and y 82, 108 and 134, 26
  // units apart; the last row ends at 154, inside its group box, which runs from 70 to 163. The
  // TrueType rows at 183 and 209 end at 229, inside their box, which runs from 168 to 240.
  static const DialogTemplate t{
      IDD_PAGE5_FONT, 214, 255, "MS Shell Dlg", 8, "5. 폰트출력",
      {
          {IDC_BUTTON_BASIC_FONT, ControlKind::PushButton, "기본 폰트 출력 (0-5) : 37702/M16C/ARM (F2)", {}, 11, 15,
           185, 20, kStyleNone},
          {IDC_BUTTON_JT_FONT, ControlKind::PushButton, "기본 폰트 출력 (0-50) : JT (F3)", {}, 11, 41, 185, 20,
           kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "확장 폰트", {}, 7, 70, 195, 93, kStyleNone},
          {IDC_BUTTON_JIS_PRINT, ControlKind::PushButton, "JIS Print (F4)", {}, 11, 82, 87, 20, kStyleNone},
          {IDC_BUTTON_KOR_PRINT, ControlKind::PushButton, "Kor Print (F5)", {}, 107, 82, 87, 20, kStyleNone},
          {IDC_BUTTON_GB18030_PART, ControlKind::PushButton, "GB18030 일부 Print (F6)", {}, 11, 108, 87, 20,
           kStyleNone},
          {IDC_BUTTON_GB18030_ALL, ControlKind::PushButton, "GB18030 전부 Print (F7)", {}, 107, 108, 87, 20,
           kStyleNone},
          {IDC_BUTTON_BIG5_PRINT, ControlKind::PushButton, "Big5 Print (F8)", {}, 11, 134, 87, 20, kStyleNone},
          {IDC_BUTTON_GB2312_PRINT, ControlKind::PushButton, "GB2312 Print (F9)", {}, 107, 134, 87, 20, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "트루타입폰트 출력", {}, 7, 168, 191, 72, kStyleNone},
          {IDC_BUTTON_TRUETYPE_L, ControlKind::PushButton, "울릉도 L체", {}, 12, 183, 87, 20, kStyleNone},
          {IDC_BUTTON_TRUETYPE_M, ControlKind::PushButton, "울릉도 M체", {}, 103, 183, 87, 20, kStyleNone},
          {IDC_BUTTON_TRUETYPE_LIGHT, ControlKind::PushButton, "Morvek TTF Light", {}, 12, 209, 87, 20, kStyleNone},
          {IDC_BUTTON_TRUETYPE_BOLD, ControlKind::PushButton, "Morvek TTF Bold", {}, 104, 209, 87, 20, kStyleNone},
      }};
  // Callers get a reference to the one const template, never a copy.
  return t;
}
// clang-format on

}  // namespace page5
