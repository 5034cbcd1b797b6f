// Dialog 100: the About box.
#include "resources/Resources.h"

// Built once on first call as a function-local static and returned by reference, so all callers
// share one template.
const DialogTemplate& AboutBoxTemplate() {
  // Four rows: an empty 20 by 20 static, the version line, a description line and the default OK
  // button; kGroup marks the version line and the button.
  static const DialogTemplate t{IDD_ABOUTBOX,
                                283,
                                56,
                                "굴림",
                                9,
                                "QD47_TEST 정보",
                                {
                                    {IDC_STATIC, ControlKind::Static, "", {}, 11, 17, 20, 20, kStyleNone},
                                    {IDC_STATIC, ControlKind::Static, "QD47_TEST, 버전 1.0", {}, 40, 14, 170, 8, kGroup},
                                    {IDC_STATIC, ControlKind::Static, "Printer test utility for technicians", {}, 40, 26,
                                     170, 8, kStyleNone},
                                    {IDOK, ControlKind::DefPushButton, "확인", {}, 226, 7, 50, 16, kGroup},
                                }};
  return t;
}
