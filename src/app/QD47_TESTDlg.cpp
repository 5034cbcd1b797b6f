#include "app/QD47_TESTDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "app/AboutDlg.h"
#include "app/MySheet.h"
#include "link/LinkMessages.h"
#include "pages/misc/Page8Etc.h"
#include "send/SendRoutines.h"
#include "link/ComPortNames.h"
#include "link/LinkError.h"
#include "platform/Clock.h"
#include "platform/MessageBoxService.h"
#include "platform/MessagePump.h"
#include "platform/MultiLineEdit.h"
#include "platform/Trace.h"
#include "replies/ReplyTexts.h"
#include "resources/AppIcon.h"
#include "resources/Resources.h"

namespace {

// The settings controls of each transport (combos, edits and their labels).
const std::vector<int> kSerialControls = {IDC_COMBO_PORT,      IDC_COMBO_BAUD,     IDC_COMBO_PARITY,
                                          IDC_COMBO_DATABITS,  IDC_COMBO_STOPBIT,  IDC_STATIC_PORT,
                                          IDC_STATIC_BAUD,     IDC_STATIC_PARITY,  IDC_STATIC_DATABITS,
                                          IDC_STATIC_STOPBIT};
const std::vector<int> kModelControls = {IDC_STATIC_PRINTER_MODEL, IDC_COMBO_PRINTER_MODEL};
const std::vector<int> kTcpControls = {IDC_STATIC_IP, IDC_IPADDRESS, IDC_STATIC_TCP_PORT, IDC_EDIT_TCP_PORT};

// Which control sets a radio shows (enabled) and hides (disabled).
struct Layout {
  int radio;
  std::vector<const std::vector<int>*> shown;
  std::vector<const std::vector<int>*> hidden;
};
const Layout kLayouts[] = {
    {IDC_RADIO_SERIAL, {&kSerialControls}, {&kModelControls, &kTcpControls}},
    {IDC_RADIO_USB, {}, {&kSerialControls, &kTcpControls}},
    {IDC_RADIO_TCPIP, {&kTcpControls}, {&kSerialControls, &kModelControls}},
};

// Text colours of the receive area: (control, colour after a read failure, colour otherwise).
struct RecvColour {
  int id;
  QColor failure;
  QColor normal;
};
const RecvColour kRecvColours[] = {
    {IDC_EDIT_RECV, QColor(255, 20, 147), QColor(0, 0, 205)},
    {IDC_LIST_RECV, QColor(255, 20, 147), QColor(0, 128, 0)},
    {IDC_STATIC_MSG, QColor(255, 20, 147), QColor(0, 0, 205)},
};

}  // namespace

CQD47_TESTDlg::CQD47_TESTDlg(bool allPages)
    : CDialog(MainDialogTemplate()), m_dwIpAddress(kPresetIpAddress), m_bAllPages(allPages) {
  OnCommand(IDC_RADIO_SERIAL, [this] { OnBnClickedSerial(); });
  OnCommand(IDC_RADIO_USB, [this] { OnBnClickedUsb(); });
  OnCommand(IDC_RADIO_TCPIP, [this] { OnBnClickedTcpIp(); });
  OnCommand(IDC_BUTTON_OPEN, [this] { OnBnClickedOpen(); });
  OnCommand(IDC_BUTTON_CLOSE, [this] { OnBnClickedClose(); });
  OnCommand(IDC_BUTTON_RESET, [this] { OnBnClickedReset(); });
  OnMessage(WM_COMM_READ, [this](WPARAM w, LPARAM l) { return OnCommunication(w, l); });
  OnMessage(WM_SOCKET_READ, [this](WPARAM w, LPARAM l) { return OnSocketReceive(w, l); });
  OnMessage(WM_LINK_LOST, [this](WPARAM w, LPARAM l) { return OnLinkLost(w, l); });
  OnMessage(WM_USB_LOST, [this](WPARAM w, LPARAM l) { return OnUsbLost(w, l); });
}

CQD47_TESTDlg::~CQD47_TESTDlg() {
  CloseAllLinks();
  m_pSheet.reset();
  DestroyWindow();
}

// ---------------------------------------------------------------- framework

void CQD47_TESTDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_COMBO_PORT, m_strPort);
  DDX_Text(pDX, IDC_COMBO_BAUD, m_strBaud);
  DDX_Text(pDX, IDC_COMBO_DATABITS, m_strDataBits);
  DDX_Text(pDX, IDC_COMBO_STOPBIT, m_strStopBit);
  DDX_Text(pDX, IDC_STATIC_STATUS, m_strStatus);
  DDX_IPAddress(pDX, IDC_IPADDRESS, m_dwIpAddress);
  DDX_Text(pDX, IDC_EDIT_TCP_PORT, m_nTcpPort);
  DDX_Text(pDX, IDC_EDIT_COUNT, m_nCount);
  DDX_Text(pDX, IDC_EDIT_BINARY, m_strBinary);
  DDX_Text(pDX, IDC_EDIT_HEX, m_strHex);
  DDX_Text(pDX, IDC_STATIC_MSG, m_strMsg);
}

bool CQD47_TESTDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  QWidget* window = GetSafeHwnd();
  window->setWindowIcon(AppIcon::Icon());
  // Reader threads read the transport from this mirror, never from the widget.
  auto* usbRadio = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_RADIO_USB));
  QObject::connect(usbRadio, &QAbstractButton::toggled, window, [this](bool on) { m_bUsbRadio = on; });

  for (const QString& device : ComPortNames::PresentDevices())
    qobject_cast<QComboBox*>(GetDlgItem(IDC_COMBO_PORT))->addItem(device);

  OnBnClickedSerial();
  CheckDlgButton(IDC_RADIO_SERIAL, true);
  ComboSetCurSel(IDC_COMBO_PRINTER_MODEL, 0);
  ComboSetCurSel(IDC_COMBO_PORT, 0);
  ComboSetCurSel(IDC_COMBO_BAUD, 3);
  ComboSetCurSel(IDC_COMBO_PARITY, 0);
  ComboSetCurSel(IDC_COMBO_DATABITS, 1);
  ComboSetCurSel(IDC_COMBO_STOPBIT, 0);
  UpdateData(false);
  ComboSetCurSel(IDC_COMBO_DISPLAY, 0);

  m_nListLines = 0;
  m_nRecvCount = 0;
  m_bUsbReading = 0;
  m_nUsbReadLen = 0;
  m_flags = PageNotifyFlags{};
  m_parser.Reset();
  if (auto* edit = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_RECV))) edit->SetRetainLimit(kRecvDumpMaxChars);

  // The page host sits 7 pixels up and left of the black frame that marks its place.
  m_pSheet = std::make_unique<CMySheet>(*this, m_bAllPages);
  m_pSheet->Create(window);
  const QPoint frameTopLeft = GetDlgItem(IDC_STATIC_SHEET_FRAME)->geometry().topLeft();
  QWidget* sheetWindow = m_pSheet->GetSafeHwnd();
  sheetWindow->move(frameTopLeft - QPoint(CPropertySheet::kMarginPx, CPropertySheet::kMarginPx));
  sheetWindow->show();
  if (m_bAllPages) {
    // The dialog grows to hold the larger sheet. The Exit button is the one
    // control the sheet can reach: it goes just below the sheet rather than
    // under it, keeping its x and size.
    QWidget* exitButton = GetDlgItem(IDOK);
    const QRect sheetRect = sheetWindow->geometry();
    if (exitButton->geometry().intersects(sheetRect))
      exitButton->move(exitButton->x(), sheetRect.bottom() + 1 + CPropertySheet::kMarginPx);
    const QRect needed = sheetRect.united(exitButton->geometry()).united(QRect(QPoint(0, 0), window->size()));
    window->setFixedSize(needed.size() + QSize(CPropertySheet::kMarginPx, CPropertySheet::kMarginPx));
  }
  m_pSheet->SetActivePage(0);
  return true;
}

void CQD47_TESTDlg::OnOK() {
  if (!UpdateData(true)) return;
  CloseAllLinks();
  EndDialog(IDOK);
}

void CQD47_TESTDlg::OnCancel() {
  CloseAllLinks();
  EndDialog(IDCANCEL);
}

std::optional<QColor> CQD47_TESTDlg::OnCtlColor(int id) {
  const bool failure = m_strMsg == ReplyTexts::MsrFailureBanner();
  for (const RecvColour& colour : kRecvColours)
    if (colour.id == id) return failure ? colour.failure : colour.normal;
  return std::nullopt;
}

void CQD47_TESTDlg::OnContextMenu(const QPoint& globalPos) {
  // Linux window managers offer no system menu to extend: the About item
  // lives in the dialog's context menu and runs as the same system command.
  QMenu menu(GetSafeHwnd());
  QAction* about = menu.addAction(QString::fromUtf8(IDS_ABOUTBOX));
  if (menu.exec(globalPos) == about) OnSysCommand(SC_ABOUTBOX);
}

void CQD47_TESTDlg::OnSysCommand(unsigned commandId) {
  if ((commandId & 0xFFF0) == SC_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  }
}

// ---------------------------------------------------------------- send path

int CQD47_TESTDlg::WriteComm(const uint8_t* bytes, int length) {
  if (UsbRadioChecked()) {
    // One hand-over to the driver without waiting for the printer; the pause spaces the writes.
    const int written = m_hUsb.Write(bytes, length);
    Sleep(kUsbWritePauseMs);
    Trace("WriteComm data: %d\n", length);
    return written;
  }
  if (IsDlgButtonChecked(IDC_RADIO_TCPIP)) {
    const int result = m_Socket.Send(bytes, length);
    if (length / kTcpBytesPerPauseMs > 0) Sleep(static_cast<uint32_t>(length / kTcpBytesPerPauseMs));
    Trace("ret : %d\n", result);
    return result;
  }
  return m_serial.Write(bytes, length);
}

void CQD47_TESTDlg::Sleep(uint32_t ms) { Clock::Current().Sleep(ms); }

void CQD47_TESTDlg::WaitWithMessages(uint32_t ms) { MessagePump::WaitWithMessages(ms); }

int CQD47_TESTDlg::SendTrueTypeText(const QByteArray& cp949Text, uint8_t p1, uint8_t p2) {
  return ::SendTrueTypeText(*this, cp949Text, p1, p2);
}

// ---------------------------------------------------------------- connection handling

void CQD47_TESTDlg::ApplyLayout(int radioId) {
  for (const Layout& layout : kLayouts) {
    if (layout.radio != radioId) continue;
    for (const std::vector<int>* ids : layout.hidden)
      for (int id : *ids) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
      }
    for (const std::vector<int>* ids : layout.shown)
      for (int id : *ids) {
        EnableDlgItem(id, true);
        ShowDlgItem(id, true);
      }
  }
}

void CQD47_TESTDlg::OnBnClickedSerial() { ApplyLayout(IDC_RADIO_SERIAL); }
void CQD47_TESTDlg::OnBnClickedUsb() { ApplyLayout(IDC_RADIO_USB); }
void CQD47_TESTDlg::OnBnClickedTcpIp() { ApplyLayout(IDC_RADIO_TCPIP); }

void CQD47_TESTDlg::SetStatus(const QString& text, const QString& tooltip) {
  m_strStatus = text;
  if (QWidget* status = GetDlgItem(IDC_STATIC_STATUS)) status->setToolTip(tooltip);
  UpdateData(false);
}

void CQD47_TESTDlg::OnBnClickedOpen() {
  if (IsDlgButtonChecked(IDC_RADIO_USB)) {
    USB_Connection();
    return;
  }
  if (IsDlgButtonChecked(IDC_RADIO_TCPIP)) {
    ConnectTcpIp();
    return;
  }
  if (m_serial.IsOpen()) CloseComm();
  UpdateData(true);
  const QString path = ComPortNames::DevicePath(m_strPort);
  m_dwBaudRate = m_strBaud.toUInt();
  m_byParity = static_cast<uint8_t>(ComboGetCurSel(IDC_COMBO_PARITY));
  m_byByteSize = static_cast<uint8_t>(m_strDataBits.toUInt());
  const uint32_t stopBits = m_strStopBit.toUInt();
  m_byStopBits = static_cast<uint8_t>(stopBits == 1 ? 0 : stopBits);
  OpenComm(path, m_dwBaudRate, m_byByteSize, m_byParity, m_byStopBits);
  UpdateData(false);
}

void CQD47_TESTDlg::OnBnClickedClose() {
  if (IsDlgButtonChecked(IDC_RADIO_USB)) {
    m_strStatus = QStringLiteral("USB Disconnection");
    CloseUsb();
  } else if (IsDlgButtonChecked(IDC_RADIO_TCPIP)) {
    m_strStatus = QStringLiteral("Disconnection");
    CloseTcpIp();
  } else {
    m_strStatus = QStringLiteral("Close Port");
    CloseComm();
  }
  SetStatus(m_strStatus);
}

void CQD47_TESTDlg::AddSerialPort(const QString& path) {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_COMBO_PORT));
  if (!combo) return;
  combo->addItem(path);
  combo->setCurrentIndex(combo->count() - 1);
}

void CQD47_TESTDlg::CloseAllLinks() {
  CloseComm();
  CloseUsb();
  CloseTcpIp();
}

// ---------------------------------------------------------------- receive area

LRESULT CQD47_TESTDlg::OnCommunication(WPARAM, LPARAM) {
  const CReceiveParser::Display display = ComboGetCurSel(IDC_COMBO_DISPLAY) == 0
                                              ? CReceiveParser::Display::Hex
                                              : CReceiveParser::Display::Character;
  const ReceiveResult result = m_parser.Parse(m_QueueRead, display, m_flags, m_bUsbReading == 1);
  m_nRecvCount = result.recvCount;
  if (result.status < 0) return -1;
  m_strMsg = result.msg;
  AppendRecvDump(result.dump);
  m_strBinary = result.binary;
  m_strHex = result.hex;
  PostToPages(result.posts);
  StoreRepliesInPage8(result);
  AddRecvLine(result.line);
  ShowNewestRecvLine();
  m_nCount = m_nRecvCount;
  UpdateData(false);
  return 1;
}

void CQD47_TESTDlg::AppendRecvDump(const QString& dump) {
  if (auto* edit = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_RECV))) edit->AppendAtCaret(dump);
}

void CQD47_TESTDlg::ShowNewestRecvLine() {
  // Selects line m_nListLines, the one just added, and makes the line six
  // before the next one the top line, so that the newest six are in view. The
  // list keeps only its newest lines, so the line just added is its last row.
  QListWidget* list = ListBox(IDC_LIST_RECV);
  m_nListLines++;
  if (!list || list->count() == 0) return;
  const int row = list->count() - 1;
  list->setCurrentRow(row);
  const int top = row + 1 - kRecvLinesInView;
  if (top >= 0) list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
}

void CQD47_TESTDlg::PostToPages(const std::vector<PagePost>& posts) {
  // A page that is not built, or has no window, drops its message.
  for (const PagePost& post : posts)
    if (CPropertyPage* page = m_pSheet ? m_pSheet->PageByNumber(post.page) : nullptr)
      page->PostBytes(post.message, post.bytes.data(), static_cast<int>(post.bytes.size()));
}

void CQD47_TESTDlg::StoreRepliesInPage8(const ReceiveResult& result) {
  if (!result.bda && !result.serialId) return;
  if (CPage8Etc* page8 = m_pSheet ? m_pSheet->Page<CPage8Etc>(8) : nullptr) page8->ShowReplies(result.bda, result.serialId);
}

void CQD47_TESTDlg::OnBnClickedReset() {
  m_nRecvCount = 0;
  m_nCount = 0;
  if (auto* edit = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_RECV))) edit->SetWindowText(QString());
  if (QListWidget* list = ListBox(IDC_LIST_RECV))
    for (int i = 0; i < m_nListLines && list->count() > 0; ++i) delete list->takeItem(0);
  m_nListLines = 0;
  UpdateData(false);
}

void CQD47_TESTDlg::AddRecvLine(const QString& line) {
  QListWidget* list = ListBox(IDC_LIST_RECV);
  if (!list) return;
  list->addItem(line);
  // The list is never shown: it keeps the newest lines only, so that its cost
  // and memory stay flat however long the link runs.
  while (list->count() > kRecvListMaxLines) delete list->takeItem(0);
  // The horizontal scroll range covers the longest line added so far.
  const int width = QFontMetrics(list->font()).horizontalAdvance(line) + 3;
  if (m_nHorizontalExtent < width) m_nHorizontalExtent = width;
}

// ---------------------------------------------------------------- serial link

int CQD47_TESTDlg::OpenComm(const QString& path, uint32_t baudRate, uint8_t byteSize, uint8_t parity,
                            uint8_t stopBits) {
  m_bConnected = 0;
  StopSerialReader();
  m_strPortPath = path;
  int error = 0;
  if (!m_serial.Open(path.toStdString(), error)) {
    m_hComm = -1;
    SetStatus(QStringLiteral("Unable to open the port"), LinkError::Describe(error, path));
    return 0;
  }
  m_hComm = 1;
  if (!m_serial.Configure(baudRate, byteSize, parity, stopBits, error)) {
    // A port that rejects its settings is closed again, not left half-open.
    m_serial.Close();
    SetStatus(QStringLiteral("Unable to open the port"), LinkError::Describe(error, path));
    return 0;
  }
  m_bConnected = 1;
  m_serialStop.Reset();
  ++m_serialGeneration;
  try {
    m_serialThread = std::thread([this] { ThreadWatchComm(); });
  } catch (const std::system_error&) {
    // No reader can run: the port is closed again and the status line keeps its text.
    UpdateData(false);
    CloseComm();
    return 0;
  }
  SetStatus(QStringLiteral("Success"));
  return 1;
}

void CQD47_TESTDlg::CloseComm() {
  m_bConnected = 0;
  StopSerialReader();
  m_serial.Close();
}

void CQD47_TESTDlg::StopSerialReader() {
  // Wakes the reader wherever it waits (port, pause, message box) and joins it.
  m_serialStop.Stop();
  if (m_serialThread.joinable()) m_serialThread.join();
}

int CQD47_TESTDlg::ReadComm(uint8_t* buffer, int size) {
  // The USB branch: always for the USB reader, for any other caller while the USB radio is checked.
  if (UsbRadioChecked() || s_onUsbReader) return ReadUsb(buffer, size);
  const int pending = m_serial.PendingInput();
  if (pending == 0) return 0;
  const int result = pending < 0 ? -1 : m_serial.Read(buffer, size);
  // Only a failure of the serial port itself means the device has gone.
  if (result < 0) m_bSerialReadFailed = true;
  return result;
}

bool CQD47_TESTDlg::AppendToQueue(const uint8_t* bytes, int count, CStopSignal& stop) {
  if (m_QueueRead.PutWhole(bytes, count)) return true;
  MessageBoxService::ShowFromWorker(QStringLiteral("m_QueueRead FULL!"), stop);
  return false;
}

void CQD47_TESTDlg::ThreadWatchComm() {
  const unsigned generation = m_serialGeneration;
  if (m_serialStop.WakeFd() < 0) {
    MessageBoxService::ShowFromWorker(QStringLiteral("Error while creating ThreadWatchComm, ") + m_strPortPath,
                                      m_serialStop);
    return;
  }
  uint8_t buffer[1024];
  bool gone = false;
  // The reader runs until its own link is closed: closing or losing another
  // transport's link leaves an open serial port reading.
  m_bSerialReadFailed = false;
  while (!m_serialStop.Stopped() && !gone) {
    const CSerialPort::WaitResult wait = m_serial.WaitForInput(m_serialStop);
    if (wait == CSerialPort::WaitResult::Stopped) break;
    gone = wait == CSerialPort::WaitResult::Gone;
    if (gone) break;
    // Let a burst of characters arrive before reading them.
    if (Clock::Current().SleepUnless(kSerialSettlePauseMs, m_serialStop)) break;
    for (;;) {
      const int n = ReadComm(buffer, sizeof buffer);
      if (n <= 0) {
        gone = m_bSerialReadFailed;
        break;
      }
      AppendToQueue(buffer, n, m_serialStop);
    }
    PostMessage(WM_COMM_READ);
  }
  if (gone) PostMessage(WM_LINK_LOST, generation);
}

LRESULT CQD47_TESTDlg::OnLinkLost(WPARAM generation, LPARAM) {
  // A serial device that vanished (an adapter pulled) is closed as by Close.
  if (generation != m_serialGeneration || !m_serial.IsOpen()) return 0;
  CloseComm();
  SetStatus(QStringLiteral("Close Port"));
  return 0;
}

// ---------------------------------------------------------------- USB link

namespace {

// Expected vendor ID by the selection of the printer-model combo.
struct UsbModel {
  int selection;
  const char* vendorId;
};
constexpr UsbModel kUsbModels[] = {
    {0, "4E7B"},  // MORVEK
    {1, "0D61"},  // ZELT
};

const char* const kUsbWrongPidText = "USB프린터 PID가 틀립니다. 펌웨어 다시 확인바랍니다!!!";
const char* const kUsbLostText = "Disconnect the USB communication. Connect the USB port again!";

}  // namespace

thread_local bool CQD47_TESTDlg::s_onUsbReader = false;

void CQD47_TESTDlg::SetUsbDeviceRoots(const QString& sysfsRoot, const QString& deviceDir) {
  m_usbDiscovery.SetRoots(sysfsRoot, deviceDir);
}

int CQD47_TESTDlg::USB_Connection() {
  const int model = ComboGetCurSel(IDC_COMBO_PRINTER_MODEL);
  for (const UsbModel& entry : kUsbModels)
    if (entry.selection == model) m_strUsbId = QString::fromLatin1(entry.vendorId);
  // The driver lets a printer be opened once at a time, and only one link may
  // be in use: an open USB link goes before the printer is looked for again.
  StopUsbLink();
  Trace("USB_Connection -1\n");
  QString failure;
  const bool opened = GetDeviceViaInterface(0, failure);
  Trace("USB_Connection -2\n");
  if (!opened) {
    Trace("DGPCI Device Open failed\n");
    SetStatus(QStringLiteral("Unable open the port!"), failure);
    return 0;
  }
  SetStatus(QStringLiteral("USB connection success"));
  m_bConnected = 1;
  m_bUsbReading = 1;
  Trace("Open Success -1\n");
  StartUsbReader();
  Trace("Open Success -2\n");
  UpdateData(false);
  return 1;
}

bool CQD47_TESTDlg::GetDeviceViaInterface(int memberIndex, QString& failureDetail) {
  Trace("GetDeviceViaInterface -1\n");
  Trace("GetDeviceViaInterface -2\n");
  failureDetail = LinkError::Describe(ENOENT, m_usbDiscovery.NodePath(QStringLiteral("lp*")));
  QStringList printers;
  if (!m_usbDiscovery.PrinterNames(printers)) {
    Trace("No HDEVINFO available for this GUID\n");
    return false;
  }
  Trace("GetDeviceViaInterface -3\n");
  // Only this one printer is considered, even when a later one would match.
  if (memberIndex < 0 || memberIndex >= printers.size()) {
    Trace("No SP_INTERFACE_DEVICE_DATA available for this GUID instance\n");
    return false;
  }
  const QString name = printers[memberIndex];
  failureDetail = LinkError::Describe(ENODEV, m_usbDiscovery.ClassDir() + QLatin1Char('/') + name);
  Trace("GetDeviceViaInterface -4\n");
  const QString usbDevice = m_usbDiscovery.UsbDeviceDir(name);
  if (usbDevice.isEmpty()) return false;
  Trace("GetDeviceViaInterface -5\n");
  UsbDeviceFields fields;
  if (!CUsbDiscovery::ReadFields(usbDevice, fields)) return false;
  const QString node = m_usbDiscovery.NodePath(name);
  Trace("Symbolic link is : %s\n", qPrintable(node));
  if (fields.busClass != QLatin1String("USB") || fields.vendor != m_strUsbId) {
    failureDetail.clear();
    AfxMessageBox(QString::fromUtf8(kUsbWrongPidText));
    return false;
  }
  Trace("DevicePath: %s", qPrintable(node));
  int error = 0;
  if (!m_hUsb.Open(node.toStdString(), error)) {
    failureDetail = LinkError::Describe(error, node);
    return false;
  }
  failureDetail.clear();
  return true;
}

void CQD47_TESTDlg::StartUsbReader() {
  m_usbStop.Reset();
  ++m_usbGeneration;
  try {
    m_hUsbThread = std::thread([this] { TestUSBReadThread(); });
  } catch (const std::system_error&) {
    // The link stays open without a reader, as when the thread could not be created.
    Trace("TestUSBReadThread could not start\n");
  }
}

void CQD47_TESTDlg::TestUSBReadThread() {
  s_onUsbReader = true;
  const unsigned generation = m_usbGeneration;
  uint8_t buffer[kUsbReadSize];
  if (!m_bUsbReading) {
    Trace("TestUSBReadThread - 7\n");
    return;
  }
  while (!Clock::Current().SleepUnless(kUsbReaderPauseMs, m_usbStop)) {
    // While another transport's radio is checked its link owns the receive
    // queue: the reader neither reads nor posts, and what the printer sends
    // waits in the driver until the USB radio is checked again.
    if (!UsbRadioChecked()) continue;
    Trace("TestUSBReadThread - 2\n");
    ReadComm(buffer, kUsbReadSize);
    Trace("TestUSBReadThread - 3\n");
    const int count = m_nUsbReadLen;
    Trace("TestUSBReadThread: bulk read %d bytes\n", count);
    if (count < 0) {
      // The printer is gone (cable pulled): tell the user, then let the UI
      // thread empty the status line and close the link.
      Trace("TestUSBReadThread - 4\n");
      m_bUsbReading = 0;
      if (Clock::Current().SleepUnless(kUsbLostPauseMs, m_usbStop)) break;
      MessageBoxService::ShowFromWorker(QString::fromLatin1(kUsbLostText), m_usbStop);
      if (!m_usbStop.Stopped()) PostMessage(WM_USB_LOST, generation);
    } else {
      if (AppendToQueue(buffer, count, m_usbStop)) Trace("TestUSBReadThread - 5\n");
      PostMessage(WM_COMM_READ);
      if (count > 0) continue;
    }
    Trace("TestUSBReadThread - 6\n");
    if (!m_bUsbReading) break;
  }
  Trace("TestUSBReadThread - 7\n");
}

int CQD47_TESTDlg::ReadUsb(uint8_t* buffer, int size) {
  // Only the USB reader reads the printer. The serial reader lands here when
  // the USB radio is checked while a serial link is open: it gets -1, which
  // ends its drain without taking the port for lost, so its bytes stay in the
  // serial driver until the serial radio is checked again. It never queues
  // the printer's bytes nor touches m_nUsbReadLen.
  if (!s_onUsbReader) return -1;
  m_nUsbReadLen = 0;
  const int result = m_hUsb.Read(buffer, size);
  // A read that returns nothing at once is as a pending read: nothing yet (the
  // next pass asks again), or a device that hung up meanwhile. A read is
  // never left in progress, so there is no incomplete wait to repeat.
  if (result <= 0) Trace("ReadComm - 1\n");
  const bool hungUp = result < 0 && m_hUsb.HungUp();
  if (result == 0 || hungUp) Trace("ReadComm - 2\n");
  if (hungUp) Trace("Readcomm error reading\n");
  if (result < 0 && !hungUp) Trace("error 2 : dwReturn = -1\n");
  Trace("Read data: %d\n", result);
  m_nUsbReadLen = result;
  return result;
}


LRESULT CQD47_TESTDlg::OnUsbLost(WPARAM generation, LPARAM) {
  // Ignores a report that a Close or a new Open has overtaken.
  if (generation != m_usbGeneration || !m_hUsb.IsOpen()) return 0;
  ClearStatus();
  CloseUsb();
  return 0;
}

int CQD47_TESTDlg::CloseUsb() {
  m_bConnected = 0;
  StopUsbLink();
  return 1;
}

void CQD47_TESTDlg::StopUsbLink() {
  // Wakes the reader wherever it waits (pause, message box), joins it, then
  // closes the device it was reading.
  m_bUsbReading = 0;
  m_usbStop.Stop();
  if (m_hUsbThread.joinable()) m_hUsbThread.join();
  m_hUsb.Close();
}

void CQD47_TESTDlg::ClearStatus() { SetStatus(QString()); }

// ---------------------------------------------------------------- TCP/IP link

int CQD47_TESTDlg::ConnectTcpIp() {
  UpdateData(true);
  const QString host = QString::asprintf("%d.%d.%d.%d", (m_dwIpAddress >> 24) & 0xFF, (m_dwIpAddress >> 16) & 0xFF,
                                         (m_dwIpAddress >> 8) & 0xFF, m_dwIpAddress & 0xFF);
  m_Socket.m_pDlg = this;
  m_Socket.m_onConnectResult = [this](int errorCode) { OnTcpIpConnectResult(errorCode); };
  m_Socket.Create();  // closes the connection of a previous Open: one link in use
  m_Socket.Connect(host, static_cast<uint16_t>(m_nTcpPort));
  m_bConnected = 1;
  // The status line changes when the connect result arrives.
  return 1;
}

void CQD47_TESTDlg::OnTcpIpConnectResult(int errorCode) {
  if (errorCode == 0) {
    SetStatus(QStringLiteral("TCP/IP connection success"));
    return;
  }
  m_bConnected = 0;
  QString text = QString::fromLatin1(m_Socket.m_szLastError);
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  SetStatus(text, m_Socket.ErrorString());
}

int CQD47_TESTDlg::CloseTcpIp() {
  m_bConnected = 0;
  m_Socket.Close();
  return 1;
}

LRESULT CQD47_TESTDlg::OnSocketReceive(WPARAM, LPARAM) {
  Trace("OnReceive-1\n");
  // Only what the queue can take is read; the rest waits in the socket.
  const int room = std::min(kTcpReadMaxBytes, CCommQueue::kCapacity - m_QueueRead.GetCount());
  uint8_t buffer[kTcpReadMaxBytes];
  const int result = room > 0 ? m_Socket.Receive(buffer, room) : 0;
  if (result != CAsyncSocket::SOCKET_ERROR) {
    m_QueueRead.PutEach(buffer, result);
    PostMessage(WM_COMM_READ);
  }
  // Bytes already inside the socket raise no new notification: announce the
  // next round here, behind this round's WM_COMM_READ.
  if (m_Socket.BytesAvailable() > 0)
    m_Socket.OnReceive(0);
  else if (m_Socket.PeerClosed())
    OnTcpIpClosedByPeer();
  return 0;
}

void CQD47_TESTDlg::OnTcpIpClosedByPeer() {
  CloseTcpIp();
  SetStatus(QStringLiteral("Disconnection"));
}
