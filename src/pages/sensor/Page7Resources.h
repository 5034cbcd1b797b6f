#pragma once
// Dialog 157, the analogue sensor page: its template and control IDs.
#include "platform/DialogTemplate.h"

namespace page7 {

constexpr int IDD_PAGE7_ADC_SENSOR_CHECK = 157;
const DialogTemplate& Page7Template();

constexpr int IDC_COMBO_MODEL = 1007;
constexpr int IDC_BUTTON_AUTO_TEST = 1019;
constexpr int IDC_BUTTON_PAPER_SENSING = 1020;
constexpr int IDC_BUTTON_AUTO_SENSING = 1021;
constexpr int IDC_COMBO_CHANNEL = 1052;
constexpr int IDC_BUTTON_PAPER_SENSOR = 1140;
constexpr int IDC_BUTTON_MARK_SENSOR = 1141;
constexpr int IDC_BUTTON_COVER_SENSOR = 1142;
constexpr int IDC_BUTTON_MARK_BACK_SENSOR = 1143;
constexpr int IDC_BUTTON_MECHA_SENSOR_ON = 1144;
constexpr int IDC_BUTTON_COVER_SENSOR_ON = 1145;
constexpr int IDC_EDIT_LOG = 1146;
constexpr int IDC_BUTTON_SENSOR_CHECK = 1147;
constexpr int IDC_EDIT_STATE = 1148;

// Grid column headers.
constexpr int IDC_STATIC_HEAD_CORNER = 1152;
constexpr int IDC_STATIC_HEAD_1ST = 1153;
constexpr int IDC_STATIC_HEAD_2ND = 1154;
constexpr int IDC_STATIC_HEAD_3RD = 1155;
constexpr int IDC_STATIC_HEAD_4TH = 1156;
constexpr int IDC_STATIC_HEAD_5TH = 1157;
constexpr int IDC_STATIC_HEAD_TOTAL = 1158;
constexpr int IDC_STATIC_HEAD_SENSOR_VALUE = 1187;

// Row labels: model 0 ("JT 프린터") and models 1 and 2 (LA-2); Paper serves both.
constexpr int IDC_STATIC_PAPER = 1159;
constexpr int IDC_STATIC_COVER = 1160;
constexpr int IDC_STATIC_MARK = 1161;
constexpr int IDC_STATIC_M_BACK = 1162;
constexpr int IDC_STATIC_ROLL = 1192;
constexpr int IDC_STATIC_LA2_MARK = 1193;
constexpr int IDC_STATIC_FRONT = 1194;

// Cells: row r (0..3), column c (0..4 samples, 5 Total) is 1163 + 6r + c.
constexpr int IDC_STATIC_CELL_FIRST = 1163;
// Averages of rows 0..3.
constexpr int IDC_STATIC_AVERAGE_FIRST = 1188;

// Threshold legends, one a model.
constexpr int IDC_STATIC_LEGEND_JT = 1232;
constexpr int IDC_STATIC_LEGEND_LA2 = 1233;
constexpr int IDC_STATIC_LEGEND_PARCEL = 1234;

}  // namespace page7
