// The paper sensor page: what each status byte shows in the sixteen result
// statics and in which colour, the reply flag, and the three actions with
// their keys, on real widgets with replies posted as real messages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <string>

#include "RecordingSendPath.h"
#include "pages/sensor/Page2Resources.h"
#include "pages/sensor/Page2SeneorCheck.h"
#include "pages/sensor/SensorStatus.h"
#include "replies/PageMessages.h"

using namespace page2;

namespace {

using Bytes = std::vector<uint8_t>;

// The result statics in member order, m_strG1Front .. m_strG4Paper.
const int kResultIds[] = {IDC_STATIC_G1_FRONT,      IDC_STATIC_G1_PAPER,      IDC_STATIC_G1_ROLL,  IDC_STATIC_G1_MARK,
                          IDC_STATIC_G2_ROLL,       IDC_STATIC_G2_COVER,      IDC_STATIC_G2_PAPER, IDC_STATIC_G3_MARK,
                          IDC_STATIC_G3_COVER,      IDC_STATIC_G3_PAPER,      IDC_STATIC_G3_FRONT, IDC_STATIC_G3_ROLL,
                          IDC_STATIC_G4_MARK_MECHA, IDC_STATIC_G4_MARK_COVER, IDC_STATIC_G4_COVER, IDC_STATIC_G4_PAPER};

// The six texts a result static can show, as UTF-8; they are compared after QString::fromUtf8.
const char* const In = "용지있음";
const char* const Out = "용지없음";
const char* const Mark = "마크있음";
const char* const NoMark = "마크없음";
const char* const Closed = "커버닫힘";
const char* const Open = "커버열림";

// Green marks a shown state as normal and pink marks anything else, including the blank that a new
// check leaves.
const QColor kGreen(0, 128, 0);
const QColor kPink(255, 20, 147);

struct StatusCase {
  const char* name;
  Bytes batch;
  // Indexed like kResultIds, so texts[10] is group 3's FRONT static.
  const char* texts[16];  // in member order
  // Sixteen letters, one for each static in kResultIds order.
  const char* colors;     // one letter a static: G green, P pink
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

const StatusCase kStatusCases[] = {
    // Everything normal except group 3's FRONT, whose rule reads the other way round.
    {"Status00",
     {0x00},
     {In, In, In, NoMark, In, Closed, In, NoMark, Closed, In, Out, In, NoMark, NoMark, Closed, In},
     "GGGGGGGGGGPGGGGG"},
    {"StatusFF",
     {0xFF},
     {Out, Out, Out, Mark, Out, Open, Out, Mark, Open, Out, In, Out, Mark, Mark, Open, Out},
     "PPPPPPPPPPGPPPPP"},
    // 34h: the three-bit rules on 34h hold; MARK(메카) needs bit 08h, which is clear.
    {"Status34",
     {0x34},
     {In, Out, In, NoMark, Out, Closed, In, Mark, Closed, In, Out, In, NoMark, Mark, Closed, In},
     "GPGGPGGPGGPGGPGG"},
    {"Status32CoverOpen",
     {0x32},
     {In, In, In, Mark, In, Open, In, NoMark, Open, In, Out, In, NoMark, NoMark, Open, In},
     "GGGPGPGGPGPGGGPG"},
    {"StatusB8FrontPaperAndMechaMark",
     {0xB8},
     {In, In, In, NoMark, In, Closed, In, NoMark, Closed, In, In, In, Mark, NoMark, Closed, In},
     "GGGGGGGGGGGGPGGG"},
    {"Status70RollOut",
     {0x70},
     {Out, In, In, NoMark, In, Closed, In, NoMark, Closed, In, Out, Out, NoMark, NoMark, Closed, In},
     "PGGGGGGGGGPPGGGG"},
    // Only the last byte of a batch stays shown.
    {"Batch00FF",
     {0x00, 0xFF},
     {Out, Out, Out, Mark, Out, Open, Out, Mark, Open, Out, In, Out, Mark, Mark, Open, Out},
     "PPPPPPPPPPGPPPPP"},
};

class Page2 : public ::testing::Test {
 protected:
  // Builds the page's widgets under host before any test reads or clicks a control.
  void SetUp() override { page.CreateChild(&host); }
  // Posts the batch as a page message, then delivers posted events at once so the checks see the
  // reply handled.
  void Post(const Bytes& batch) {
    page.PostBytes(WM_PAGE2_DATA, batch.data(), static_cast<int>(batch.size()));
    QCoreApplication::sendPostedEvents();
  }
  // The colour the widget itself will paint, as opposed to what OnCtlColor answers.
  QColor Shown(int id) { return page.GetDlgItem(id)->palette().color(QPalette::WindowText); }
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (int id : kResultIds) texts.push_back(page.GetDlgItemText(id));
    return texts;
  }
  void Click(int id) { qobject_cast<QAbstractButton*>(page.GetDlgItem(id))->click(); }

  QWidget host;
  RecordingSendPath path;
  // Declared after host and path, so both exist before the page is built with path.
  CPage2SeneorCheck page{path};
};

class Page2Status : public Page2, public ::testing::WithParamInterface<StatusCase> {};

// The check is clicked first to set the reply flag, so the final check proves the reply cleared
// it.
TEST_P(Page2Status, ShowsTheLastBytesMeaningInItsColours) {
  const StatusCase& c = GetParam();
  page.OnBnClickedSensorCheck();
  Post(c.batch);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(kResultIds[i]);
    EXPECT_EQ(page.GetDlgItemText(kResultIds[i]), QString::fromUtf8(c.texts[i]));
    const QColor expected = c.colors[i] == 'G' ? kGreen : kPink;
    EXPECT_EQ(page.OnCtlColor(kResultIds[i]), expected);
    EXPECT_EQ(Shown(kResultIds[i]), expected);
  }
  // The member for index 10 must match its static's text.
  EXPECT_EQ(page.m_strG3Front, QString::fromUtf8(c.texts[10])) << "members hold what the statics show";
  EXPECT_EQ(path.NotifyFlags().m_bSendPage2Msg, 0);
}

std::string CaseName(const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Bytes, Page2Status, ::testing::ValuesIn(kStatusCases), CaseName);

// A prior reply fills the statics so the blanking is visible; Clear drops earlier sends so only
// the check's command remains.
TEST_F(Page2, SensorCheckArmsBlanksAndAsks) {
  Post({0x00});
  path.Clear();
  page.OnBnClickedSensorCheck();
  EXPECT_EQ(path.Sends(), std::vector<Bytes>{(Bytes{0x1B, 0x76})});
  EXPECT_EQ(path.NotifyFlags().m_bSendPage2Msg, 1);
  for (int id : kResultIds) {
    EXPECT_EQ(page.GetDlgItemText(id), " ");
    EXPECT_EQ(page.OnCtlColor(id), kPink) << "a blank is not a normal state";
  }
}

TEST_F(Page2, EmptyReplyKeepsTheTextsAndStillClearsTheFlag) {
  page.OnBnClickedSensorCheck();
  Post({0x34});
  const std::vector<QString> shown = Texts();
  // The flag is forced to 1 so that clearing it on an empty batch can be observed.
  path.NotifyFlags().m_bSendPage2Msg = 1;
  Post({});
  EXPECT_EQ(Texts(), shown);
  EXPECT_EQ(path.NotifyFlags().m_bSendPage2Msg, 0);
}

TEST_F(Page2, OtherControlsKeepTheirDefaultColour) {
  // For controls outside kResultIds, OnCtlColor gives a false result, so no colour is set for
  // them.
  EXPECT_FALSE(page.OnCtlColor(IDC_BUTTON_SENSOR_CHECK));
  EXPECT_FALSE(page.OnCtlColor(IDC_STATIC_LE1_ADDED));
}

TEST_F(Page2, ButtonsAndKeysSendTheirCommands) {
  struct Action {
    int button;
    Qt::Key key;
    Bytes bytes;
  };
  const Action actions[] = {{IDC_BUTTON_SENSOR_CHECK, Qt::Key_F2, {0x1B, 0x76}},
                            {IDC_BUTTON_MECHA_SENSOR_ON, Qt::Key_F3, {0x1B, 0x47, 0x00}},
                            {IDC_BUTTON_COVER_SENSOR_ON, Qt::Key_F4, {0x1B, 0x47, 0x01}}};
  // The host must be shown for key clicks to reach the widget.
  host.show();
  QWidget* focus = page.GetDlgItem(IDC_BUTTON_SENSOR_CHECK);
  for (const Action& a : actions) {
    path.Clear();
    Click(a.button);
    // Every key goes to the sensor-check button, so F3 and F4 must work without their own button
    // being the target; each command is therefore recorded twice.
    QTest::keyClick(focus, a.key);
    EXPECT_EQ(path.Sends(), (std::vector<Bytes>{a.bytes, a.bytes})) << a.button;
  }
}

// After a full reply clears the flag, the mecha and cover commands must leave the texts unchanged
// and not set the flag again.
TEST_F(Page2, MarkSensorSideLeavesTheDisplayAlone) {
  page.OnBnClickedSensorCheck();
  Post({0xFF});
  path.NotifyFlags().m_bSendPage2Msg = 0;
  const std::vector<QString> shown = Texts();
  page.OnBnClickedMechaSensorOn();
  page.OnBnClickedCoverSensorOn();
  EXPECT_EQ(Texts(), shown);
  EXPECT_EQ(path.NotifyFlags().m_bSendPage2Msg, 0);
}

}  // namespace
