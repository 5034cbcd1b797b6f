// Dialog 151: the magnetic stripe and smart card page.
#include "pages/card/Page3Resources.h"

namespace page3 {

// The template is a function-local static, so it is built on the first call and every later call
// returns the same object. Rows give x, y, width and height in dialog units inside the 318 by 196
// page. The track buttons sit in two rows at y 20 and 43, each 92 wide, starting at x 14, 113 and
// 212; 14 + 92 leaves the same 7-unit gap as the outer group boxes' 7-unit margins. The hidden
// edit at 14,20 covers both button rows. Each result box sits at x 260, two units above its label
// at x 232, with rows 19 units apart from y 104 to 161.
const DialogTemplate& Page3Template() {
  // One row a control: its place in dialog units, as in a resource script.
  // clang-format off
  static const DialogTemplate t{
      IDD_PAGE3_MSR, 318, 196, "MS Shell Dlg", 8, "3. MSR",
      {
          {IDC_STATIC, ControlKind::GroupBox, "MSR 테스트 - 프린터 버전별로 맞는 트랙 선택 할 것", {},
           7, 7, 304, 62, kStyleNone},
          {IDC_BUTTON_TRACK_C, ControlKind::PushButton, "1 (2) TRACK(C) (F2)", {}, 14, 20, 92, 18, kStyleNone},
          {IDC_BUTTON_TRACK_D, ControlKind::PushButton, "2 (3) TRACK(D) (F3)", {}, 113, 20, 92, 18, kStyleNone},
          {IDC_BUTTON_TRACK_G, ControlKind::PushButton, "3 TRACK(G) (F4)", {}, 212, 20, 92, 18, kStyleNone},
          {IDC_BUTTON_TRACK_E, ControlKind::PushButton, "1/2 (2/3) TRACK(E) (F5)", {}, 14, 43, 92, 18, kStyleNone},
          {IDC_BUTTON_TRACK_F, ControlKind::PushButton, "1/2/3 TRACK(F) (F6)", {}, 113, 43, 92, 18, kStyleNone},
          {IDC_BUTTON_CANCEL_READ, ControlKind::PushButton, "읽기취소 (F7)", {}, 212, 43, 92, 18, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "Smart Card < LH-1>", {}, 7, 74, 304, 115, kStyleNone},
          {IDC_BUTTON_CARD_START, ControlKind::PushButton, "Start", {}, 14, 87, 48, 16, kStyleNone},
          {IDC_BUTTON_CARD_EXIT, ControlKind::PushButton, "Exit", {}, 66, 87, 48, 16, kStyleNone},
          {IDC_BUTTON_SLOT_CHECK, ControlKind::PushButton, "Slot Check", {}, 118, 87, 48, 16, kStyleNone},
          {IDC_BUTTON_SCR_AUTO_TEST, ControlKind::PushButton, "SCR Auto Test", {}, 170, 87, 52, 16, kStyleNone},
          {IDC_STATIC_CARD_HINT, ControlKind::Static, "IC 카드를 꽂은 다음 슬롯 체크를 하세요.", {},
           14, 108, 208, 10, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "< SIM >", {}, 14, 121, 66, 60, kStyleNone},
          {IDC_BUTTON_SIM_ACTIVATION, ControlKind::PushButton, "Activation", {}, 20, 134, 54, 16, kStyleNone},
          {IDC_BUTTON_SIM_DEACTIVATION, ControlKind::PushButton, "Deactivation", {}, 20, 157, 54, 16, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "< SAM 1 >", {}, 85, 121, 66, 60, kStyleNone},
          {IDC_BUTTON_SAM1_ACT, ControlKind::PushButton, "Act", {}, 91, 134, 54, 16, kStyleNone},
          {IDC_BUTTON_SAM1_DEACT, ControlKind::PushButton, "De-act", {}, 91, 157, 54, 16, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "< SAM 2 >", {}, 156, 121, 66, 60, kStyleNone},
          {IDC_BUTTON_SAM2_ACT, ControlKind::PushButton, "Act", {}, 162, 134, 54, 16, kStyleNone},
          {IDC_BUTTON_SAM2_DEACT, ControlKind::PushButton, "De-act", {}, 162, 157, 54, 16, kStyleNone},
          {IDC_STATIC_RESULT_TITLE, ControlKind::Static, "테스트 결과", {}, 232, 89, 72, 10, kStyleNone},
          {IDC_STATIC_SLOT, ControlKind::Static, "Slot", {}, 232, 106, 26, 10, kStyleNone},
          {IDC_STATIC_SLOT_RESULT, ControlKind::Static, "", {}, 260, 104, 44, 13, kBorder | kCenter},
          {IDC_STATIC_SIM, ControlKind::Static, "SIM", {}, 232, 125, 26, 10, kStyleNone},
          {IDC_STATIC_SIM_RESULT, ControlKind::Static, "", {}, 260, 123, 44, 13, kBorder | kCenter},
          {IDC_STATIC_SAM1, ControlKind::Static, "SAM1", {}, 232, 144, 26, 10, kStyleNone},
          {IDC_STATIC_SAM1_RESULT, ControlKind::Static, "", {}, 260, 142, 44, 13, kBorder | kCenter},
          {IDC_STATIC_SAM2, ControlKind::Static, "SAM2", {}, 232, 163, 26, 10, kStyleNone},
          {IDC_STATIC_SAM2_RESULT, ControlKind::Static, "", {}, 260, 161, 44, 13, kBorder | kCenter},
          // Created hidden and disabled: nothing in the program shows them.
          {IDC_BUTTON_SECURE_CANCEL, ControlKind::PushButton, "Secure취소", {}, 212, 66, 92, 18, kHidden | kDisabled},
          {IDC_EDIT_TRACK_DATA, ControlKind::Edit, "", {}, 14, 20, 290, 41,
           kMultiLine | kAutoHScroll | kVScroll | kBorder | kHidden | kDisabled},
      }};
  // clang-format on
  return t;
}

}  // namespace page3
