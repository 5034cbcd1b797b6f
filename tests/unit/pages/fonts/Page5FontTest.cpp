// The font chart page on real widgets: each button and function key runs its
// chart as the exact script, a held key's repeats run nothing, the keys act
// only while the page has the focus, and the long charts run on the virtual clock.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "RecordingSendPath.h"
#include "VirtualClockScope.h"
#include "app/MySheet.h"
#include "pages/fonts/FontChart.h"
#include "pages/fonts/Page5Font.h"
#include "pages/fonts/Page5Resources.h"
#include "pages/fonts/Page6Resources.h"

using namespace page5;

namespace {

struct ActionCase {
  const char* name;
  int id;
  Qt::Key key;  // Qt::Key_unknown: the button has no key
  std::function<SendScript()> chart;
};

const ActionCase kActions[] = {
    {"BasicFont", IDC_BUTTON_BASIC_FONT, Qt::Key_F2, [] { return FontChart::BasicFonts(); }},
    {"JtFont", IDC_BUTTON_JT_FONT, Qt::Key_F3, [] { return FontChart::JtFonts(); }},
    {"Jis", IDC_BUTTON_JIS_PRINT, Qt::Key_F4, [] { return FontChart::DoubleByte(DoubleByteChart::Jis); }},
    {"Kor", IDC_BUTTON_KOR_PRINT, Qt::Key_F5, [] { return FontChart::DoubleByte(DoubleByteChart::Korean); }},
    {"Gb18030Part", IDC_BUTTON_GB18030_PART, Qt::Key_F6,
     [] { return FontChart::DoubleByte(DoubleByteChart::Gb18030Part); }},
    {"Gb18030All", IDC_BUTTON_GB18030_ALL, Qt::Key_F7,
     [] { return FontChart::DoubleByte(DoubleByteChart::Gb18030All); }},
    {"Big5", IDC_BUTTON_BIG5_PRINT, Qt::Key_F8, [] { return FontChart::DoubleByte(DoubleByteChart::Big5); }},
    {"Gb2312", IDC_BUTTON_GB2312_PRINT, Qt::Key_F9, [] { return FontChart::DoubleByte(DoubleByteChart::Gb2312); }},
    {"TrueTypeL", IDC_BUTTON_TRUETYPE_L, Qt::Key_unknown,
     [] { return FontChart::TrueTypeSample(TrueTypeFont::UlleungdoL); }},
    {"TrueTypeM", IDC_BUTTON_TRUETYPE_M, Qt::Key_unknown,
     [] { return FontChart::TrueTypeSample(TrueTypeFont::UlleungdoM); }},
    {"TrueTypeLight", IDC_BUTTON_TRUETYPE_LIGHT, Qt::Key_unknown,
     [] { return FontChart::TrueTypeSample(TrueTypeFont::MorvekLight); }},
    {"TrueTypeBold", IDC_BUTTON_TRUETYPE_BOLD, Qt::Key_unknown,
     [] { return FontChart::TrueTypeSample(TrueTypeFont::MorvekBold); }},
};

// Counts the key presses a control receives.
class KeySpy : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    presses += event->type() == QEvent::KeyPress;
    return false;
  }
};

class Page5 : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(600, 600);
    page.CreateChild(&host);
    host.show();
  }
  QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)); }
  // Sends one key press as the window system gives it to the focused control.
  void Press(QWidget* target, Qt::Key key, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
  }

  QWidget host;
  RecordingSendPath path;
  CPage5Font page{path};
};

TEST_F(Page5, EveryButtonAndItsKeyRunTheirChart) {
  QWidget* focus = Button(IDC_BUTTON_TRUETYPE_BOLD);
  focus->setFocus();
  for (const ActionCase& action : kActions) {
    const std::vector<SendEvent> expected = ScriptEvents(action.chart());
    path.Clear();
    Button(action.id)->click();
    EXPECT_TRUE(path.events == expected) << action.name << " button";
    if (action.key == Qt::Key_unknown) continue;
    path.Clear();
    QTest::keyClick(focus, action.key);
    EXPECT_TRUE(path.events == expected) << action.name << " key";
  }
}

TEST_F(Page5, KeysGoOnToTheFocusedControl) {
  QAbstractButton* button = Button(IDC_BUTTON_GB18030_PART);
  KeySpy spy;
  button->installEventFilter(&spy);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_F6);
  EXPECT_EQ(spy.presses, 1);
  EXPECT_EQ(path.events, ScriptEvents(FontChart::DoubleByte(DoubleByteChart::Gb18030Part)));
}

// A held key: the first press runs the chart, the repeats queued while it
// ran run nothing, and the key goes on to the control each time.
TEST_F(Page5, HeldKeyRunsItsChartOnce) {
  QWidget* focus = Button(IDC_BUTTON_KOR_PRINT);
  KeySpy spy;
  focus->installEventFilter(&spy);
  focus->setFocus();
  Press(focus, Qt::Key_F6, false);
  for (int repeat = 0; repeat < 5; ++repeat) Press(focus, Qt::Key_F6, true);
  EXPECT_EQ(path.events, ScriptEvents(FontChart::DoubleByte(DoubleByteChart::Gb18030Part)));
  EXPECT_EQ(spy.presses, 6);
  path.Clear();
  Press(focus, Qt::Key_F6, false);  // a new press after the key came up
  EXPECT_EQ(path.events, ScriptEvents(FontChart::DoubleByte(DoubleByteChart::Gb18030Part)));
}

// A recording path whose pauses also pass on the clock, as the dialog's do.
class ClockedPath : public RecordingSendPath {
 public:
  void Sleep(uint32_t ms) override {
    RecordingSendPath::Sleep(ms);
    Clock::Current().Sleep(ms);
  }
};

TEST(Page5Clock, LongChartsRunOnTheVirtualClock) {
  VirtualClockScope scope;
  ClockedPath path;
  CPage5Font page(path);
  const uint32_t start = scope.clock.GetTickCount();
  page.OnBnClickedGb18030All();
  const std::vector<std::vector<uint8_t>> sends = path.Sends();
  ASSERT_EQ(sends.size(), 2u + 48384u);
  EXPECT_TRUE(std::all_of(sends.begin() + 2, sends.end(), [](const auto& s) { return s.size() == 1; }));
  EXPECT_EQ(scope.clock.GetTickCount(), start);

  page.OnBnClickedJisPrint();  // 49 rows, half a second after each
  EXPECT_EQ(scope.clock.Sleeps(), std::vector<uint32_t>(49, 500));
  EXPECT_EQ(scope.clock.GetTickCount() - start, 24500u);
}

// With every page shown, the chart keys act only while this page has the
// focus: on the font size page F2 is that page's own command and F4 is nothing.
TEST(Page5Sheet, KeysDoNothingWhileAnotherPageIsShown) {
  RecordingSendPath path;
  QWidget parent;
  CMySheet sheet(path, true);
  sheet.Create(&parent);
  parent.show();
  const std::vector<int>& tabs = sheet.TabPageNumbers();
  const auto index = [&](int number) {
    return static_cast<int>(std::find(tabs.begin(), tabs.end(), number) - tabs.begin());
  };
  ASSERT_LT(index(5), index(6)) << "tab 5 comes before tab 6";
  ASSERT_NE(sheet.Page<CPage5Font>(5), nullptr);

  sheet.SetActivePage(index(6));
  QWidget* other = sheet.PageByNumber(6)->GetDlgItem(page6::IDC_BUTTON_SAMPLE_PRINT);
  other->setFocus();
  QTest::keyClick(other, Qt::Key_F4);
  EXPECT_TRUE(path.events.empty());
  QTest::keyClick(other, Qt::Key_F2);
  EXPECT_EQ(path.Sends().size(), 1u) << "only the font size page's set command";

  path.Clear();
  sheet.SetActivePage(index(5));
  QWidget* own = sheet.PageByNumber(5)->GetDlgItem(IDC_BUTTON_KOR_PRINT);
  own->setFocus();
  QTest::keyClick(own, Qt::Key_F2);
  EXPECT_EQ(path.events, ScriptEvents(FontChart::BasicFonts()));
}

}  // namespace
