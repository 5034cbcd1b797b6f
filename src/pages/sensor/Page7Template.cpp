// Dialog 157: the analogue sensor page.
#include "pages/sensor/Page7Resources.h"

namespace page7 {

namespace {

// Grid statics: bordered, text centred, 30 x 14 dialog units.
constexpr unsigned kCell = kBorder | kCenter;
// Columns sit 36 to 38 units apart, so neighbouring cells keep a 6 to 8 unit gap: 45 + 30 = 75,
// and the next cell is at 81.
constexpr int kCellW = 30;
constexpr int kCellH = 14;

// Its ranges match Verdict for model 0: 870 and up NG, 125 and below OK, 126 to 869 XX.
const char* const kLegendJt =
    " < ADC 체크 센서값 범위 >\n"
    " 870이상 : 용지없음 (2.8V) - NG\n"
    " 125이하 : 용지있음 (0.4V) - OK\n"
    " 126 ~ 869 : XX\n"
    " ====================\n"
    " <수동 체크시>\n"
    " AN1:서미스트 / AN2:Paper\n"
    " AN3:Cover / AN4:Mark_Back";
const char* const kLegendLa2 =
    " < ADC 체크 센서값 범위 >\n"
    " 400이상 : 용지없음 - NG\n"
    " 400이하 : 용지있음 - OK\n"
    " ====================\n"
    " <수동 체크시>\n"
    " AN1:서미스터 / AN2:Paper\n"
    " AN3:Mark / AN4:Roll\n"
    " AN5:Front";
const char* const kLegendParcel =
    " < ADC 체크 센서값 범위 >\n"
    " 400이상 : 용지없음 - NG\n"
    " 400이하 : 용지있음 - OK\n"
    " ====================\n"
    " <수동 체크시 : parcel-carrier>\n"
    " AN1:서미스터 / AN2:Paper\n"
    " AN3: X(사용안함) / AN4:Roll\n"
    " AN5:Mark";

// Headers, row labels, cells and averages all share this size and, by default, the bordered
// centred style.
ControlTemplate Cell(int id, const char* text, int x, int y, unsigned style = kCell) {
  return {id, ControlKind::Static, text, {}, x, y, kCellW, kCellH, style};
}

// One control a line, as the dialog is laid out.
// clang-format off
std::vector<ControlTemplate> Controls() {
  // The row labels of the two model families share positions: Cover and Roll at (7, 50), both
  // Marks at (7, 71), and M_Back and Front at (7, 92). ShowModel shows one of each pair.
  std::vector<ControlTemplate> rows = {
      Cell(IDC_STATIC_HEAD_CORNER, "/", 7, 8),
      Cell(IDC_STATIC_HEAD_1ST, "1st", 45, 8),
      Cell(IDC_STATIC_HEAD_2ND, "2nd", 81, 8),
      Cell(IDC_STATIC_HEAD_3RD, "3rd", 119, 8),
      Cell(IDC_STATIC_HEAD_4TH, "4th", 157, 8),
      Cell(IDC_STATIC_HEAD_5TH, "5th", 193, 8),
      Cell(IDC_STATIC_HEAD_TOTAL, "Total", 230, 8),
      Cell(IDC_STATIC_HEAD_SENSOR_VALUE, "센서값", 267, 8),
      Cell(IDC_STATIC_PAPER, "Paper", 7, 29),
      Cell(IDC_STATIC_COVER, "Cover", 7, 50),
      Cell(IDC_STATIC_MARK, "Mark", 7, 71),
      Cell(IDC_STATIC_M_BACK, "M_Back", 7, 92),
      Cell(IDC_STATIC_ROLL, "Roll", 7, 50),
      Cell(IDC_STATIC_LA2_MARK, "Mark", 7, 71),
      Cell(IDC_STATIC_FRONT, "Front", 7, 92),
  };
  // Samples 1st .. 5th and Total of each row (the fourth row's 1st sits one unit left).
  constexpr int kColumnX[] = {45, 81, 119, 157, 193, 230};
  // Rows step 21 units down from 29, matching the row labels' y.
  constexpr int kRowY[] = {29, 50, 71, 92};
  // The averages of the last two rows sit one unit higher than their cells, at 70 and 91.
  constexpr int kAverageY[] = {29, 50, 70, 91};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      // For example, row 3, column 0 is ID 1163 + 18 = 1181 at x 44, and row 3, column 5 is 1186,
      // the last cell.
      const int x = (row == 3 && column == 0) ? 44 : kColumnX[column];
      rows.push_back(Cell(IDC_STATIC_CELL_FIRST + row * 6 + column, "", x, kRowY[row]));
    }
  }
  // The averages take IDs 1188..1191 at x 267, under the sensor-value header (ID 1187).
  for (int row = 0; row < 4; ++row) rows.push_back(Cell(IDC_STATIC_AVERAGE_FIRST + row, "", 267, kAverageY[row]));
  // The three legends share one rectangle at (176, 114), 119 x 71, and ShowModel leaves one
  // visible. The model combo's three items give indexes 0..2, the model numbers that Verdict and
  // ShowModel use.
  const std::vector<ControlTemplate> rest = {
      {IDC_COMBO_MODEL, ControlKind::ComboDropDown, "", {"JT 프린터", "LA-2(일반)", "LA-2(parcel-carrier)"}, 7, 117, 73, 80, kStyleNone},
      {IDC_BUTTON_AUTO_TEST, ControlKind::PushButton, "자동 테스트", {}, 84, 113, 86, 23, kStyleNone},
      {IDC_STATIC_LEGEND_JT, ControlKind::Static, kLegendJt, {}, 176, 114, 119, 71, kBorder},
      {IDC_STATIC_LEGEND_LA2, ControlKind::Static, kLegendLa2, {}, 176, 114, 119, 71, kBorder},
      {IDC_STATIC_LEGEND_PARCEL, ControlKind::Static, kLegendParcel, {}, 176, 114, 119, 71, kBorder},
      {IDC_STATIC, ControlKind::GroupBox, "수동 테스트", {}, 7, 138, 161, 125, kStyleNone},
      {IDC_STATIC, ControlKind::Static, "센서별 체크 :", {}, 17, 152, 48, 8, kStyleNone},
      // A sorted list: its items are already in order, so index = channel number.
      {IDC_COMBO_CHANNEL, ControlKind::ComboDropDown, "", {"AN0", "AN1", "AN2", "AN3", "AN4", "AN5", "AN6", "AN7"}, 67, 149, 47, 119, kStyleNone},
      {IDC_BUTTON_SENSOR_CHECK, ControlKind::PushButton, "센서확인", {}, 118, 148, 42, 16, kStyleNone},
      {IDC_STATIC, ControlKind::Static, "센서 상태:", {}, 17, 168, 38, 8, kStyleNone},
      {IDC_EDIT_STATE, ControlKind::Edit, "", {}, 63, 166, 30, 14, kAutoHScroll},
      {IDC_BUTTON_PAPER_SENSOR, ControlKind::PushButton, "Paper 센서", {}, 17, 184, 65, 16, kStyleNone},
      {IDC_BUTTON_MARK_SENSOR, ControlKind::PushButton, "Mark 센서", {}, 91, 184, 65, 16, kStyleNone},
      {IDC_BUTTON_COVER_SENSOR, ControlKind::PushButton, "Cover 센서", {}, 17, 204, 65, 16, kStyleNone},
      {IDC_BUTTON_MARK_BACK_SENSOR, ControlKind::PushButton, "Mark Back 센서", {}, 91, 204, 65, 16, kStyleNone},
      {IDC_BUTTON_MECHA_SENSOR_ON, ControlKind::PushButton, "메카 센서 ON", {}, 17, 224, 65, 16, kStyleNone},
      {IDC_BUTTON_COVER_SENSOR_ON, ControlKind::PushButton, "Cover 센서 ON", {}, 91, 224, 65, 16, kStyleNone},
      {IDC_BUTTON_PAPER_SENSING, ControlKind::PushButton, "용지 센싱", {}, 17, 243, 65, 16, kStyleNone},
      {IDC_BUTTON_AUTO_SENSING, ControlKind::PushButton, "오토 센싱", {}, 91, 243, 65, 16, kStyleNone},
      {IDC_EDIT_LOG, ControlKind::Edit, "", {}, 176, 190, 120, 68, kMultiLine | kVScroll},
  };
  // The rest follows the 15 headers and labels, 24 cells and 4 averages, so it starts at index 43.
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}
// clang-format on

}  // namespace

const DialogTemplate& Page7Template() {
  // Built once on the first call, so Controls() runs only then; every later call returns the same
  // template.
  static const DialogTemplate t{IDD_PAGE7_ADC_SENSOR_CHECK, 312, 272, "MS Shell Dlg", 8, "7. ADC 센서체크", Controls()};
  return t;
}

}  // namespace page7
