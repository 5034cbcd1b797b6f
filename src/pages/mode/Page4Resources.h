/*
 * Declares the accessor for dialog 152 and the control IDs that the mode page code and its
 * template share. These numbers also occur on other pages, for example 1021 is the font size list
 * of dialog 155, so an ID picks out a control only within this page.
 */
#pragma once
// Dialog 152, the mode setting page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page4 {

constexpr int IDD_PAGE4_MODE_SET = 152;
const DialogTemplate& Page4Template();

constexpr int IDC_BUTTON_AUTO_SENSING = 1021;
constexpr int IDC_BUTTON_MODE_CHANGE = 1084;
constexpr int IDC_RADIO_MARK_NO_USE = 1086;
constexpr int IDC_RADIO_MARK_USE = 1087;
constexpr int IDC_RADIO_MARK_GAP_HOLE = 1088;
constexpr int IDC_RADIO_MARK_USE_BACK = 1089;
constexpr int IDC_RADIO_SENSOR_LOW = 1090;
constexpr int IDC_RADIO_SENSOR_MEDIUM1 = 1091;
constexpr int IDC_RADIO_SENSOR_MEDIUM2 = 1092;
constexpr int IDC_RADIO_SENSOR_HIGH = 1093;
constexpr int IDC_RADIO_MODE0 = 1095;
constexpr int IDC_RADIO_MODE1 = 1096;
constexpr int IDC_RADIO_MODE2 = 1097;
constexpr int IDC_RADIO_MODE3 = 1098;
constexpr int IDC_RADIO_MODE4 = 1099;
// The IDs within a group are not consecutive: 9600 is 1101 and 19200 is 1103. For this reason the
// page lists each group's buttons explicitly rather than using ID ranges.
constexpr int IDC_RADIO_BAUD_9600 = 1101;
constexpr int IDC_RADIO_BAUD_19200 = 1103;
constexpr int IDC_RADIO_BAUD_38400 = 1104;
constexpr int IDC_RADIO_BAUD_57600 = 1105;
constexpr int IDC_RADIO_BAUD_115200 = 1106;
// The density IDs are split: LOW is 1107, and Medium to High+2 are 1114 and 1116 to 1118.
constexpr int IDC_RADIO_DENSITY_LOW = 1107;
constexpr int IDC_BUTTON_POWER_DOWN_SET = 1112;
constexpr int IDC_COMBO_POWER_DOWN = 1113;
constexpr int IDC_RADIO_DENSITY_MEDIUM = 1114;
constexpr int IDC_RADIO_DENSITY_HIGH = 1116;
constexpr int IDC_RADIO_DENSITY_HIGH1 = 1117;
constexpr int IDC_RADIO_DENSITY_HIGH2 = 1118;
// The sensor group's AUTO, 1123, stands apart from LOW to High, which are 1090 to 1093.
constexpr int IDC_RADIO_SENSOR_AUTO = 1123;
constexpr int IDC_CHECK_USE_PROTOCOL = 1223;
constexpr int IDC_BUTTON_SET_SENSOR_VALUE = 1224;
constexpr int IDC_BUTTON_BLACK_MARK_TEST = 1225;
constexpr int IDC_EDIT_BLACK_MARK_VALUE = 1226;

}  // namespace page4
