// The main dialog on the offscreen platform: start-up state, the transport
// layouts, Close texts, validation on Exit, colours and the receive area.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "Pump.h"
#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "platform/MessageBoxService.h"
#include "replies/ReplyTexts.h"
#include "resources/Resources.h"

namespace {

// The serial transport's controls; each set is checked as a group, shown and enabled together.
const std::vector<int> kSerialSet = {IDC_COMBO_PORT,      IDC_COMBO_BAUD,    IDC_COMBO_PARITY, IDC_COMBO_DATABITS,
                                     IDC_COMBO_STOPBIT,   IDC_STATIC_PORT,   IDC_STATIC_BAUD,  IDC_STATIC_PARITY,
                                     IDC_STATIC_DATABITS, IDC_STATIC_STOPBIT};
// The printer-model controls, expected hidden and disabled under every transport these tests
// select.
const std::vector<int> kModelSet = {IDC_STATIC_PRINTER_MODEL, IDC_COMBO_PRINTER_MODEL};
const std::vector<int> kTcpSet = {IDC_STATIC_IP, IDC_IPADDRESS, IDC_STATIC_TCP_PORT, IDC_EDIT_TCP_PORT};
const std::vector<int> kRecvSet = {IDC_LIST_RECV, IDC_EDIT_COUNT,   IDC_COMBO_DISPLAY, IDC_EDIT_BINARY,
                                   IDC_EDIT_HEX,  IDC_BUTTON_RESET, IDC_STATIC_MSG,    IDC_EDIT_RECV};

class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recording is process-wide, so messages from earlier tests are cleared before any check of
    // Recorded().
    MessageBoxService::ClearRecorded();
    dlg.Create();
  }
  // Assumes id names a button; click() emits the same signals as a user's click.
  void Click(int id) { qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click(); }
  // Shown and enabled together, or hidden and disabled together.
  void ExpectShown(const std::vector<int>& ids, bool shown) {
    for (int id : ids) {
      // Streaming id names the failing control in the failure message.
      EXPECT_EQ(dlg.IsDlgItemShown(id), shown) << id;
      EXPECT_EQ(dlg.IsDlgItemEnabled(id), shown) << id;
    }
  }
  CQD47_TESTDlg dlg;
};

TEST_F(MainDialog, StartsWithTheSerialLayoutAndDefaultSettings) {
  EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_RADIO_SERIAL));
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_RADIO_USB));
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_RADIO_TCPIP));
  ExpectShown(kSerialSet, true);
  ExpectShown(kModelSet, false);
  ExpectShown(kTcpSet, false);
  ExpectShown(kRecvSet, false);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO_PORT), "COM1");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO_BAUD), "57600");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO_PARITY), "None");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO_DATABITS), "8");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_COMBO_STOPBIT), "1");
  EXPECT_EQ(dlg.ComboGetCurSel(IDC_COMBO_PRINTER_MODEL), 0);
  EXPECT_EQ(dlg.ComboGetCurSel(IDC_COMBO_DISPLAY), 0);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_TCP_PORT), "1470");
  // Only a lower bound on the port list: at least twenty entries.
  EXPECT_EQ(dlg.ComboGetCount(IDC_COMBO_PORT) >= 20, true);
  EXPECT_FALSE(dlg.IsLinkOpen());
}

TEST_F(MainDialog, PageHostShowsOneTabSevenPixelsUpAndLeftOfItsFrame) {
  QTabWidget* tabs = dlg.Sheet()->TabControl();
  // The dialog here is built without the all-pages flag, so the sheet holds a single tab.
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Set Font/Size");
  const QPoint frame = dlg.GetDlgItem(IDC_STATIC_SHEET_FRAME)->geometry().topLeft();
  EXPECT_EQ(dlg.Sheet()->GetSafeHwnd()->geometry().topLeft(), frame - QPoint(7, 7));
  EXPECT_EQ(dlg.Sheet()->GetActiveIndex(), 0);
}

struct LayoutCase {
  int radio;
  bool serial, model, tcp;
};

TEST_F(MainDialog, EachRadioShowsItsOwnSettings) {
  // Serial comes last, so the loop ends in the start-up layout and each case switches away from a
  // different transport.
  const LayoutCase cases[] = {
      {IDC_RADIO_TCPIP, false, false, true},
      {IDC_RADIO_USB, false, false, false},
      {IDC_RADIO_SERIAL, true, false, false},
  };
  for (const LayoutCase& c : cases) {
    Click(c.radio);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(c.radio));
    ExpectShown(kSerialSet, c.serial);
    ExpectShown(kModelSet, c.model);
    ExpectShown(kTcpSet, c.tcp);
    // Switching transport alone writes no status text.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "");
  }
}

TEST_F(MainDialog, CloseSetsTheTextOfTheCheckedTransport) {
  const std::pair<int, const char*> cases[] = {
      {IDC_RADIO_USB, "USB Disconnection"},
      {IDC_RADIO_TCPIP, "Disconnection"},
      {IDC_RADIO_SERIAL, "Close Port"},
  };
  for (const auto& [radio, text] : cases) {
    Click(radio);
    // Close works with no link open; its status text depends only on the checked radio.
    Click(IDC_BUTTON_CLOSE);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), text);
  }
}

TEST_F(MainDialog, ExitWithLettersInThePortEditAsksForAnIntegerAndStaysOpen) {
  Click(IDC_RADIO_TCPIP);
  dlg.SetDlgItemText(IDC_EDIT_TCP_PORT, "abc");
  // Exit validates the TCP port edit. A failed check records the message and leaves ModalResult at
  // 0, meaning the dialog is still open.
  Click(IDOK);
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"Enter an integer."});
  EXPECT_EQ(dlg.ModalResult(), 0);
  // Escape still ends the dialog.
  QTest::keyClick(dlg.GetSafeHwnd(), Qt::Key_Escape);
  // Escape ends with IDCANCEL without the check that stopped Exit.
  EXPECT_EQ(dlg.ModalResult(), IDCANCEL);
}

TEST_F(MainDialog, EnterEndsTheDialogThroughTheDefaultExitButton) {
  // Exit has focus, so Return reaches it as the default button.
  dlg.GetDlgItem(IDOK)->setFocus();
  QTest::keyClick(dlg.GetSafeHwnd(), Qt::Key_Return);
  EXPECT_EQ(dlg.ModalResult(), IDOK);
}

TEST_F(MainDialog, OpenPullsTheSettingsBeforeAFailingPortEdit) {
  // The port edit fails the exchange: the serial settings before it are still pulled.
  dlg.SetDlgItemText(IDC_EDIT_TCP_PORT, "x");
  // A path that cannot exist makes the open fail, which gives the status text and tooltip checked
  // below.
  dlg.AddSerialPort("/nonexistent/tty");
  // Indexes chosen away from the defaults; the asserts pin the codes derived from them, while the
  // baud keeps its default of 57600.
  dlg.ComboSetCurSel(IDC_COMBO_PARITY, 2);
  dlg.ComboSetCurSel(IDC_COMBO_STOPBIT, 1);
  dlg.ComboSetCurSel(IDC_COMBO_DATABITS, 0);
  Click(IDC_BUTTON_OPEN);
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"Enter an integer."});
  EXPECT_EQ(dlg.m_strPort, "/nonexistent/tty");
  EXPECT_EQ(dlg.m_byParity, 2);
  EXPECT_EQ(dlg.m_byStopBits, 2);
  EXPECT_EQ(dlg.m_byByteSize, 7);
  EXPECT_EQ(dlg.m_dwBaudRate, 57600u);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "Unable to open the port");
  EXPECT_FALSE(dlg.GetDlgItem(IDC_STATIC_STATUS)->toolTip().isEmpty());
  EXPECT_FALSE(dlg.IsLinkOpen());
}

TEST_F(MainDialog, OneStopBitIsCodeZero) {
  dlg.AddSerialPort("/nonexistent/tty");
  // With the default selections, the exchange gives stop-bit code 0 and parity code 0.
  Click(IDC_BUTTON_OPEN);
  EXPECT_EQ(dlg.m_byStopBits, 0);
  EXPECT_EQ(dlg.m_byParity, 0);
}

// The colour the control paints text with, read from its palette's Text role.
QColor TextColour(CQD47_TESTDlg& dlg, int id) { return dlg.GetDlgItem(id)->palette().color(QPalette::Text); }

TEST_F(MainDialog, ReceiveAreaColoursFollowTheBanner) {
  EXPECT_EQ(TextColour(dlg, IDC_EDIT_RECV), QColor(0, 0, 205));
  EXPECT_EQ(TextColour(dlg, IDC_LIST_RECV), QColor(0, 128, 0));
  EXPECT_EQ(TextColour(dlg, IDC_STATIC_MSG), QColor(0, 0, 205));
  // m_strMsg pushed with UpdateData(false) recolours all three controls; the data banner then
  // turns the list back to green.
  dlg.m_strMsg = ReplyTexts::MsrFailureBanner();
  dlg.UpdateData(false);
  for (int id : {IDC_EDIT_RECV, IDC_LIST_RECV, IDC_STATIC_MSG}) EXPECT_EQ(TextColour(dlg, id), QColor(255, 20, 147));
  dlg.m_strMsg = ReplyTexts::DataBanner();
  dlg.UpdateData(false);
  EXPECT_EQ(TextColour(dlg, IDC_LIST_RECV), QColor(0, 128, 0));
}

TEST_F(MainDialog, ResetEmptiesTheHiddenReceiveArea) {
  // Two queued bytes and one communication event make exactly one list line.
  for (uint8_t b : {0x41, 0x42}) dlg.QueueRead().PutByte(b);
  dlg.OnCommunication(0, 0);
  ASSERT_EQ(dlg.ListBox(IDC_LIST_RECV)->count(), 1);
  // Reset clears the list, edit and count even while the area is hidden.
  dlg.OnBnClickedReset();
  EXPECT_EQ(dlg.ListBox(IDC_LIST_RECV)->count(), 0);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_RECV), "");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_COUNT), "0");
  EXPECT_EQ(dlg.m_nListLines, 0);
}

TEST_F(MainDialog, WriteCommWithNoLinkOpenSendsNothing) {
  const uint8_t bytes[] = {0x1B, 0x40};
  // With no link open, the count of bytes written is 0.
  EXPECT_EQ(dlg.WriteComm(bytes, 2), 0);
}

}  // namespace

namespace {

TEST(MainDialogAbout, TheAboutCommandShowsTheAboutBoxModally) {
  CQD47_TESTDlg dlg;
  dlg.Create();
  QString shownTitle;
  // OnSysCommand blocks in the about box's modal loop. This zero-delay timer fires inside that
  // loop, finds the box through activeModalWidget and closes it, so the call returns.
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      shownTitle = box->windowTitle();
      box->close();
    }
  });
  // 0x13 is taken as 0x10 once the low four bits are masked off.
  dlg.OnSysCommand(0x0010 | 0x3);  // the low four bits do not count
  EXPECT_EQ(shownTitle, QString::fromUtf8("QD47_TEST 정보"));
  shownTitle.clear();
  dlg.OnSysCommand(0xF060);  // any other system command is not ours
  EXPECT_TRUE(shownTitle.isEmpty());
}

}  // namespace

namespace {

TEST(MainDialogSafety, TestsNeverDialThePresetLanAddress) {
  CQD47_TESTDlg dlg;
  dlg.Create();
  // Checking the radio and calling its handler directly gives the TCP/IP layout without a click.
  dlg.CheckDlgButton(IDC_RADIO_TCPIP, true);
  dlg.OnBnClickedTcpIp();
  // main sets loopback-only, so the preset address is refused with the unreachable text and no
  // connection is made.
  dlg.OnBnClickedOpen();
  // The outcome arrives through the event loop, so events are pumped for up to 2 seconds until a
  // status text appears.
  EXPECT_TRUE(PumpUntil([&] { return !dlg.GetDlgItemText(IDC_STATIC_STATUS).isEmpty(); }, 2000));
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_STATUS), "The network cannot be reached from this host at this time.");
  EXPECT_FALSE(dlg.IsLinkOpen());
}

}  // namespace

namespace {

TEST(MainDialogAllPages, TheLargerSheetFitsAndLeavesExitUncovered) {
  // true builds the dialog with every page, so the sheet has more than one tab.
  CQD47_TESTDlg dlg(true);
  dlg.Create();
  const QRect sheet = dlg.Sheet()->GetSafeHwnd()->geometry();
  const QRect exitButton = dlg.GetDlgItem(IDOK)->geometry();
  const QRect client(QPoint(0, 0), dlg.GetSafeHwnd()->size());
  EXPECT_GT(dlg.Sheet()->TabControl()->count(), 1);
  EXPECT_FALSE(sheet.intersects(exitButton));
  EXPECT_TRUE(client.contains(sheet));
  EXPECT_TRUE(client.contains(exitButton));
  // Everything above the sheet keeps its place.
  CQD47_TESTDlg plain;
  // A plain dialog is the reference for the controls above the sheet and for the sheet's origin.
  plain.Create();
  for (int id : {IDC_BUTTON_OPEN, IDC_COMBO_PORT, IDC_STATIC_STATUS, IDC_STATIC_SHEET_FRAME})
    EXPECT_EQ(dlg.GetDlgItem(id)->geometry(), plain.GetDlgItem(id)->geometry()) << id;
  EXPECT_EQ(sheet.topLeft(), plain.Sheet()->GetSafeHwnd()->geometry().topLeft());
}

}  // namespace
