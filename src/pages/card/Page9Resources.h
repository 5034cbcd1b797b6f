#pragma once
// Dialog 161, the smart card page: its template and control IDs. The page
// gives none of its controls any behaviour.
#include "platform/DialogTemplate.h"
#include "platform/WinMessages.h"

namespace page9 {

constexpr int IDD_PAGE9_SMART_CARD = 161;
const DialogTemplate& Page9Template();

constexpr int IDC_BUTTON_START = 1215;
constexpr int IDC_BUTTON_EXIT = 1216;
constexpr int IDC_BUTTON_SLOT_CHECK = 1217;
constexpr int IDC_BUTTON_SIM_ACTIVATION = 1219;
constexpr int IDC_BUTTON_SIM_DEACTIVATION = 1220;
constexpr int IDC_BUTTON_SAM1_ACTIVATION = 1221;
constexpr int IDC_BUTTON_SAM1_DEACTIVATION = 1222;
constexpr int IDC_BUTTON_SAM2_ACTIVATION = 1223;
constexpr int IDC_BUTTON_SAM2_DEACTIVATION = 1224;
constexpr int IDC_STATIC_RESULT_TITLE = 1233;
constexpr int IDC_STATIC_SLOT_RESULT = 1234;
constexpr int IDC_STATIC_SIM_RESULT = 1235;

}  // namespace page9
