// Dialog 102: the main dialog. Rows in template order; positions in dialog units.
#include "resources/Resources.h"

// String 101, the system-menu About item; the & makes A its keyboard mnemonic.
const char* const IDS_ABOUTBOX = "QD47_TEST 정보(&A)...";
// String 102, the caption of the page host.
const char* const IDS_SHEET_CAPTION = "프로퍼티시트 메인";

namespace {

// Twenty entries, COM1 through COM20 in order.
QStringList ComPorts() {
  QStringList ports;
  for (int n = 1; n <= 20; ++n) ports << QStringLiteral("COM%1").arg(n);
  return ports;
}

// The receive area: created hidden and disabled, all on one small rectangle.
constexpr int kRx = 319, kRy = 89, kRw = 42, kRh = 12;
// Every receive-area control uses this one rectangle, so they lie stacked on each other. Hidden
// and disabled, none shows or takes input as created.
constexpr unsigned kRecvStyle = kHidden | kDisabled;

}  // namespace

// A function-local static built on first call, so ComPorts runs once and every caller shares the
// same rows.
const DialogTemplate& MainDialogTemplate() {
  // Rows run ID, kind, text, list items, x, y, width, height, style. The serial settings (y 27 to
  // 37), the printer model (y 29 to 31) and the TCP/IP address and port (y 27 to 31) overlap in
  // one band below the radios. The kGroup on Serial and the next kGroup on the Port label enclose
  // the three radio buttons. Many rows share IDC_STATIC, so only rows with their own ID can be
  // found by ID. A drop-list height covers its open list, e.g. 150 units for the twenty ports.
  static const DialogTemplate t{
      IDD_QD47_TEST_DIALOG, 377, 289, "돋움", 8, "QD47_TEST",
      {
          {IDC_STATIC, ControlKind::GroupBox, "Communication setting", {}, 7, 1, 361, 72, kStyleNone},
          {IDC_RADIO_SERIAL, ControlKind::RadioButton, "Serial", {}, 12, 12, 33, 11, kGroup},
          {IDC_RADIO_USB, ControlKind::RadioButton, "USB", {}, 62, 12, 29, 11, kStyleNone},
          {IDC_RADIO_TCPIP, ControlKind::RadioButton, "TCP/IP", {}, 115, 12, 40, 11, kStyleNone},
          {IDC_STATIC_PORT, ControlKind::Static, "Port", {}, 13, 27, 40, 8, kGroup},
          {IDC_STATIC_BAUD, ControlKind::Static, "Baud Rate", {}, 71, 27, 48, 8, kStyleNone},
          {IDC_STATIC_PARITY, ControlKind::Static, "Parity", {}, 131, 27, 40, 8, kStyleNone},
          {IDC_STATIC_DATABITS, ControlKind::Static, "Data Bits", {}, 189, 27, 48, 8, kStyleNone},
          {IDC_STATIC_STOPBIT, ControlKind::Static, "Stop Bit", {}, 248, 27, 40, 8, kStyleNone},
          {IDC_COMBO_PORT, ControlKind::ComboDropList, "", ComPorts(), 12, 37, 48, 150, kVScroll},
          {IDC_COMBO_BAUD, ControlKind::ComboDropList, "", {"9600", "19200", "38400", "57600", "115200"}, 71, 37, 48,
           80, kStyleNone},
          {IDC_COMBO_PARITY, ControlKind::ComboDropList, "", {"None", "Odd", "Even"}, 130, 37, 48, 60, kStyleNone},
          {IDC_COMBO_DATABITS, ControlKind::ComboDropList, "", {"7", "8"}, 189, 37, 48, 50, kStyleNone},
          {IDC_COMBO_STOPBIT, ControlKind::ComboDropList, "", {"1", "2"}, 248, 37, 48, 50, kStyleNone},
          {IDC_STATIC_PRINTER_MODEL, ControlKind::Static, "Printer Model :", {}, 12, 31, 48, 9, kStyleNone},
          {IDC_COMBO_PRINTER_MODEL, ControlKind::ComboDropDown, "", {"MORVEK", "ZELT"}, 65, 29, 63, 50,
           kHidden | kDisabled},
          {IDC_STATIC_IP, ControlKind::Static, "IP Address", {}, 12, 31, 36, 9, kStyleNone},
          {IDC_IPADDRESS, ControlKind::IpAddress, "", {}, 52, 27, 100, 17, kStyleNone},
          {IDC_STATIC_TCP_PORT, ControlKind::Static, "Port", {}, 163, 31, 14, 9, kStyleNone},
          {IDC_EDIT_TCP_PORT, ControlKind::Edit, "", {}, 180, 27, 40, 15, kAutoHScroll},
          {IDC_BUTTON_OPEN, ControlKind::PushButton, "Open", {}, 305, 10, 53, 24, kStyleNone},
          {IDC_BUTTON_CLOSE, ControlKind::PushButton, "Close", {}, 305, 41, 53, 24, kStyleNone},
          {IDC_STATIC, ControlKind::Static, "Status : ", {}, 11, 58, 32, 8, kStyleNone},
          {IDC_STATIC_STATUS, ControlKind::Static, "", {}, 44, 58, 194, 8, kStyleNone},
          {IDC_STATIC_SHEET_FRAME, ControlKind::BlackFrame, "", {}, 7, 78, 183, 152, kStyleNone},
          {IDOK, ControlKind::DefPushButton, "Exit", {}, 7, 253, 166, 30, kStyleNone},
          {IDC_STATIC, ControlKind::GroupBox, "Receive Message", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_STATIC, ControlKind::Static, "Data :", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_LIST_RECV, ControlKind::ListBox, "", {}, kRx, kRy, kRw, kRh, kRecvStyle | kVScroll | kHScroll},
          {IDC_STATIC, ControlKind::Static, "Count :", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_EDIT_COUNT, ControlKind::Edit, "", {}, kRx, kRy, kRw, kRh, kRecvStyle | kReadOnly},
          {IDC_STATIC, ControlKind::Static, "Binary :", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_EDIT_BINARY, ControlKind::Edit, "", {}, kRx, kRy, kRw, kRh, kRecvStyle | kReadOnly},
          {IDC_STATIC, ControlKind::Static, "Hex :", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_EDIT_HEX, ControlKind::Edit, "", {}, kRx, kRy, kRw, kRh, kRecvStyle | kReadOnly},
          {IDC_COMBO_DISPLAY, ControlKind::ComboDropDown, "", {"HEX", "ASCII"}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_BUTTON_RESET, ControlKind::PushButton, "리셋", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_STATIC, ControlKind::Static, "MSG", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_STATIC_MSG, ControlKind::Static, "", {}, kRx, kRy, kRw, kRh, kRecvStyle},
          {IDC_EDIT_RECV, ControlKind::Edit, "", {}, kRx, kRy, kRw, kRh,
           kRecvStyle | kMultiLine | kVScroll | kWantReturn},
      }};
  return t;
}
