// Dialog 148: the print page.
#include "pages/print/Page1Resources.h"

namespace page1 {

// Builds the template once, on the first call, as a function-local static, and returns a reference
// to it that stays valid for the rest of the program. Each control entry lists its id, kind,
// caption, list items, x, y, width, height and style flags.
const DialogTemplate& Page1Template() {
  // The dialog is 275 by 260 units in an 8-point "MS Shell Dlg" font. The items of the repeat
  // combo must stay in the same order as kRepeatCounts in PrintCommand, because RepeatCount maps
  // the selected index straight into that table. For example, the fourth item, "10 번", is index 3,
  // which gives 10 copies. Only the full-cut radio carries kGroup, so it opens the group that the
  // partial and full/partial radios follow.
  static const DialogTemplate t{
      IDD_PAGE1_PRINT, 275, 260, "MS Shell Dlg", 8, "1. Print",
      {
          {IDC_STATIC, ControlKind::GroupBox, "출력문자설정", {}, 7, 10, 257, 119, kStyleNone},
          {IDC_EDIT_PRINT_TEXT, ControlKind::Edit, "", {}, 13, 20, 244, 31,
           kMultiLine | kVScroll | kWantReturn | kAutoHScroll},
          {IDC_CHECK_PROTOCOL, ControlKind::CheckBox, "Protocol", {}, 21, 57, 48, 9, kAutoCheck},
          {IDC_CHECK_ZELT, ControlKind::CheckBox, "ZELT", {}, 75, 58, 40, 9, kAutoCheck},
          // Wider than the resource's 35 units, which cut the label off.
          {IDC_STATIC, ControlKind::Static, "출력방식 선택", {}, 117, 59, 44, 8, kStyleNone},
          {IDC_COMBO_PRINT_MODE, ControlKind::ComboDropDown, "", {"고속출력(페이지모드)", "저속출력(텍스트모드)"},
           163, 56, 94, 72, kVScroll},
          {IDC_STATIC, ControlKind::Static, "CPL", {}, 31, 76, 21, 8, kStyleNone},
          {IDC_COMBO_CPL, ControlKind::ComboDropDown, "",
           {"21cpl", "24cpl", "32 cpl", "34 cpl", "36 cpl", "37 cpl", "42 cpl", "44 cpl", "48 cpl", "52 cpl",
            "54 cpl", "64 cpl", "69 cpl", "92 cpl"},
           55, 74, 56, 83, kVScroll},
          {IDC_STATIC, ControlKind::Static, "반복지정", {}, 123, 76, 35, 8, kStyleNone},
          {IDC_COMBO_REPEAT, ControlKind::ComboDropDown, "",
           {"1 번", "5 번", "7 번", "10 번", "15 번", "20 번", "25 번", "30 번", "40 번", "50 번", "100 번"}, 163,
           74, 56, 68, kVScroll},
          {IDC_STATIC, ControlKind::GroupBox, "CUT OPTION", {}, 27, 95, 211, 29, kStyleNone},
          {IDC_CHECK_CUT_OPTION, ControlKind::CheckBox, "CUT 옵션", {}, 35, 106, 49, 9, kAutoCheck},
          {IDC_RADIO_FULL_CUT, ControlKind::RadioButton, "풀컷", {}, 85, 107, 36, 9, kGroup},
          {IDC_RADIO_PARTIAL_CUT, ControlKind::RadioButton, "파샬컷", {}, 125, 107, 45, 9, kStyleNone},
          {IDC_RADIO_FULL_PARTIAL_CUT, ControlKind::RadioButton, "풀/파샬컷", {}, 171, 107, 57, 9, kStyleNone},
          {IDC_BUTTON_PRINT, ControlKind::PushButton, "인쇄 시작 (F2)", {}, 7, 133, 146, 27, kStyleNone},
          {IDC_BUTTON_MACRO_INIT, ControlKind::PushButton, "매크로 초기화 (F3)", {}, 161, 133, 96, 27, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "업체전용 출력 폼", {}, 7, 166, 257, 87, kStyleNone},
          {IDC_BUTTON_TRAFFIC_CITATION_FORM, ControlKind::PushButton, "Traffic citation form (F4)", {}, 14, 179, 118,
           19, kStyleNone},
          {IDC_BUTTON_KOREAN_FONT_CHECK, ControlKind::PushButton, "한글 폰트 출력 확인 ( F5 )", {}, 139, 179, 118, 19,
           kStyleNone},
          {IDC_BUTTON_CARRIER_BARCODE_FORM, ControlKind::PushButton, "Carrier barcode form (F6)", {}, 14, 202, 118,
           19, kStyleNone},
          {IDC_BUTTON_LOGO_PRINT, ControlKind::PushButton, "로고 출력 (F7)", {}, 139, 202, 118, 19, kStyleNone},
          {IDC_BUTTON_VIETNAM_INFO_FORM, ControlKind::PushButton, "Vietnam info form (F8)", {}, 14, 225, 118, 19,
           kStyleNone},
          {IDC_BUTTON_LATIN_FORM, ControlKind::PushButton, "LJ-1 Latin form (F9)", {}, 139, 225, 118, 19,
           kStyleNone},
      }};
  // Callers get the same static object on every call; nothing rebuilds it.
  return t;
}

}  // namespace page1
