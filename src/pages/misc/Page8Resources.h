#pragma once
// Dialog 159, the miscellaneous page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page8 {

constexpr int IDD_PAGE8_ETC = 159;
const DialogTemplate& Page8Template();

constexpr int IDC_BUTTON_BDA_CHECK = 1117;
constexpr int IDC_EDIT_BDA = 1118;
constexpr int IDC_BUTTON_BDA_BARCODE = 1119;
constexpr int IDC_EDIT_SPEED = 1125;
constexpr int IDC_BUTTON_SET_SPEED = 1126;
constexpr int IDC_BUTTON_ID_CHECK = 1129;
constexpr int IDC_EDIT_SERIAL_ID = 1130;
constexpr int IDC_BUTTON_ID_BARCODE = 1131;
constexpr int IDC_BUTTON_CASH_DRAWER = 1230;

}  // namespace page8
