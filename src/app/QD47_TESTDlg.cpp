/*
 * The main dialog picks one of three links (serial, USB or TCP) by its radio buttons, sends
 * through the checked one, and turns received bytes into the receive area and messages for the
 * pages. All links fill the shared m_QueueRead. They report through BytesQueued, LinkLost and
 * SocketReadable, which post messages so the work happens later in the dialog's own message
 * handlers. OnCommunication parses the queue and spreads the result over the dump edit, the hidden
 * line list, the binary and hex fields and the pages owned by the CMySheet. Which link is live is
 * never stored; CheckedLink reads the radios each time.
 */
#include "app/QD47_TESTDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "app/AboutDlg.h"
#include "app/JobProgressPane.h"
#include "app/MySheet.h"
#include "link/ComPortNames.h"
#include "link/LinkMessages.h"
#include "pages/misc/Page8Etc.h"
#include "platform/Job.h"
#include "platform/MessagePump.h"
#include "platform/MultiLineEdit.h"
#include "replies/ReplyTexts.h"
#include "resources/AppIcon.h"
#include "resources/Resources.h"
#include "send/SendRoutines.h"

namespace {

// The settings controls of each transport (combos, edits and their labels).
const std::vector<int> kSerialControls = {IDC_COMBO_PORT,      IDC_COMBO_BAUD,    IDC_COMBO_PARITY, IDC_COMBO_DATABITS,
                                          IDC_COMBO_STOPBIT,   IDC_STATIC_PORT,   IDC_STATIC_BAUD,  IDC_STATIC_PARITY,
                                          IDC_STATIC_DATABITS, IDC_STATIC_STOPBIT};
const std::vector<int> kModelControls = {IDC_STATIC_PRINTER_MODEL, IDC_COMBO_PRINTER_MODEL};
const std::vector<int> kTcpControls = {IDC_STATIC_IP, IDC_IPADDRESS, IDC_STATIC_TCP_PORT, IDC_EDIT_TCP_PORT};

// Which control sets a radio shows (enabled) and hides (disabled).
struct Layout {
  int radio;
  std::vector<const std::vector<int>*> shown;
  std::vector<const std::vector<int>*> hidden;
};
// Each radio first hides the other transports' sets and then shows its own. USB shows nothing.
// Controls in neither list keep whatever state they had.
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
// OnCtlColor picks the failure colour for all three controls while m_strMsg is the MSR failure
// banner.
const RecvColour kRecvColours[] = {
    {IDC_EDIT_RECV, QColor(255, 20, 147), QColor(0, 0, 205)},
    {IDC_LIST_RECV, QColor(255, 20, 147), QColor(0, 128, 0)},
    {IDC_STATIC_MSG, QColor(255, 20, 147), QColor(0, 0, 205)},
};

}  // namespace

// The three links share one read queue and report to this dialog as their listener.
CQD47_TESTDlg::CQD47_TESTDlg(bool allPages)
    : CDialog(MainDialogTemplate()),
      m_dwIpAddress(kPresetIpAddress),
      m_bAllPages(allPages),
      m_serial(m_QueueRead, *this),
      m_usb(m_QueueRead, *this),
      m_tcp(m_QueueRead, *this) {
  OnCommand(IDC_RADIO_SERIAL, [this] { OnBnClickedSerial(); });
  OnCommand(IDC_RADIO_USB, [this] { OnBnClickedUsb(); });
  OnCommand(IDC_RADIO_TCPIP, [this] { OnBnClickedTcpIp(); });
  OnCommand(IDC_BUTTON_OPEN, [this] { OnBnClickedOpen(); });
  OnCommand(IDC_BUTTON_CLOSE, [this] { OnBnClickedClose(); });
  OnCommand(IDC_BUTTON_RESET, [this] { OnBnClickedReset(); });
  OnMessage(WM_COMM_READ, [this](WPARAM w, LPARAM l) { return OnCommunication(w, l); });
  OnMessage(WM_SOCKET_READ, [this](WPARAM w, LPARAM l) { return OnSocketReceive(w, l); });
  // LPARAM carries the ILink pointer that LinkLost posted. HandleLoss runs only when the dialog
  // handles the message, after the call that reported the loss has returned.
  OnMessage(WM_LINK_LOST, [](WPARAM, LPARAM link) {
    reinterpret_cast<ILink*>(link)->HandleLoss();
    return LRESULT{0};
  });
}

// Links close first so no reader keeps reporting to a dialog being torn down. The sheet, created
// inside the dialog window, is released before that window is destroyed.
CQD47_TESTDlg::~CQD47_TESTDlg() {
  CloseAllLinks();
  m_pSheet.reset();
  DestroyWindow();
}

// ---------------------------------------------------------------- framework

void CQD47_TESTDlg::DoDataExchange(CDataExchange* pDX) {
  // UpdateData(false) copies these members into their controls, and UpdateData(true) reads the
  // controls back into the members.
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
  // The USB radio decides which reader may fill the receive queue: with it
  // checked the USB link's, otherwise the serial link's. Readers are told,
  // they never look at the widget.
  auto* usbRadio = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_RADIO_USB));
  // toggled fires both ways. Turning USB on holds serial reads and frees USB reads; turning it off
  // does the reverse.
  QObject::connect(usbRadio, &QAbstractButton::toggled, window, [this](bool on) {
    m_serial.SetReadsHeld(on);
    m_usb.SetReadsHeld(!on);
  });

  // Each present device becomes a port choice, and index 0 of the list is selected below.
  for (const QString& device : ComPortNames::PresentDevices())
    qobject_cast<QComboBox*>(GetDlgItem(IDC_COMBO_PORT))->addItem(device);

  OnBnClickedSerial();
  CheckDlgButton(IDC_RADIO_SERIAL, true);
  ComboSetCurSel(IDC_COMBO_PRINTER_MODEL, 0);
  ComboSetCurSel(IDC_COMBO_PORT, 0);
  // The indexes pick entries of the combos' lists from the dialog template.
  ComboSetCurSel(IDC_COMBO_BAUD, 3);
  ComboSetCurSel(IDC_COMBO_PARITY, 0);
  ComboSetCurSel(IDC_COMBO_DATABITS, 1);
  ComboSetCurSel(IDC_COMBO_STOPBIT, 0);
  UpdateData(false);
  ComboSetCurSel(IDC_COMBO_DISPLAY, 0);

  // The receive counters, page flags and parser start fresh for each initialisation.
  m_nListLines = 0;
  m_nRecvCount = 0;
  m_flags = PageNotifyFlags{};
  m_parser.Reset();
  // The retain limit keeps the dump edit bounded however much is received.
  if (auto* edit = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_RECV))) edit->SetRetainLimit(kRecvDumpMaxChars);

  // The page host sits 7 pixels up and left of the black frame that marks its place.
  m_pSheet = std::make_unique<CMySheet>(*this, m_bAllPages);
  // The sheet is created as a child of the dialog window before it is positioned.
  m_pSheet->Create(window);
  const QPoint frameTopLeft = GetDlgItem(IDC_STATIC_SHEET_FRAME)->geometry().topLeft();
  QWidget* sheetWindow = m_pSheet->GetSafeHwnd();
  // With a 7-pixel margin and the frame at (12, 200), the sheet lands at (5, 193).
  sheetWindow->move(frameTopLeft - QPoint(CPropertySheet::kMarginPx, CPropertySheet::kMarginPx));
  sheetWindow->show();
  if (m_bAllPages) {
    // The dialog grows to hold the larger sheet. The Exit button is the one
    // control the sheet can reach: it goes just below the sheet rather than
    // under it, keeping its x and size.
    QWidget* exitButton = GetDlgItem(IDOK);
    // The sheet's geometry is taken after its move so the Exit test uses the final position.
    const QRect sheetRect = sheetWindow->geometry();
    // Exit moves only when the sheet would cover it, landing one margin below the sheet's bottom
    // edge.
    if (exitButton->geometry().intersects(sheetRect))
      exitButton->move(exitButton->x(), sheetRect.bottom() + 1 + CPropertySheet::kMarginPx);
    // The union with the current size means the dialog only grows. One margin is added at the
    // right and at the bottom.
    const QRect needed = sheetRect.united(exitButton->geometry()).united(QRect(QPoint(0, 0), window->size()));
    window->setFixedSize(needed.size() + QSize(CPropertySheet::kMarginPx, CPropertySheet::kMarginPx));
  }
  m_pSheet->SetActivePage(0);
  // The pane is made last, so PlaceProgressPane sees Exit's final position and the final window
  // width.
  m_pProgress = new JobProgressPane(window);
  PlaceProgressPane();
  return true;
}

// The pane spans from one margin right of Exit to one margin short of the window's edge, at Exit's
// top and height. With Exit's right edge at 99, a 7-pixel margin and a width of 600, left is 107
// and width is 486.
void CQD47_TESTDlg::PlaceProgressPane() {
  const QRect exitButton = GetDlgItem(IDOK)->geometry();
  const int left = exitButton.right() + 1 + CPropertySheet::kMarginPx;
  const int width = GetSafeHwnd()->width() - CPropertySheet::kMarginPx - left;
  m_pProgress->setGeometry(left, exitButton.top(), width, exitButton.height());
}

void CQD47_TESTDlg::OnOK() {
  // When the fields fail to validate, the dialog stays open. The job is cancelled before the links
  // close, so it stops before its link goes.
  if (!UpdateData(true)) return;
  CJob::Cancel();
  CloseAllLinks();
  EndDialog(IDOK);
}

void CQD47_TESTDlg::OnCancel() {
  CJob::Cancel();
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
  // exec returns null when the menu is dismissed, which runs nothing.
  if (menu.exec(globalPos) == about) OnSysCommand(SC_ABOUTBOX);
}

void CQD47_TESTDlg::OnSysCommand(unsigned commandId) {
  // The low four bits are masked off before comparing the command.
  if ((commandId & 0xFFF0) == SC_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  }
}

// ---------------------------------------------------------------- send path

int CQD47_TESTDlg::WriteComm(const uint8_t* bytes, int length) {
  // When the job refuses the send, no byte reaches the link and 0 is returned. A negative length
  // is announced as 0 bytes.
  if (!CJob::StartSend(static_cast<std::size_t>(std::max(length, 0)))) return 0;
  ILink& link = CheckedLink();
  const int written = link.Write(bytes, length);
  // A send that started completes; one that ends short after a cancel was
  // ended because the printer took nothing more.
  if (CJob::Cancelled() && written < length && link.IsOpen())
    if (QWidget* status = GetDlgItem(IDC_STATIC_STATUS))
      status->setToolTip(QStringLiteral("The printer stopped taking data: the send was ended after %1 of %2 bytes.")
                             .arg(std::max(written, 0))
                             .arg(length));
  // The link's count is returned as it stands. Only the tooltip clamps a negative count to 0.
  return written;
}

// USB wins over TCP, and serial is used when neither of those is checked.
ILink& CQD47_TESTDlg::CheckedLink() {
  // No member holds the transport: the radios are that state.
  if (IsDlgButtonChecked(IDC_RADIO_USB)) return m_usb;
  if (IsDlgButtonChecked(IDC_RADIO_TCPIP)) return m_tcp;
  return m_serial;
}

void CQD47_TESTDlg::Sleep(uint32_t ms) { CJob::Pause(ms); }

void CQD47_TESTDlg::WaitWithMessages(uint32_t ms) { MessagePump::WaitWithMessages(ms); }

void CQD47_TESTDlg::AnnounceScript(std::size_t sends, std::size_t bytes) { CJob::Announce(sends, bytes); }

// Forwards to the free routine, with this dialog as the send path.
int CQD47_TESTDlg::SendTrueTypeText(const QByteArray& cp949Text, uint8_t p1, uint8_t p2) {
  return ::SendTrueTypeText(*this, cp949Text, p1, p2);
}

// ---------------------------------------------------------------- connection handling

void CQD47_TESTDlg::ApplyLayout(int radioId) {
  // Only the row for radioId acts, so an unknown id changes nothing.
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
  // An open serial port is closed first so the new settings take effect on a fresh open.
  if (m_serial.IsOpen()) CloseComm();
  UpdateData(true);
  const QString path = ComPortNames::DevicePath(m_strPort);
  m_dwBaudRate = m_strBaud.toUInt();
  // Parity is taken from the combo's index, not its text.
  m_byParity = static_cast<uint8_t>(ComboGetCurSel(IDC_COMBO_PARITY));
  m_byByteSize = static_cast<uint8_t>(m_strDataBits.toUInt());
  const uint32_t stopBits = m_strStopBit.toUInt();
  // Text "1" maps to 0, while "2" passes through as 2.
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

// The path is added even when already listed, and it is selected as the last entry.
void CQD47_TESTDlg::AddSerialPort(const QString& path) {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(IDC_COMBO_PORT));
  if (!combo) return;
  combo->addItem(path);
  combo->setCurrentIndex(combo->count() - 1);
}

// All three close whatever the radios show, so no link outlives the dialog or a headless run.
void CQD47_TESTDlg::CloseAllLinks() {
  CloseComm();
  CloseUsb();
  CloseTcpIp();
}

// ---------------------------------------------------------------- receive area

LRESULT CQD47_TESTDlg::OnCommunication(WPARAM, LPARAM) {
  // Index 0 of the display combo shows hex. Any other index shows characters.
  const CReceiveParser::Display display =
      ComboGetCurSel(IDC_COMBO_DISPLAY) == 0 ? CReceiveParser::Display::Hex : CReceiveParser::Display::Character;
  // The parser drains whatever the queue holds now, which may span several posted notifications.
  const ReceiveResult result = m_parser.Parse(m_QueueRead, display, m_flags, m_usb.IsReading());
  m_nRecvCount = result.recvCount;
  // On a negative status no field is touched and the screen keeps its previous contents, though
  // the count was already stored.
  if (result.status < 0) return -1;
  m_strMsg = result.msg;
  AppendRecvDump(result.dump);
  m_strBinary = result.binary;
  m_strHex = result.hex;
  PostToPages(result.posts);
  StoreRepliesInPage8(result);
  AddRecvLine(result.line);
  ShowNewestRecvLine();
  // The count edit mirrors the parser's running count.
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
  // The counter grows even without a list, because it counts lines added, not rows kept.
  m_nListLines++;
  if (!list || list->count() == 0) return;
  const int row = list->count() - 1;
  list->setCurrentRow(row);
  // With ten rows and six in view, row 9 is selected and row 4 goes to the top. With fewer than
  // six rows, nothing scrolls.
  const int top = row + 1 - kRecvLinesInView;
  if (top >= 0) list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
}

// Each post goes to the page with its number, as raw bytes.
void CQD47_TESTDlg::PostToPages(const std::vector<PagePost>& posts) {
  // A page that is not built, or has no window, drops its message.
  for (const PagePost& post : posts)
    if (CPropertyPage* page = m_pSheet ? m_pSheet->PageByNumber(post.page) : nullptr)
      page->PostBytes(post.message, post.bytes.data(), static_cast<int>(post.bytes.size()));
}

void CQD47_TESTDlg::StoreRepliesInPage8(const ReceiveResult& result) {
  // Page 8 is touched only when the result carries a BDA or a serial ID reply.
  if (!result.bda && !result.serialId) return;
  if (CPage8Etc* page8 = m_pSheet ? m_pSheet->Page<CPage8Etc>(8) : nullptr)
    page8->ShowReplies(result.bda, result.serialId);
}

void CQD47_TESTDlg::OnBnClickedReset() {
  m_nRecvCount = 0;
  m_nCount = 0;
  // The dump edit is emptied, then up to m_nListLines rows are taken from the front of the list.
  // The loop also stops when the list empties, since its cap can leave fewer rows than lines
  // counted.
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
  // The extent only grows, and OnBnClickedReset leaves it as it is. Each line's measured width
  // gets a 3-pixel pad.
  if (m_nHorizontalExtent < width) m_nHorizontalExtent = width;
}

// ---------------------------------------------------------------- links

int CQD47_TESTDlg::OpenComm(const QString& path, uint32_t baudRate, uint8_t byteSize, uint8_t parity,
                            uint8_t stopBits) {
  // Cleared before the open, so a failed open leaves it at 0.
  m_bConnected = 0;
  m_serial.SetSettings({path, baudRate, byteSize, parity, stopBits});
  if (!m_serial.Open()) {
    UpdateData(false);
    return 0;
  }
  m_bConnected = 1;
  return 1;
}

void CQD47_TESTDlg::CloseComm() {
  m_bConnected = 0;
  m_serial.Close();
}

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

}  // namespace

// A combo selection with no table row keeps the vendor ID from the previous connect.
int CQD47_TESTDlg::USB_Connection() {
  const int model = ComboGetCurSel(IDC_COMBO_PRINTER_MODEL);
  for (const UsbModel& entry : kUsbModels)
    if (entry.selection == model) m_strUsbId = QString::fromLatin1(entry.vendorId);
  m_usb.SetVendorId(m_strUsbId);
  if (!m_usb.Open()) return 0;
  m_bConnected = 1;
  UpdateData(false);
  return 1;
}

int CQD47_TESTDlg::CloseUsb() {
  m_bConnected = 0;
  m_usb.Close();
  return 1;
}

void CQD47_TESTDlg::ClearStatus() { SetStatus(QString()); }

int CQD47_TESTDlg::ConnectTcpIp() {
  UpdateData(true);
  const QString host = QString::asprintf("%d.%d.%d.%d", (m_dwIpAddress >> 24) & 0xFF, (m_dwIpAddress >> 16) & 0xFF,
                                         (m_dwIpAddress >> 8) & 0xFF, m_dwIpAddress & 0xFF);
  // The port is truncated to 16 bits, so 65537 becomes 1.
  m_tcp.SetPeer(host, static_cast<uint16_t>(m_nTcpPort));
  m_tcp.Open();
  // Set as soon as the connect is started, before its result is known.
  m_bConnected = 1;
  // The status line changes when the connect result arrives.
  return 1;
}

int CQD47_TESTDlg::CloseTcpIp() {
  m_bConnected = 0;
  m_tcp.Close();
  return 1;
}

LRESULT CQD47_TESTDlg::OnSocketReceive(WPARAM, LPARAM) {
  m_tcp.OnSocketReceive();
  return 0;
}

// Parsing waits for the posted WM_COMM_READ, so the reader never runs dialog code itself.
void CQD47_TESTDlg::BytesQueued() { PostMessage(WM_COMM_READ); }

void CQD47_TESTDlg::LinkLost(ILink& link) { PostMessage(WM_LINK_LOST, 0, reinterpret_cast<LPARAM>(&link)); }

// Unlike a loss, this clears the flag at once without posting.
void CQD47_TESTDlg::LinkDown(ILink&) { m_bConnected = 0; }

void CQD47_TESTDlg::StatusChanged(const QString& text, const QString& tooltip) { SetStatus(text, tooltip); }

// The posted WM_SOCKET_READ makes the dialog call the TCP link's OnSocketReceive from its own
// message handling.
void CQD47_TESTDlg::SocketReadable() { PostMessage(WM_SOCKET_READ); }
