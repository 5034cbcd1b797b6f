#pragma once
// Dialog 155, the font size and table page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page6 {

constexpr int IDD_PAGE6_JT_FONT_SET = 155;
const DialogTemplate& Page6Template();

constexpr int IDC_BUTTON_SET_FONT_SIZE_TABLE = 1016;
constexpr int IDC_BUTTON_SET_INITIAL_FONT = 1017;
constexpr int IDC_COMBO_FONT_SIZE = 1021;
constexpr int IDC_COMBO_FONT_TABLE = 1022;
constexpr int IDC_BUTTON_SAMPLE_PRINT = 1228;

}  // namespace page6
