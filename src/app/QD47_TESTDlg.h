#pragma once
// The main dialog: communication settings, status line, the page host and
// the hidden receive area. It owns the one printer link (serial, USB or
// TCP/IP, chosen by the radios at the moment of each call), the receive queue
// that the links fill, and the receive state; it is the send path of every page.
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "send/SendPath.h"
#include "link/CommQueue.h"
#include "link/MySocket.h"
#include "link/SerialPort.h"
#include "link/UsbDiscovery.h"
#include "link/UsbPrinterDevice.h"
#include "platform/Dialog.h"
#include "platform/StopSignal.h"
#include "replies/ReceiveParser.h"

class CMySheet;

class CQD47_TESTDlg : public CDialog, public ISendPath {
 public:
  // allPages: the page host shows every page built, not only page 6.
  explicit CQD47_TESTDlg(bool allPages = false);
  ~CQD47_TESTDlg() override;

  // ---- send path ----
  int WriteComm(const uint8_t* bytes, int length) override;
  using ISendPath::WriteComm;
  void Sleep(uint32_t ms) override;
  void WaitWithMessages(uint32_t ms) override;
  PageNotifyFlags& NotifyFlags() override { return m_flags; }
  bool IsLinkOpen() const override { return m_bConnected == 1; }
  void ResetCardFrames() override { m_parser.ResetFrames(); }
  int SendTrueTypeText(const QByteArray& cp949Text, uint8_t p1, uint8_t p2);

  // ---- framework overrides ----
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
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

  // ---- receive area ----
  // Takes the queued bytes as one batch and applies the parser's result:
  // dump, list line, last byte, banner, count, page posts and the replies
  // stored in page 8. Returns 1 after a batch, -1 when the queue was empty.
  LRESULT OnCommunication(WPARAM wParam, LPARAM lParam);
  void OnBnClickedReset();
  void AddRecvLine(const QString& line);
  int HorizontalExtent() const { return m_nHorizontalExtent; }
  // The current batch (or last card frame); pages get this address in their posts.
  const uint8_t* RecvBuf() const { return m_parser.RecvBuf(); }

  // ---- serial link ----
  int OpenComm(const QString& path, uint32_t baudRate, uint8_t byteSize, uint8_t parity, uint8_t stopBits);
  void CloseComm();
  int ReadComm(uint8_t* buffer, int size);
  void ThreadWatchComm();
  bool SerialReaderRunning() const { return m_serialThread.joinable(); }

  // ---- USB link ----
  // Open with the USB radio: finds the first printer, checks its vendor
  // against the printer model, opens it and starts the reader. A USB link
  // that is still open is closed first. 1 on success, 0 otherwise.
  int USB_Connection();
  // Opens printer memberIndex (in the order of lpN) when its vendor is
  // m_strUsbId; a different vendor raises the PID message box. On failure
  // failureDetail says why for the status tooltip (empty after the box).
  bool GetDeviceViaInterface(int memberIndex, QString& failureDetail);
  // The USB reader (its own thread): every kUsbReaderPauseMs it reads up to
  // kUsbReadSize bytes, queues them and posts WM_COMM_READ.
  void TestUSBReadThread();
  // Marks the link closed, wakes and joins the reader at once, closes the device. Returns 1.
  int CloseUsb();
  void ClearStatus();
  // Where printers are looked for: <sysfsRoot>/class/usbmisc and <deviceDir>/usb.
  void SetUsbDeviceRoots(const QString& sysfsRoot, const QString& deviceDir);
  bool UsbLinkOpen() const { return m_hUsb.IsOpen(); }
  bool UsbReaderRunning() const { return m_hUsbThread.joinable(); }

  // ---- TCP/IP link ----
  // Opens the connection to m_dwIpAddress:m_nTcpPort (closing a previous one)
  // and returns 1 at once; the status line changes when the result is known.
  int ConnectTcpIp();
  int CloseTcpIp();
  // One read round: moves what the queue has room for (at most
  // kTcpReadMaxBytes) from the socket into m_QueueRead and posts WM_COMM_READ;
  // announces another round while bytes remain; after the last byte of a
  // connection closed by the printer, closes the link.
  LRESULT OnSocketReceive(WPARAM wParam, LPARAM lParam);
  void OnTcpIpConnectResult(int errorCode);
  void OnTcpIpClosedByPeer();
  static constexpr int kTcpReadMaxBytes = CCommQueue::kCapacity;
  CMySocket m_Socket;

  // Closes whichever links are open and stops their readers (Exit, destruction).
  void CloseAllLinks();
  CMySheet* Sheet() const { return m_pSheet.get(); }

  // ---- settings and status members ----
  QString m_strPort, m_strBaud, m_strDataBits, m_strStopBit;
  QString m_strStatus;
  uint32_t m_dwIpAddress;
  int32_t m_nTcpPort = 1470;

  // ---- link members ----
  std::atomic<int32_t> m_bConnected{0};
  uint32_t m_dwBaudRate = 0;
  uint8_t m_byParity = 0, m_byByteSize = 0, m_byStopBits = 0;
  QString m_strUsbId;
  QString m_strPortPath;
  intptr_t m_hComm = 0;  // 0 until the first serial open, then its result
  CCommQueue m_QueueRead;

  // ---- receive members ----
  int32_t m_nRecvCount = 0;
  int32_t m_nListLines = 0;
  int32_t m_nCount = 0;
  QString m_strBinary, m_strHex, m_strMsg;
  std::atomic<int32_t> m_bUsbReading{0};
  std::atomic<int32_t> m_nUsbReadLen{0};

  // The preset printer address: a private LAN address, never dialled by tests.
  static constexpr uint32_t kPresetIpAddress = 0xC0A8010A;  // 192.168.1.10
  static constexpr uint32_t kSerialSettlePauseMs = 200;
  static constexpr uint32_t kUsbWritePauseMs = 10;
  static constexpr uint32_t kUsbReaderPauseMs = 100;
  static constexpr uint32_t kUsbLostPauseMs = 1500;  // from a failed read to the disconnect message
  static constexpr int kUsbReadSize = 4096;
  static constexpr int kTcpBytesPerPauseMs = 12;
  // Lines of the receive list kept in view below its top line.
  static constexpr int kRecvLinesInView = 6;
  // What the hidden receive controls retain: the newest lines of the list and
  // the newest characters of the dump (the dump of about 1,200 batches of 16 bytes).
  static constexpr int kRecvListMaxLines = 1000;
  static constexpr int kRecvDumpMaxChars = 64 * 1024;

 private:
  void SetStatus(const QString& text, const QString& tooltip = {});
  void ApplyLayout(int radioId);
  bool UsbRadioChecked() const { return m_bUsbRadio.load(); }
  LRESULT OnLinkLost(WPARAM generation, LPARAM);
  void StopSerialReader();
  // A reader's whole-read rule: appends the read, or drops it whole and tells
  // the user (the box waits on the UI thread unless stop fires). True when appended.
  bool AppendToQueue(const uint8_t* bytes, int count, CStopSignal& stop);
  void AppendRecvDump(const QString& dump);
  void ShowNewestRecvLine();
  void PostToPages(const std::vector<PagePost>& posts);
  void StoreRepliesInPage8(const ReceiveResult& result);

  bool m_bAllPages;
  PageNotifyFlags m_flags;
  CReceiveParser m_parser;
  std::unique_ptr<CMySheet> m_pSheet;
  int m_nHorizontalExtent = 0;
  // Mirror of the USB radio's check state for reader threads (written by the UI thread).
  std::atomic<bool> m_bUsbRadio{false};

  // Serial link: the port, its reader thread and the signal that stops it.
  CSerialPort m_serial;
  std::thread m_serialThread;
  CStopSignal m_serialStop;
  std::atomic<unsigned> m_serialGeneration{0};  // tells a stale "link lost" from a current one
  std::atomic<bool> m_bSerialReadFailed{false};  // set by ReadComm's serial branch, read by its reader

  // USB link: the printer device, its reader thread and the signal that stops it.
  int ReadUsb(uint8_t* buffer, int size);
  void StartUsbReader();
  void StopUsbLink();
  LRESULT OnUsbLost(WPARAM generation, LPARAM);
  CUsbPrinterDevice m_hUsb;
  CUsbDiscovery m_usbDiscovery;
  std::thread m_hUsbThread;
  CStopSignal m_usbStop;
  std::atomic<unsigned> m_usbGeneration{0};  // tells a stale "USB lost" from a current one
  static thread_local bool s_onUsbReader;    // true only on the USB reader's thread
};
