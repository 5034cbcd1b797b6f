#pragma once
// The main dialog: communication settings, status line, the page host and
// the hidden receive area. It holds one link of each kind (serial, USB,
// TCP/IP; see link/Link.h) and uses the one whose radio is checked at the
// moment of each call; it owns the receive queue the links fill and the
// receive state, receives the links' reports (ILinkEvents) and is the send
// path of every page.
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

#include "link/CommQueue.h"
#include "link/LinkEvents.h"
#include "link/SerialLink.h"
#include "link/TcpLink.h"
#include "link/UsbLink.h"
#include "platform/Dialog.h"
#include "replies/ReceiveParser.h"
#include "send/SendPath.h"

class CMySheet;
class JobProgressPane;

class CQD47_TESTDlg : public CDialog, public ISendPath, private ILinkEvents {
 public:
  // allPages: the page host shows every page built, not only page 6.
  explicit CQD47_TESTDlg(bool allPages = false);
  ~CQD47_TESTDlg() override;

  // ---- send path ----
  // Writes on the link of the radio checked now: USB first, then TCP/IP,
  // else serial; that link's pause and result (see each link's Write).
  // During a job (platform/Job.h) it counts the send for the job's progress
  // and turns the event loop when due; once the job is cancelled it sends
  // nothing and returns 0. A send that a cancel ended because the printer
  // stopped taking data says so in the status line's tooltip.
  int WriteComm(const uint8_t* bytes, int length) override;
  using ISendPath::WriteComm;
  // A pause on the clock; during a job the window stays alive meanwhile and
  // a cancel ends it (CJob::Pause).
  void Sleep(uint32_t ms) override;
  // Ends at once when the running job is cancelled.
  void WaitWithMessages(uint32_t ms) override;
  void AnnounceScript(std::size_t sends, std::size_t bytes) override;
  PageNotifyFlags& NotifyFlags() override { return m_flags; }
  bool IsLinkOpen() const override { return m_bConnected == 1; }
  void ResetCardFrames() override { m_parser.ResetFrames(); }
  int SendTrueTypeText(const QByteArray& cp949Text, uint8_t p1, uint8_t p2);

  // ---- framework overrides ----
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  // Exit, Enter, Escape and the close box: a running job is cancelled first,
  // then every link is closed as Exit does; the dialog ends once the job's
  // handler has returned.
  void OnOK() override;
  void OnCancel() override;
  std::optional<QColor> OnCtlColor(int id) override;
  void OnContextMenu(const QPoint& globalPos) override;
  void OnSysCommand(unsigned commandId);

  // ---- connection handling ----
  void OnBnClickedSerial();
  void OnBnClickedUsb();
  void OnBnClickedTcpIp();
  void OnBnClickedOpen();
  void OnBnClickedClose();
  // Appends a serial device path as the last port item and selects it.
  void AddSerialPort(const QString& path);
  // Opens the serial link with these settings (m_bConnected follows). 1 or 0.
  int OpenComm(const QString& path, uint32_t baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits);
  void CloseComm();
  // Open with the USB radio: sets m_strUsbId from the printer model, then
  // opens the USB link (a USB link still open is closed first). 1 or 0.
  int USB_Connection();
  // Marks the link closed and closes the USB link. Returns 1.
  int CloseUsb();
  void ClearStatus();
  // Starts the connection to m_dwIpAddress:m_nTcpPort (closing a previous
  // one) and returns 1 at once; the status line changes when the result is known.
  int ConnectTcpIp();
  int CloseTcpIp();
  // Closes whichever links are open and stops their readers (Exit, destruction).
  void CloseAllLinks();

  // The links themselves, for the step runner and tests.
  SerialLink& Serial() { return m_serial; }
  UsbLink& Usb() { return m_usb; }
  TcpLink& Tcp() { return m_tcp; }
  const SerialLink& Serial() const { return m_serial; }
  const UsbLink& Usb() const { return m_usb; }
  const TcpLink& Tcp() const { return m_tcp; }

  // ---- receive area ----
  // Takes the queued bytes as one batch and applies the parser's result:
  // dump, list line, last byte, banner, count, page posts and the replies
  // stored in page 8. Returns 1 after a batch, -1 when the queue was empty.
  LRESULT OnCommunication(WPARAM wParam, LPARAM lParam);
  // The handler of WM_SOCKET_READ: one read round of the TCP/IP link. Returns 0.
  LRESULT OnSocketReceive(WPARAM wParam, LPARAM lParam);
  void OnBnClickedReset();
  void AddRecvLine(const QString& line);
  int HorizontalExtent() const { return m_nHorizontalExtent; }
  // The receive queue every link fills (m_QueueRead).
  CCommQueue& QueueRead() { return m_QueueRead; }
  // The current batch (or last card frame); pages get this address in their posts.
  const uint8_t* RecvBuf() const { return m_parser.RecvBuf(); }
  CMySheet* Sheet() const { return m_pSheet.get(); }
  // The pane that shows a long job's progress beside Exit (a child of the window).
  JobProgressPane* ProgressPane() const { return m_pProgress; }

  // ---- settings and status members ----
  QString m_strPort, m_strBaud, m_strDataBits, m_strStopBit;
  QString m_strStatus;
  uint32_t m_dwIpAddress;
  int32_t m_nTcpPort = 1470;
  // The settings of the last serial Open and the vendor of the last USB Open.
  uint32_t m_dwBaudRate = 0;
  uint8_t m_byParity = 0, m_byByteSize = 0, m_byStopBits = 0;
  QString m_strUsbId;

  // ---- receive members ----
  int32_t m_nRecvCount = 0;
  int32_t m_nListLines = 0;
  int32_t m_nCount = 0;
  QString m_strBinary, m_strHex, m_strMsg;

  // The preset printer address: a private LAN address, never dialled by tests.
  static constexpr uint32_t kPresetIpAddress = 0xC0A8010A;  // 192.168.1.10
  // Lines of the receive list kept in view below its top line.
  static constexpr int kRecvLinesInView = 6;
  // What the hidden receive controls retain: the newest lines of the list and
  // the newest characters of the dump (the dump of about 1,200 batches of 16 bytes).
  static constexpr int kRecvListMaxLines = 1000;
  static constexpr int kRecvDumpMaxChars = 64 * 1024;

 private:
  // ---- the links' reports (ILinkEvents) ----
  void BytesQueued() override;
  void LinkLost(ILink& link) override;
  void LinkDown(ILink& link) override;
  void StatusChanged(const QString& text, const QString& tooltip) override;
  void SocketReadable() override;

  void SetStatus(const QString& text, const QString& tooltip = {});
  // Below the sheet, in the free space right of the Exit button.
  void PlaceProgressPane();
  void ApplyLayout(int radioId);
  ILink& CheckedLink();
  void AppendRecvDump(const QString& dump);
  void ShowNewestRecvLine();
  void PostToPages(const std::vector<PagePost>& posts);
  void StoreRepliesInPage8(const ReceiveResult& result);

  bool m_bAllPages;
  PageNotifyFlags m_flags;
  CReceiveParser m_parser;
  std::unique_ptr<CMySheet> m_pSheet;
  JobProgressPane* m_pProgress = nullptr;  // owned by the window
  int m_nHorizontalExtent = 0;

  // 1 while a link is open: set by an Open, cleared by each Close and by a
  // link that went down. Written on the UI thread only.
  std::atomic<int32_t> m_bConnected{0};
  // Filled by the links, drained by OnCommunication; declared before the links that hold it.
  CCommQueue m_QueueRead;
  SerialLink m_serial;
  UsbLink m_usb;
  TcpLink m_tcp;
};
