// Dialog 159: the miscellaneous page.
#include "pages/misc/Page8Resources.h"

namespace page8 {

// The template is built once as a function-local static and returned by reference on every call.
const DialogTemplate& Page8Template() {
  // This is dialog 159, 357 by 179 dialog units, with Korean captions. The group boxes are
  // captions only and use IDC_STATIC. The speed edit has no kNumber style, unlike the threshold
  // edit on page 4, so any text can be typed there. Non-integer text is caught only when the page
  // pulls its values.
  static const DialogTemplate t{
      IDD_PAGE8_ETC, 357, 179, "MS Shell Dlg", 8, "8. 기타",
      {
          {IDC_STATIC, ControlKind::GroupBox, "BDA 확인 및 출력", {}, 7, 7, 141, 62, kStyleNone},
          {IDC_EDIT_BDA, ControlKind::Edit, "", {}, 12, 20, 131, 12, kAutoHScroll},
          {IDC_BUTTON_BDA_CHECK, ControlKind::PushButton, "BDA 확인", {}, 11, 39, 65, 22, kStyleNone},
          {IDC_BUTTON_BDA_BARCODE, ControlKind::PushButton, "BDA 바코드 출력", {}, 79, 39, 65, 22, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "ZELT 시리얼 ID 확인 및 바코드 출력", {}, 153, 7, 141, 62, kStyleNone},
          {IDC_EDIT_SERIAL_ID, ControlKind::Edit, "", {}, 158, 21, 131, 12, kAutoHScroll},
          {IDC_BUTTON_ID_CHECK, ControlKind::PushButton, "ID 확인", {}, 158, 39, 65, 22, kStyleNone},
          {IDC_BUTTON_ID_BARCODE, ControlKind::PushButton, " ID 바코드 출력", {}, 226, 39, 65, 22, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "출력 속도 입력", {}, 7, 72, 129, 36, kStyleNone},
          {IDC_EDIT_SPEED, ControlKind::Edit, "", {}, 15, 87, 47, 12, kAutoHScroll},
          {IDC_BUTTON_SET_SPEED, ControlKind::PushButton, "속도 설정", {}, 68, 85, 59, 16, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "기타", {}, 141, 72, 79, 36, kStyleNone},
          {IDC_BUTTON_CASH_DRAWER, ControlKind::PushButton, "캐쉬 드로우", {}, 151, 85, 59, 16, kStyleNone},
      }};
  return t;
}

}  // namespace page8
