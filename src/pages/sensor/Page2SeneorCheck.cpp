/*
 * Sends the status request, blanks the sixteen results, and on the page's data message writes each
 * rule's text for the reply's last byte into its member before pushing the members to their
 * statics. Members and rules are paired by index through kResults, so DoDataExchange, OnCtlColor
 * and ShowStatus all walk the same order. The page-2 notify flag goes up with the request and
 * comes down once the reply is shown.
 */
#include "pages/sensor/Page2SeneorCheck.h"

#include <QKeyEvent>

#include "pages/sensor/Page2Resources.h"
#include "pages/sensor/SensorCommand.h"
#include "pages/sensor/SensorStatus.h"
#include "platform/Trace.h"
#include "replies/PageMessages.h"
#include "send/SendPath.h"

using namespace page2;

// Must list the members in exactly the order of SensorStatus::Rules(). Entry i is bound to rule
// i's control ID, so a swapped pair would show and colour each text under the other's static.
const std::array<QString CPage2SeneorCheck::*, SensorStatus::kRuleCount> CPage2SeneorCheck::kResults = {
    &CPage2SeneorCheck::m_strG1Front,     &CPage2SeneorCheck::m_strG1Paper,     &CPage2SeneorCheck::m_strG1Roll,
    &CPage2SeneorCheck::m_strG1Mark,      &CPage2SeneorCheck::m_strG2Roll,      &CPage2SeneorCheck::m_strG2Cover,
    &CPage2SeneorCheck::m_strG2Paper,     &CPage2SeneorCheck::m_strG3Mark,      &CPage2SeneorCheck::m_strG3Cover,
    &CPage2SeneorCheck::m_strG3Paper,     &CPage2SeneorCheck::m_strG3Front,     &CPage2SeneorCheck::m_strG3Roll,
    &CPage2SeneorCheck::m_strG4MarkMecha, &CPage2SeneorCheck::m_strG4MarkCover, &CPage2SeneorCheck::m_strG4Cover,
    &CPage2SeneorCheck::m_strG4Paper,
};

CPage2SeneorCheck::CPage2SeneorCheck(ISendPath& path) : CPropertyPage(Page2Template()), m_path(path) {
  OnCommand(IDC_BUTTON_SENSOR_CHECK, [this] { OnBnClickedSensorCheck(); });
  OnCommand(IDC_BUTTON_MECHA_SENSOR_ON, [this] { OnBnClickedMechaSensorOn(); });
  OnCommand(IDC_BUTTON_COVER_SENSOR_ON, [this] { OnBnClickedCoverSensorOn(); });
  OnMessage(WM_PAGE2_DATA, [this](WPARAM length, LPARAM bytes) { return OnSensorMessage(length, bytes); });
}

void CPage2SeneorCheck::DoDataExchange(CDataExchange* pDX) {
  for (size_t i = 0; i < kResults.size(); ++i) DDX_Text(pDX, SensorStatus::Rules()[i].controlId, this->*kResults[i]);
}

bool CPage2SeneorCheck::PreTranslateMessage(QKeyEvent* key) {
  // After running its action, the key still goes on to the base class, and the base class's answer
  // is returned.
  if (key->key() == Qt::Key_F2) OnBnClickedSensorCheck();
  if (key->key() == Qt::Key_F3) OnBnClickedMechaSensorOn();
  if (key->key() == Qt::Key_F4) OnBnClickedCoverSensorOn();
  return CPropertyPage::PreTranslateMessage(key);
}

std::optional<QColor> CPage2SeneorCheck::OnCtlColor(int id) {
  const auto& rules = SensorStatus::Rules();
  // A linear search by control ID; any control that is not a result static gets no colour of its
  // own.
  for (size_t i = 0; i < rules.size(); ++i)
    if (rules[i].controlId == id) return SensorStatus::Color(rules[i], this->*kResults[i]);
  return std::nullopt;
}

void CPage2SeneorCheck::OnBnClickedSensorCheck() {
  // Raised before the request is written, so it is already up when the reply comes back.
  m_path.NotifyFlags().m_bSendPage2Msg = 1;
  ClearSensorTexts();
  m_path.WriteComm(SensorCommand::StatusRequest());
}

void CPage2SeneorCheck::OnBnClickedMechaSensorOn() { m_path.WriteComm(SensorCommand::MechaSensorOn()); }

void CPage2SeneorCheck::OnBnClickedCoverSensorOn() { m_path.WriteComm(SensorCommand::CoverSensorOn()); }

LRESULT CPage2SeneorCheck::OnSensorMessage(WPARAM length, LPARAM bytes) {
  Trace("page2 MSG IN\n");
  // The bytes arrive as a pointer in LPARAM with their count in WPARAM; with length 3, only byte 2
  // is decoded.
  if (length > 0) ShowStatus(reinterpret_cast<const uint8_t*>(bytes)[length - 1]);
  UpdateData(false);
  m_path.NotifyFlags().m_bSendPage2Msg = 0;
  return 0;
}

void CPage2SeneorCheck::ClearSensorTexts() {
  for (QString CPage2SeneorCheck::*result : kResults) this->*result = QStringLiteral(" ");
  UpdateData(false);
}

void CPage2SeneorCheck::ShowStatus(uint8_t status) {
  const auto& rules = SensorStatus::Rules();
  for (size_t i = 0; i < rules.size(); ++i) this->*kResults[i] = SensorStatus::Text(rules[i], status);
}
