// Dialog 152: the mode setting page.
#include "pages/mode/Page4Resources.h"

namespace page4 {

// The template reads best as one row a control.
// clang-format off
namespace {

// Columns of the radio rows and the labels in front of them, dialog units.
constexpr int kLabelX = 14;
// A label spans x 14 to 58 and ends before the first radio column at 64.
constexpr int kLabelWidth = 44;
// Columns are 47 units apart and each is 46 wide, so neighbouring radios leave a one-unit gap.
// There are five columns because the widest groups have five members.
constexpr int kColumnX[] = {64, 111, 158, 205, 252};
constexpr int kColumnWidth = 46;

// The label sits one unit below its row. The text is 8 units high and the radios beside it are 10.
ControlTemplate Label(const char* text, int y) {
  return {IDC_STATIC, ControlKind::Static, text, {}, kLabelX, y + 1, kLabelWidth, 8, kStyleNone};
}

// A radio button in column of the row at y; the first of a group opens it.
ControlTemplate Radio(int id, const char* text, int column, int y, unsigned style = kStyleNone) {
  // Column 0 gets kGroup, so each row starts a new radio group, and checking one radio clears only
  // the others in its own row. The group order follows the rows (sensor before mark), not the
  // order of the command's fields.
  return {id, ControlKind::RadioButton, text, {}, kColumnX[column], y, kColumnWidth, 10,
          style | (column == 0 ? kGroup : kStyleNone)};
}

// The item's position is the code PowerDown sends. There are 11 items to match kPowerDownCodes,
// and "No USE", code 0, is the item OnInitDialog selects.
QStringList PowerDownItems() {
  return {"No USE",   "1min sleep", "2min sleep", "3min sleep", "4min sleep", "5min sleep",
          "1min off", "2min off",   "3min off",   "4min off",   "5min off"};
}

}  // namespace

const DialogTemplate& Page4Template() {
  // High+1 and High+2 are hidden and disabled, so the user cannot check them. They still fill
  // density places 3 and 4 in the page's radio list. The kGroup on the "Use Protocol :" check box
  // ends the density group. The threshold edit's kNumber style and the "0 ~ 65535" note match
  // kThresholdMax.
  static const DialogTemplate t{
      IDD_PAGE4_MODE_SET, 312, 196, "MS Shell Dlg", 8, "4. 모드설정",
      {
          {IDC_STATIC, ControlKind::GroupBox, "모드 변경", {}, 7, 7, 298, 116, kStyleNone},
          Label("Comm Mode:", 20),
          Radio(IDC_RADIO_MODE0, "Mode0", 0, 20),
          Radio(IDC_RADIO_MODE1, "Mode1", 1, 20),
          Radio(IDC_RADIO_MODE2, "Mode2", 2, 20),
          Radio(IDC_RADIO_MODE3, "Mode3", 3, 20),
          Radio(IDC_RADIO_MODE4, "Mode4", 4, 20),
          Label("통신속도:", 34),
          Radio(IDC_RADIO_BAUD_9600, "9600", 0, 34),
          Radio(IDC_RADIO_BAUD_19200, "19200", 1, 34),
          Radio(IDC_RADIO_BAUD_38400, "38400", 2, 34),
          Radio(IDC_RADIO_BAUD_57600, "57600", 3, 34),
          Radio(IDC_RADIO_BAUD_115200, "115200", 4, 34),
          Label("Sensor:", 48),
          Radio(IDC_RADIO_SENSOR_LOW, "LOW", 0, 48),
          Radio(IDC_RADIO_SENSOR_MEDIUM1, "Medium1", 1, 48),
          Radio(IDC_RADIO_SENSOR_MEDIUM2, "Medium2", 2, 48),
          Radio(IDC_RADIO_SENSOR_HIGH, "High", 3, 48),
          Radio(IDC_RADIO_SENSOR_AUTO, "AUTO", 4, 48),
          Label("Mark:", 62),
          Radio(IDC_RADIO_MARK_NO_USE, "No USE", 0, 62),
          Radio(IDC_RADIO_MARK_USE, "USE", 1, 62),
          Radio(IDC_RADIO_MARK_GAP_HOLE, "Gap/Hole", 2, 62),
          Radio(IDC_RADIO_MARK_USE_BACK, "USE(Back)", 3, 62),
          Label("Density:", 76),
          Radio(IDC_RADIO_DENSITY_LOW, "LOW", 0, 76),
          Radio(IDC_RADIO_DENSITY_MEDIUM, "Medium", 1, 76),
          Radio(IDC_RADIO_DENSITY_HIGH, "High", 2, 76),
          Radio(IDC_RADIO_DENSITY_HIGH1, "High+1", 3, 76, kHidden | kDisabled),
          Radio(IDC_RADIO_DENSITY_HIGH2, "High+2", 4, 76, kHidden | kDisabled),
          {IDC_CHECK_USE_PROTOCOL, ControlKind::CheckBox, "Use Protocol :", {}, kLabelX, 100, 58, 10,
           kAutoCheck | kLeftText | kGroup},
          {IDC_BUTTON_MODE_CHANGE, ControlKind::PushButton, "모드변경 (F2)", {}, 158, 94, 68, 22, kGroup},
          {IDC_BUTTON_AUTO_SENSING, ControlKind::PushButton, "오토센싱 (F3)", {}, 230, 94, 68, 22, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "블랙마크 센서값 입력 및 테스트", {}, 7, 127, 186, 62, kStyleNone},
          {IDC_STATIC, ControlKind::Static, "센서값 :", {}, 14, 142, 30, 8, kStyleNone},
          {IDC_EDIT_BLACK_MARK_VALUE, ControlKind::Edit, "", {}, 46, 140, 48, 12, kNumber | kAutoHScroll},
          {IDC_STATIC, ControlKind::Static, "입력 범위 : 0 ~ 65535", {}, 102, 142, 86, 8, kStyleNone},
          {IDC_BUTTON_SET_SENSOR_VALUE, ControlKind::PushButton, "센서값 입력(F4)", {}, 14, 160, 85, 22, kStyleNone},
          {IDC_BUTTON_BLACK_MARK_TEST, ControlKind::PushButton, "블랙마크 테스트(F5)", {}, 102, 160, 85, 22,
           kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "JT PWDN 설정", {}, 198, 127, 107, 62, kStyleNone},
          {IDC_COMBO_POWER_DOWN, ControlKind::ComboDropDown, "", PowerDownItems(), 205, 140, 93, 120, kVScroll},
          {IDC_BUTTON_POWER_DOWN_SET, ControlKind::PushButton, "PWDN 설정(F6)", {}, 205, 160, 93, 22, kStyleNone},
      }};
  // The template is built once on the first call, and the same object is returned each time.
  return t;
}
// clang-format on

}  // namespace page4
