#pragma once
// Resource numbers of the main dialog and the About box: templates, control IDs and
// strings. Each page keeps its own in its folder.
#include "platform/DialogTemplate.h"
#include "platform/WinMessages.h"

constexpr unsigned SC_ABOUTBOX = 0x0010;

// ---- dialog templates ----
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_QD47_TEST_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;  // the application icon

const DialogTemplate& AboutBoxTemplate();
const DialogTemplate& MainDialogTemplate();

// ---- string table ----
// 101: the About item of the system menu; 102: the page host's caption.
extern const char* const IDS_ABOUTBOX;
extern const char* const IDS_SHEET_CAPTION;

// ---- main dialog controls ----
constexpr int IDC_LIST_RECV = 1000;
constexpr int IDC_EDIT_COUNT = 1001;
constexpr int IDC_COMBO_DISPLAY = 1002;
constexpr int IDC_STATIC_STATUS = 1006;
constexpr int IDC_BUTTON_RESET = 1015;
constexpr int IDC_EDIT_BINARY = 1021;
constexpr int IDC_EDIT_HEX = 1023;
constexpr int IDC_STATIC_MSG = 1100;
constexpr int IDC_EDIT_RECV = 1102;
constexpr int IDC_BUTTON_CLOSE = 1124;
constexpr int IDC_STATIC_PORT = 1135;
constexpr int IDC_STATIC_PRINTER_MODEL = 1137;
constexpr int IDC_BUTTON_OPEN = 1143;
constexpr int IDC_STATIC_BAUD = 1148;
constexpr int IDC_STATIC_DATABITS = 1149;
constexpr int IDC_STATIC_STOPBIT = 1150;
constexpr int IDC_STATIC_PARITY = 1151;
constexpr int IDC_COMBO_STOPBIT = 1152;
constexpr int IDC_COMBO_DATABITS = 1153;
constexpr int IDC_COMBO_PARITY = 1154;
constexpr int IDC_COMBO_BAUD = 1155;
constexpr int IDC_COMBO_PORT = 1156;
constexpr int IDC_COMBO_PRINTER_MODEL = 1158;
constexpr int IDC_RADIO_SERIAL = 1159;
constexpr int IDC_RADIO_USB = 1160;
constexpr int IDC_RADIO_TCPIP = 1161;
constexpr int IDC_STATIC_IP = 1162;
constexpr int IDC_IPADDRESS = 1163;
constexpr int IDC_STATIC_TCP_PORT = 1164;
constexpr int IDC_EDIT_TCP_PORT = 1165;
constexpr int IDC_STATIC_SHEET_FRAME = 1187;
