/*
 * Holds dialog 154's ID and its twelve button IDs. The template and the page's action table both
 * use these, so changing a number here moves both.
 */
#pragma once
// Dialog 154, the font chart page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page5 {

constexpr int IDD_PAGE5_FONT = 154;
// Returns the single shared template.
const DialogTemplate& Page5Template();

constexpr int IDC_BUTTON_JIS_PRINT = 1025;
constexpr int IDC_BUTTON_KOR_PRINT = 1029;
constexpr int IDC_BUTTON_GB18030_PART = 1044;
constexpr int IDC_BUTTON_BIG5_PRINT = 1061;
constexpr int IDC_BUTTON_GB18030_ALL = 1071;
constexpr int IDC_BUTTON_BASIC_FONT = 1074;
constexpr int IDC_BUTTON_JT_FONT = 1094;
constexpr int IDC_BUTTON_TRUETYPE_L = 1121;
constexpr int IDC_BUTTON_TRUETYPE_M = 1122;
constexpr int IDC_BUTTON_TRUETYPE_LIGHT = 1123;
constexpr int IDC_BUTTON_TRUETYPE_BOLD = 1124;
constexpr int IDC_BUTTON_GB2312_PRINT = 1227;

}  // namespace page5
