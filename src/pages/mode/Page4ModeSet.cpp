#include "pages/mode/Page4ModeSet.h"

#include <QKeyEvent>
#include <array>
#include <span>

#include "pages/mode/Page4Resources.h"
#include "platform/MessageBoxService.h"
#include "send/SendPath.h"

using namespace page4;

namespace {

// Each radio group's buttons in the order the command tests them.
constexpr std::array kModeRadios = {IDC_RADIO_MODE0, IDC_RADIO_MODE1, IDC_RADIO_MODE2, IDC_RADIO_MODE3,
                                    IDC_RADIO_MODE4};
constexpr std::array kBaudRadios = {IDC_RADIO_BAUD_9600, IDC_RADIO_BAUD_19200, IDC_RADIO_BAUD_38400,
                                    IDC_RADIO_BAUD_57600, IDC_RADIO_BAUD_115200};
constexpr std::array kDensityRadios = {IDC_RADIO_DENSITY_LOW, IDC_RADIO_DENSITY_MEDIUM, IDC_RADIO_DENSITY_HIGH,
                                       IDC_RADIO_DENSITY_HIGH1, IDC_RADIO_DENSITY_HIGH2};
constexpr std::array kMarkRadios = {IDC_RADIO_MARK_NO_USE, IDC_RADIO_MARK_USE, IDC_RADIO_MARK_GAP_HOLE,
                                    IDC_RADIO_MARK_USE_BACK};
constexpr std::array kSensorRadios = {IDC_RADIO_SENSOR_LOW, IDC_RADIO_SENSOR_MEDIUM1, IDC_RADIO_SENSOR_MEDIUM2,
                                      IDC_RADIO_SENSOR_HIGH, IDC_RADIO_SENSOR_AUTO};

// The radios checked when the page opens: Mode2, 57600, LOW, LOW, No USE.
constexpr std::array kInitialRadios = {IDC_RADIO_MODE2, IDC_RADIO_BAUD_57600, IDC_RADIO_DENSITY_LOW,
                                       IDC_RADIO_SENSOR_LOW, IDC_RADIO_MARK_NO_USE};

struct KeyAction {
  int key;
  void (CPage4ModeSet::*action)();
};

constexpr std::array kKeys = {
    KeyAction{Qt::Key_F2, &CPage4ModeSet::OnBnClickedModeChange},
    KeyAction{Qt::Key_F3, &CPage4ModeSet::OnBnClickedAutoSensing},
    KeyAction{Qt::Key_F4, &CPage4ModeSet::OnBnClickedSetSensorValue},
    KeyAction{Qt::Key_F5, &CPage4ModeSet::OnBnClickedBlackMarkTest},
    KeyAction{Qt::Key_F6, &CPage4ModeSet::OnBnClickedPowerDownSet},
};

// Place of the first checked button of a group, -1 when none is.
int FirstChecked(const CWnd& page, std::span<const int> group) {
  for (std::size_t i = 0; i < group.size(); ++i)
    if (page.IsDlgButtonChecked(group[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace

CPage4ModeSet::CPage4ModeSet(ISendPath& path) : CPropertyPage(Page4Template()), m_path(path) {
  OnCommand(IDC_BUTTON_MODE_CHANGE, [this] { OnBnClickedModeChange(); });
  OnCommand(IDC_BUTTON_AUTO_SENSING, [this] { OnBnClickedAutoSensing(); });
  OnCommand(IDC_BUTTON_SET_SENSOR_VALUE, [this] { OnBnClickedSetSensorValue(); });
  OnCommand(IDC_BUTTON_BLACK_MARK_TEST, [this] { OnBnClickedBlackMarkTest(); });
  OnCommand(IDC_BUTTON_POWER_DOWN_SET, [this] { OnBnClickedPowerDownSet(); });
}

bool CPage4ModeSet::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int id : kInitialRadios) CheckDlgButton(id, true);
  ComboSetCurSel(IDC_COMBO_POWER_DOWN, 0);
  return true;
}

void CPage4ModeSet::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT_BLACK_MARK_VALUE, m_nBlackMarkValue); }

bool CPage4ModeSet::PreTranslateMessage(QKeyEvent* key) {
  for (const KeyAction& entry : kKeys)
    if (key->key() == entry.key) (this->*entry.action)();
  return CPropertyPage::PreTranslateMessage(key);
}

ModeChoice CPage4ModeSet::CheckedChoice() const {
  return {FirstChecked(*this, kModeRadios), FirstChecked(*this, kBaudRadios), FirstChecked(*this, kDensityRadios),
          FirstChecked(*this, kMarkRadios), FirstChecked(*this, kSensorRadios)};
}

// Reads the radios straight from the controls; the edit box is not pulled.
void CPage4ModeSet::OnBnClickedModeChange() {
  const ModeChoice choice = CheckedChoice();
  m_path.WriteComm(IsDlgButtonChecked(IDC_CHECK_USE_PROTOCOL) ? ModeCommand::Framed(choice)
                                                              : ModeCommand::Build(choice));
}

void CPage4ModeSet::OnBnClickedAutoSensing() { m_path.WriteComm(ModeCommand::AutoSensing()); }

// Text that is not an integer shows the exchange's message and leaves the
// previous value, which is then sent; a value outside 0..65535 is refused.
void CPage4ModeSet::OnBnClickedSetSensorValue() {
  UpdateData(true);
  const ThresholdResult result = ModeCommand::BlackMarkThreshold(m_nBlackMarkValue);
  if (!result.refusal.isEmpty()) {
    AfxMessageBox(result.refusal);
    return;
  }
  m_path.WriteComm(result.command);
}

void CPage4ModeSet::OnBnClickedBlackMarkTest() { m_path.WriteComm(ModeCommand::BlackMarkTest()); }

// Typed text in the list's edit field is no selection: nothing is sent.
void CPage4ModeSet::OnBnClickedPowerDownSet() {
  UpdateData(true);
  const ByteBlock command = ModeCommand::PowerDown(ComboGetCurSel(IDC_COMBO_POWER_DOWN));
  if (!command.empty()) m_path.WriteComm(command);
}
