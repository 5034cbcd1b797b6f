// Dialog 161: the smart card page. Its controls have no behaviour.
#include "pages/card/Page9Resources.h"

namespace page9 {

// Built once as a function-local static, then shared by every caller. The command buttons form two
// 66-wide columns at x 14 and 86. The result boxes form a 54-wide column at x 164, one unit below
// the slot and SIM button rows. The SAM rows at y 84 and 106 have no box beside them. OK and
// Cancel end at 166 + 52 = 218, the right edge of the result column (164 + 54). IDs 1215 to 1224
// are also used on the stripe page, but for other buttons: 1217 is slot check here and SIM
// activation there.
const DialogTemplate& Page9Template() {
  // One row a control: its place in dialog units, as in a resource script.
  // clang-format off
  static const DialogTemplate t{
      IDD_PAGE9_SMART_CARD, 232, 158, "MS Shell Dlg", 8, "9. SmartCard",
      {
          {IDC_BUTTON_START, ControlKind::PushButton, "START", {}, 14, 12, 66, 16, kStyleNone},
          {IDC_BUTTON_EXIT, ControlKind::PushButton, "EXIT", {}, 86, 12, 66, 16, kStyleNone},
          {IDC_STATIC_RESULT_TITLE, ControlKind::Static, "Result", {}, 164, 16, 54, 13, kBorder | kCenter},
          {IDC_STATIC, ControlKind::Static, "SIM slot check :", {}, 14, 41, 66, 10, kStyleNone},
          {IDC_BUTTON_SLOT_CHECK, ControlKind::PushButton, "Slot Check", {}, 86, 38, 66, 16, kStyleNone},
          {IDC_STATIC_SLOT_RESULT, ControlKind::Static, "", {}, 164, 39, 54, 13, kBorder | kCenter},
          {IDC_BUTTON_SIM_ACTIVATION, ControlKind::PushButton, "SIM Activation", {}, 14, 62, 66, 16, kStyleNone},
          {IDC_BUTTON_SIM_DEACTIVATION, ControlKind::PushButton, "SIM Deactivation", {}, 86, 62, 66, 16, kStyleNone},
          {IDC_STATIC_SIM_RESULT, ControlKind::Static, "", {}, 164, 63, 54, 13, kBorder | kCenter},
          {IDC_BUTTON_SAM1_ACTIVATION, ControlKind::PushButton, "SAM1 Activation", {}, 14, 84, 66, 16, kStyleNone},
          {IDC_BUTTON_SAM1_DEACTIVATION, ControlKind::PushButton, "SAM1 Deactivation", {}, 86, 84, 66, 16, kStyleNone},
          {IDC_BUTTON_SAM2_ACTIVATION, ControlKind::PushButton, "SAM2 Activation", {}, 14, 106, 66, 16, kStyleNone},
          {IDC_BUTTON_SAM2_DEACTIVATION, ControlKind::PushButton, "SAM2 Deactivation", {}, 86, 106, 66, 16, kStyleNone},
          {IDOK, ControlKind::DefPushButton, "확인", {}, 110, 134, 52, 15, kStyleNone},
          {IDCANCEL, ControlKind::PushButton, "취소", {}, 166, 134, 52, 15, kStyleNone},
      }};
  // clang-format on
  return t;
}

}  // namespace page9
