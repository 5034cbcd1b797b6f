#pragma once
// Dialog 149, the paper sensor page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page2 {

constexpr int IDD_PAGE2_SENSOR_CHECK = 149;
const DialogTemplate& Page2Template();

// Result statics, group 1 (LA-1 / LA-2).
constexpr int IDC_STATIC_G1_FRONT = 1202;
constexpr int IDC_STATIC_G1_PAPER = 1188;
constexpr int IDC_STATIC_G1_ROLL = 1189;
constexpr int IDC_STATIC_G1_MARK = 1203;
// Group 2 (LB-1 / LB-2); from here on the IDs run on in member order.
constexpr int IDC_STATIC_G2_ROLL = 1190;
constexpr int IDC_STATIC_G2_COVER = 1191;
constexpr int IDC_STATIC_G2_PAPER = 1192;
// Group 3 (LC series, LD, LE, LF).
constexpr int IDC_STATIC_G3_MARK = 1193;
constexpr int IDC_STATIC_G3_COVER = 1194;
constexpr int IDC_STATIC_G3_PAPER = 1195;
constexpr int IDC_STATIC_G3_FRONT = 1196;
constexpr int IDC_STATIC_G3_ROLL = 1197;
// Group 4 (LG-1 / LG-2 with added sensors).
constexpr int IDC_STATIC_G4_MARK_MECHA = 1198;
constexpr int IDC_STATIC_G4_MARK_COVER = 1199;
constexpr int IDC_STATIC_G4_COVER = 1200;
constexpr int IDC_STATIC_G4_PAPER = 1201;

// Fixed headings inside groups 1 and 3.
constexpr int IDC_STATIC_LE1_ADDED = 1078;
constexpr int IDC_STATIC_LA2_MARK_ADDED = 1132;

constexpr int IDC_BUTTON_SENSOR_CHECK = 1204;
constexpr int IDC_BUTTON_MECHA_SENSOR_ON = 1205;
constexpr int IDC_BUTTON_COVER_SENSOR_ON = 1206;

}  // namespace page2
