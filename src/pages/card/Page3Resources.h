#pragma once
// Dialog 151, the magnetic stripe and smart card page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page3 {

constexpr int IDD_PAGE3_MSR = 151;
const DialogTemplate& Page3Template();

// Result heading and the labels beside the four result boxes.
constexpr int IDC_STATIC_RESULT_TITLE = 1159;
constexpr int IDC_STATIC_SLOT = 1160;
constexpr int IDC_STATIC_SIM = 1161;
constexpr int IDC_STATIC_SAM1 = 1162;
constexpr int IDC_STATIC_SAM2 = 1163;
constexpr int IDC_STATIC_CARD_HINT = 1164;

// Stripe reader: the reply dump (hidden), the track reads and the cancels.
constexpr int IDC_EDIT_TRACK_DATA = 1207;
constexpr int IDC_BUTTON_TRACK_C = 1208;
constexpr int IDC_BUTTON_TRACK_D = 1209;
constexpr int IDC_BUTTON_TRACK_G = 1210;
constexpr int IDC_BUTTON_TRACK_E = 1211;
constexpr int IDC_BUTTON_TRACK_F = 1212;
constexpr int IDC_BUTTON_CANCEL_READ = 1213;
constexpr int IDC_BUTTON_SECURE_CANCEL = 1214;

// Smart card reader.
constexpr int IDC_BUTTON_CARD_START = 1215;
constexpr int IDC_BUTTON_CARD_EXIT = 1216;
constexpr int IDC_BUTTON_SIM_ACTIVATION = 1217;
constexpr int IDC_BUTTON_SIM_DEACTIVATION = 1218;
constexpr int IDC_BUTTON_SAM1_ACT = 1219;
constexpr int IDC_BUTTON_SAM1_DEACT = 1220;
constexpr int IDC_BUTTON_SAM2_ACT = 1221;
constexpr int IDC_BUTTON_SAM2_DEACT = 1222;
constexpr int IDC_BUTTON_SLOT_CHECK = 1223;
constexpr int IDC_BUTTON_SCR_AUTO_TEST = 1224;

// The four result boxes.
constexpr int IDC_STATIC_SLOT_RESULT = 1237;
constexpr int IDC_STATIC_SIM_RESULT = 1238;
constexpr int IDC_STATIC_SAM1_RESULT = 1239;
constexpr int IDC_STATIC_SAM2_RESULT = 1240;

}  // namespace page3
