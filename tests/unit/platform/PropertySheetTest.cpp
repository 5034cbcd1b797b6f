// The page host's activation rules: leaving a page pulls its controls into
// its members (and a value that fails validation keeps the page shown); every
// activation after the first pushes the members back into the controls.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QWidget>

#include "platform/MessageBoxService.h"
#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"

namespace {

constexpr int kEditNumber = 1001;

const DialogTemplate& NumberPageTemplate() {
  static const DialogTemplate t{
      900, 100, 40, "MS Shell Dlg", 8, "Number", {{kEditNumber, ControlKind::Edit, "", {}, 5, 5, 60, 12, kStyleNone}}};
  return t;
}

class NumberPage : public CPropertyPage {
 public:
  NumberPage() : CPropertyPage(NumberPageTemplate()) {}
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditNumber, m_nNumber); }
  int32_t m_nNumber = 7;
};

class PageActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxService::ClearRecorded();
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.Create(&host);
  }
  QWidget host;
  NumberPage first, second;
  CPropertySheet sheet;
};

TEST_F(PageActivation, LeavingPullsAndComingBackPushes) {
  first.SetDlgItemText(kEditNumber, "42");
  second.m_nNumber = 8;  // not pushed: a page's first activation pushes nothing
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(first.m_nNumber, 42);
  EXPECT_EQ(second.GetDlgItemText(kEditNumber), "7");

  first.m_nNumber = 5;
  first.SetDlgItemText(kEditNumber, "typed while hidden");
  second.SetDlgItemText(kEditNumber, "9");
  ASSERT_TRUE(sheet.SetActivePage(0));
  EXPECT_EQ(second.m_nNumber, 9);
  EXPECT_EQ(first.GetDlgItemText(kEditNumber), "5");
}

TEST_F(PageActivation, ValueThatFailsValidationKeepsThePageShown) {
  first.SetDlgItemText(kEditNumber, "abc");
  sheet.SetActivePage(1);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(MessageBoxService::Recorded(), QStringList{"Enter an integer."});
  EXPECT_EQ(first.m_nNumber, 7);
  first.SetDlgItemText(kEditNumber, "3");
  sheet.SetActivePage(1);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(first.m_nNumber, 3);
}

}  // namespace
