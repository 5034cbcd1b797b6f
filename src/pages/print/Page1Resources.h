/*
 * Names the print page's dialog template and the control IDs CPage1Print uses to find its lists,
 * edit box, check boxes, radios and buttons. It also gives the list indexes OnInitDialog selects
 * first.
 */
#pragma once
// Dialog 148, the print page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page1 {

constexpr int IDD_PAGE1_PRINT = 148;
const DialogTemplate& Page1Template();

constexpr int IDC_COMBO_CPL = 1007;
constexpr int IDC_EDIT_PRINT_TEXT = 1008;
constexpr int IDC_COMBO_REPEAT = 1009;
constexpr int IDC_CHECK_PROTOCOL = 1010;
constexpr int IDC_COMBO_PRINT_MODE = 1011;
constexpr int IDC_BUTTON_PRINT = 1012;
constexpr int IDC_BUTTON_LOGO_PRINT = 1017;
constexpr int IDC_RADIO_FULL_CUT = 1024;
constexpr int IDC_RADIO_PARTIAL_CUT = 1026;
constexpr int IDC_RADIO_FULL_PARTIAL_CUT = 1027;
constexpr int IDC_CHECK_CUT_OPTION = 1028;
constexpr int IDC_BUTTON_CARRIER_BARCODE_FORM = 1115;
constexpr int IDC_BUTTON_VIETNAM_INFO_FORM = 1116;
constexpr int IDC_BUTTON_KOREAN_FONT_CHECK = 1117;
constexpr int IDC_BUTTON_TRAFFIC_CITATION_FORM = 1127;
constexpr int IDC_CHECK_ZELT = 1128;
constexpr int IDC_BUTTON_LATIN_FORM = 1139;
constexpr int IDC_BUTTON_MACRO_INIT = 1142;

// Initial selections of the three lists.
constexpr int kDefaultRepeatIndex = 1;     // "5 번"
constexpr int kDefaultCplIndex = 2;        // "32 cpl"
constexpr int kDefaultPrintModeIndex = 0;  // page mode
// The print action compares the print mode list against this index. It equals the default, so the
// page starts in page mode.
constexpr int kPageModeIndex = 0;

}  // namespace page1
