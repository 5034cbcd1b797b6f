// The main dialog's receive area driven by OnCommunication, with its hidden
// controls on the offscreen platform, and the replies it stores in page 8.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <vector>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "pages/misc/Page8Etc.h"
#include "pages/misc/Page8Resources.h"
#include "platform/MessageBoxService.h"
#include "platform/MultiLineEdit.h"
#include "replies/ReplyTexts.h"
#include "resources/Resources.h"

using namespace page8;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the header and appends the text's characters without the terminating null, so a 3-byte
// head plus "ZT123456" gives an 11-byte reply.
Bytes Join(const Bytes& head, const char* text) {
  Bytes all = head;
  all.insert(all.end(), text, text + strlen(text));
  return all;
}

// The fifteen characters after the header are more than page 8 keeps: the tests below expect only
// the first twelve, "0123456789AB", in m_strBda and in the BDA edit.
const Bytes kBdaReply = Join({0x02, 0x1B, 0x7E, 0x33}, "0123456789ABCDE");
const Bytes kSerialIdReply = Join({0x1B, 0x04, 0x02}, "ZT123456");
// Has no text part; fed as one batch it sets the failure banner and the failure colour on the
// receive edit, list and message.
const Bytes kReadFailure = {0x1B, 0x4D, 0x31, 0x0D, 0x0A};

// Each test gets its own freshly created dialog; allPages goes straight to the dialog's
// constructor, and only ReceiveAreaAllPagesTest sets it, which gives page 8 a window.
class ReceiveAreaTest : public ::testing::Test {
 protected:
  explicit ReceiveAreaTest(bool allPages = false) : dlg(allPages) {
    // The dialog is created before the recorded message boxes are cleared, so any box raised while
    // creating it never counts against a test.
    dlg.Create();
    MessageBoxService::ClearRecorded();
  }
  // All bytes go into the read queue before the single OnCommunication call, so they arrive as one
  // batch and one dump and list line; the result is 1 for a shown batch and -1 for an empty queue.
  LRESULT Feed(const Bytes& bytes) {
    for (uint8_t byte : bytes) dlg.QueueRead().PutByte(byte);
    return dlg.OnCommunication(0, 0);
  }
  QString DumpText() const { return dynamic_cast<MultiLineEdit*>(dlg.GetDlgItem(IDC_EDIT_RECV))->WindowText(); }
  QListWidget* List() const { return dlg.ListBox(IDC_LIST_RECV); }
  QColor TextColour(int id) const { return dlg.GetDlgItem(id)->palette().color(QPalette::Text); }
  // Page 8 is reached through the dialog's sheet; in the default dialog it has no window, yet its
  // members still receive the replies.
  CPage8Etc& Page8() const { return *dlg.Sheet()->Page<CPage8Etc>(8); }

  CQD47_TESTDlg dlg;
};

class ReceiveAreaAllPagesTest : public ReceiveAreaTest {
 protected:
  ReceiveAreaAllPagesTest() : ReceiveAreaTest(true) {}
};

TEST_F(ReceiveAreaTest, BatchReachesTheHiddenControls) {
  // Three bytes in one batch give one dump line and one list line with the count 3, while the
  // binary and hex fields show only the last byte, 0x43.
  EXPECT_EQ(Feed({0x41, 0x42, 0x43}), 1);
  EXPECT_EQ(DumpText(), " 41 42 43\r\n");
  ASSERT_EQ(List()->count(), 1);
  EXPECT_EQ(List()->item(0)->text(), "Rev  3 :  41 42 43");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_COUNT), "3");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_BINARY), "0100 0011");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_HEX), "0x43");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_STATIC_MSG), ReplyTexts::DataBanner());
  EXPECT_GT(dlg.HorizontalExtent(), 0);

  // A second batch adds its own dump line, and the count field shows that batch's size, 1, not the
  // running total.
  EXPECT_EQ(Feed({0x0A}), 1);
  EXPECT_EQ(DumpText(), " 41 42 43\r\n 0A\r\n");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_COUNT), "1");
}

TEST_F(ReceiveAreaTest, AsciiSelectionDumpsCharacters) {
  // Index 1 of the display combo switches the dump and list from hex pairs to characters.
  dlg.ComboSetCurSel(IDC_COMBO_DISPLAY, 1);
  Feed({0x41, 0x42, 0x43});
  EXPECT_EQ(DumpText(), " A B C\r\n");
  EXPECT_EQ(List()->item(0)->text(), "Rev  3 :  A B C");
}

TEST_F(ReceiveAreaTest, EmptyQueueChangesNothingShown) {
  Feed({0x41, 0x42, 0x43});
  // An empty queue returns -1 and leaves the dump, the list, m_nCount and m_nListLines exactly as
  // the previous batch left them.
  EXPECT_EQ(Feed({}), -1);
  EXPECT_EQ(DumpText(), " 41 42 43\r\n");
  EXPECT_EQ(List()->count(), 1);
  EXPECT_EQ(dlg.m_nCount, 3);
  EXPECT_EQ(dlg.m_nListLines, 1);
}

// The newest line is selected and the list's top line follows six lines behind,
// also after a Reset has emptied the list.
TEST_F(ReceiveAreaTest, NewestLineSelectedAndSixInView) {
  // Eight one-byte batches fill rows 0 to 7; the newest, row 7, is selected and the scroll value
  // is 8 - 6 = 2.
  for (int i = 0; i < 8; ++i) Feed({static_cast<uint8_t>(i)});
  EXPECT_EQ(List()->currentRow(), 7);
  EXPECT_EQ(List()->verticalScrollBar()->value(), 2);
  // Reset empties the list, and m_nListLines restarts, so the next batch is row 0 and counts as 1.
  dlg.OnBnClickedReset();
  EXPECT_EQ(List()->count(), 0);
  Feed({0x41});
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_EQ(dlg.m_nListLines, 1);
}

// The hidden list and dump keep only their newest content, so that a link that
// runs for days costs the same per batch; the newest line stays selected.
TEST_F(ReceiveAreaTest, HiddenControlsKeepNewestContent) {
  // Ten more 100-byte batches than the list holds; each batch repeats the low byte of its index,
  // so the last list line and dump line can be told apart from earlier ones.
  const int batches = CQD47_TESTDlg::kRecvListMaxLines + 10;
  for (int i = 0; i < batches; ++i) Feed(Bytes(100, static_cast<uint8_t>(i)));
  EXPECT_EQ(List()->count(), CQD47_TESTDlg::kRecvListMaxLines);
  EXPECT_TRUE(List()->item(List()->count() - 1)->text().startsWith("Rev 100 :  F1 F1"));
  EXPECT_EQ(List()->currentRow(), List()->count() - 1);
  EXPECT_EQ(List()->verticalScrollBar()->value(), List()->count() - 6);
  // The list is capped but m_nListLines still counts every batch fed.
  EXPECT_EQ(dlg.m_nListLines, batches);
  // The dump may run up to a quarter over kRecvDumpMaxChars before it is cut, and is never left
  // more than 400 characters under it.
  EXPECT_LE(DumpText().size(), CQD47_TESTDlg::kRecvDumpMaxChars * 5 / 4);
  EXPECT_GE(DumpText().size(), CQD47_TESTDlg::kRecvDumpMaxChars - 400);
  EXPECT_TRUE(DumpText().endsWith("F1 F1\r\n F1 F1 F1 F1\r\n"));
  dlg.OnBnClickedReset();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_TRUE(DumpText().isEmpty());
}

TEST_F(ReceiveAreaTest, ReadFailureColoursTheReceiveArea) {
  // After a normal batch the three controls go back to their usual colours, two of them shared and
  // the list's its own.
  const QColor failure(255, 20, 147);
  Feed(kReadFailure);
  EXPECT_EQ(dlg.m_strMsg, ReplyTexts::MsrFailureBanner());
  for (int id : {IDC_EDIT_RECV, IDC_LIST_RECV, IDC_STATIC_MSG}) EXPECT_EQ(TextColour(id), failure) << id;
  Feed({0x41});
  EXPECT_EQ(TextColour(IDC_EDIT_RECV), QColor(0, 0, 205));
  EXPECT_EQ(TextColour(IDC_LIST_RECV), QColor(0, 128, 0));
  EXPECT_EQ(TextColour(IDC_STATIC_MSG), QColor(0, 0, 205));
}

// Page 8 has no window in the default dialog: the reply is stored in its
// member quietly, with no message box.
TEST_F(ReceiveAreaTest, RepliesStoredInWindowlessPage8) {
  ASSERT_EQ(Page8().GetSafeHwnd(), nullptr);
  Feed(kBdaReply);
  EXPECT_EQ(Page8().m_strBda, "0123456789AB");
  EXPECT_EQ(dlg.m_strMsg, ReplyTexts::BdaSuccess());
  // The serial ID reply puts the message back to the data banner, unlike the BDA reply, which sets
  // its own success text.
  Feed(kSerialIdReply);
  EXPECT_EQ(Page8().m_strSerialId, "ZT123456");
  EXPECT_EQ(dlg.m_strMsg, ReplyTexts::DataBanner());
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
}

// With every page created, page 8 has a window, so the same replies reach its edit controls, still
// with no message box.
TEST_F(ReceiveAreaAllPagesTest, RepliesShownInPage8) {
  ASSERT_NE(Page8().GetSafeHwnd(), nullptr);
  Feed(kBdaReply);
  EXPECT_EQ(Page8().GetDlgItemText(IDC_EDIT_BDA), "0123456789AB");
  Feed(kSerialIdReply);
  EXPECT_EQ(Page8().GetDlgItemText(IDC_EDIT_SERIAL_ID), "ZT123456");
  EXPECT_TRUE(MessageBoxService::Recorded().isEmpty());
}

}  // namespace
