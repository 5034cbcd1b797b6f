/*
 * Wires the page's buttons, model combo and data message, then turns each analogue reply into a
 * logged line, a verdict in the state box and, under the current step, a row sum and a grid cell.
 * The auto test writes the model's plan step by step, pumping messages during waits, so
 * OnAdcMessage runs between writes and reads m_nStep to know where a reply belongs. The reply
 * filed at the last step fills the Total column and the averages. ShowModel swaps the row labels
 * and legends that share positions in the template.
 */
#include "pages/sensor/Page7AdcSensorCheck.h"

#include "pages/sensor/AdcAutoTest.h"
#include "pages/sensor/AdcReading.h"
#include "pages/sensor/Page7Resources.h"
#include "pages/sensor/SensorCommand.h"
#include "platform/MultiLineEdit.h"
#include "platform/Trace.h"
#include "replies/PageMessages.h"
#include "send/SendPath.h"

using namespace page7;

namespace {

// What each model choice shows; the rest of the row labels and legends are hidden.
struct ModelView {
  std::vector<int> shown;
  std::vector<int> hidden;
};
// Indexed by model choice: 0 shows the JT rows, while 1 and 2 show the LA-2 rows with the general
// or parcel-carrier legend. Paper is in no hidden list, so it keeps its template visibility for
// every model.
const ModelView kModelViews[] = {
    {{IDC_STATIC_PAPER, IDC_STATIC_COVER, IDC_STATIC_MARK, IDC_STATIC_M_BACK, IDC_STATIC_LEGEND_JT},
     {IDC_STATIC_ROLL, IDC_STATIC_LA2_MARK, IDC_STATIC_FRONT, IDC_STATIC_LEGEND_LA2, IDC_STATIC_LEGEND_PARCEL}},
    {{IDC_STATIC_ROLL, IDC_STATIC_LA2_MARK, IDC_STATIC_FRONT, IDC_STATIC_LEGEND_LA2},
     {IDC_STATIC_COVER, IDC_STATIC_MARK, IDC_STATIC_M_BACK, IDC_STATIC_LEGEND_JT, IDC_STATIC_LEGEND_PARCEL}},
    {{IDC_STATIC_ROLL, IDC_STATIC_LA2_MARK, IDC_STATIC_FRONT, IDC_STATIC_LEGEND_PARCEL},
     {IDC_STATIC_COVER, IDC_STATIC_MARK, IDC_STATIC_M_BACK, IDC_STATIC_LEGEND_JT, IDC_STATIC_LEGEND_LA2}},
};

}  // namespace

CPage7AdcSensorCheck::CPage7AdcSensorCheck(ISendPath& path) : CPropertyPage(Page7Template()), m_path(path) {
  OnCommand(IDC_BUTTON_PAPER_SENSOR, [this] { OnBnClickedPaperSensor(); });
  OnCommand(IDC_BUTTON_MARK_SENSOR, [this] { OnBnClickedMarkSensor(); });
  OnCommand(IDC_BUTTON_COVER_SENSOR, [this] { OnBnClickedCoverSensor(); });
  OnCommand(IDC_BUTTON_MARK_BACK_SENSOR, [this] { OnBnClickedMarkBackSensor(); });
  OnCommand(IDC_BUTTON_MECHA_SENSOR_ON, [this] { OnBnClickedMechaSensorOn(); });
  OnCommand(IDC_BUTTON_COVER_SENSOR_ON, [this] { OnBnClickedCoverSensorOn(); });
  OnCommand(IDC_BUTTON_PAPER_SENSING, [this] { OnBnClickedPaperSensing(); });
  OnCommand(IDC_BUTTON_AUTO_SENSING, [this] { OnBnClickedAutoSensing(); });
  OnCommand(IDC_BUTTON_SENSOR_CHECK, [this] { OnBnClickedSensorCheck(); });
  OnCommand(IDC_BUTTON_AUTO_TEST, [this] { OnBnClickedAutoTest(); });
  OnSelChange(IDC_COMBO_MODEL, [this] { OnCbnSelchangeModel(); });
  OnMessage(WM_PAGE7_DATA, [this](WPARAM length, LPARAM bytes) { return OnAdcMessage(length, bytes); });
}

bool CPage7AdcSensorCheck::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ComboSetCurSel(IDC_COMBO_CHANNEL, 0);
  ComboSetCurSel(IDC_COMBO_MODEL, 0);
  // Without a MultiLineEdit here no limit is set, and OnAdcMessage skips the append the same way.
  if (auto* log = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_LOG))) log->SetRetainLimit(kLogRetainChars);
  ResetGrid();
  ShowModel(0);
  return true;
}

void CPage7AdcSensorCheck::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_EDIT_STATE, m_strState);
  for (int i = 0; i < AdcGrid::kCells; ++i) DDX_Text(pDX, IDC_STATIC_CELL_FIRST + i, m_strCell[i]);
  for (int row = 0; row < AdcGrid::kRows; ++row) DDX_Text(pDX, IDC_STATIC_AVERAGE_FIRST + row, m_strAverage[row]);
}

std::optional<QColor> CPage7AdcSensorCheck::OnCtlColor(int id) {
  if (id == IDC_EDIT_STATE) return AdcGrid::SampleColor(m_strState);
  // A cell ID is CELL_FIRST + 6 * row + column. ID 1168 is cell 5, the Total column of row 0 in
  // the template, while 1169 is cell 6, row 1's first sample.
  const int cell = id - IDC_STATIC_CELL_FIRST;
  if (cell >= 0 && cell < AdcGrid::kCells)
    return AdcGrid::IsTotalCell(cell) ? AdcGrid::TotalColor(m_strCell[cell]) : AdcGrid::SampleColor(m_strCell[cell]);
  const int row = id - IDC_STATIC_AVERAGE_FIRST;
  if (row >= 0 && row < AdcGrid::kRows) return AdcGrid::AverageColor();
  return std::nullopt;
}

// Channels 2 to 5 lie inside 0..7, so the optional always holds bytes here.
void CPage7AdcSensorCheck::OnBnClickedPaperSensor() { SendArmed(*SensorCommand::ChannelQuery(2)); }
void CPage7AdcSensorCheck::OnBnClickedMarkSensor() { SendArmed(*SensorCommand::ChannelQuery(3)); }
void CPage7AdcSensorCheck::OnBnClickedCoverSensor() { SendArmed(*SensorCommand::ChannelQuery(4)); }
void CPage7AdcSensorCheck::OnBnClickedMarkBackSensor() { SendArmed(*SensorCommand::ChannelQuery(5)); }
void CPage7AdcSensorCheck::OnBnClickedMechaSensorOn() { SendArmed(SensorCommand::MechaSensorOn()); }
void CPage7AdcSensorCheck::OnBnClickedCoverSensorOn() { SendArmed(SensorCommand::CoverSensorOn()); }
// Paper and auto sensing write without raising the page-7 flag, unlike the SendArmed buttons.
void CPage7AdcSensorCheck::OnBnClickedPaperSensing() { m_path.WriteComm(SensorCommand::PaperSensing()); }
void CPage7AdcSensorCheck::OnBnClickedAutoSensing() { m_path.WriteComm(SensorCommand::AutoSensing()); }

// With no channel selected (text typed into the box) nothing is sent.
void CPage7AdcSensorCheck::OnBnClickedSensorCheck() {
  if (auto query = SensorCommand::ChannelQuery(ComboGetCurSel(IDC_COMBO_CHANNEL))) m_path.WriteComm(*query);
}

// Runs only while a link is open. The model is read once, at the start; a
// second press during the waits runs a whole test inside this one.
void CPage7AdcSensorCheck::OnBnClickedAutoTest() {
  // The grid is cleared even when no link is open and the test does not run.
  ResetGrid();
  if (!m_path.IsLinkOpen()) return;
  m_path.NotifyFlags().m_bSendPage7Msg = 1;
  // Step 1 is the first awaited reply, and each step marked nextSample moves on. A reply that
  // arrives during a wait is filed under the step current at that moment.
  m_nStep = 1;
  for (const AdcTestStep& step : AdcAutoTest::Plan(ComboGetCurSel(IDC_COMBO_MODEL))) {
    m_path.WriteComm(step.bytes);
    if (step.waitMs) m_path.WaitWithMessages(step.waitMs);
    if (step.nextSample) ++m_nStep;
  }
}

void CPage7AdcSensorCheck::OnCbnSelchangeModel() { ShowModel(ComboGetCurSel(IDC_COMBO_MODEL)); }

LRESULT CPage7AdcSensorCheck::OnAdcMessage(WPARAM length, LPARAM bytes) {
  Trace("page7 MSG IN\n");
  // Emptied at once; the UpdateData(false) below writes the new verdict into it.
  SetDlgItemText(IDC_EDIT_STATE, QString());
  // A zero-length batch decodes to value 0 and is still judged, logged and filed.
  const AdcReading reading = AdcReading::Decode(reinterpret_cast<const uint8_t*>(bytes), length);
  FileReading(reading);
  if (auto* log = dynamic_cast<MultiLineEdit*>(GetDlgItem(IDC_EDIT_LOG))) log->AppendAtCaret(reading.LogLine());
  UpdateData(false);
  return 0;
}

void CPage7AdcSensorCheck::ResetGrid() {
  m_strCell.fill(QStringLiteral(" "));
  m_strAverage.fill(QStringLiteral(" "));
  m_nRowSum.fill(0);
  UpdateData(false);
}

void CPage7AdcSensorCheck::SendArmed(const ByteBlock& bytes) {
  m_path.NotifyFlags().m_bSendPage7Msg = 1;
  m_path.WriteComm(bytes);
}

void CPage7AdcSensorCheck::FileReading(const AdcReading& reading) {
  // Summed before the verdict, and counted even when SampleCell gives a negative index and no cell
  // is written.
  m_nRowSum[AdcGrid::SumRow(m_nStep)] += reading.value;
  // The model is read from the combo at each reply, so changing it during a test judges later
  // replies by the new model.
  m_strState = reading.Verdict(ComboGetCurSel(IDC_COMBO_MODEL));
  if (const int cell = AdcGrid::SampleCell(m_nStep); cell >= 0) m_strCell[cell] = m_strState;
  // Only the reply filed at kLastStep fills the totals; if that reply never comes, Total and the
  // averages stay blank.
  if (m_nStep == AdcGrid::kLastStep) FillTotals();
}

void CPage7AdcSensorCheck::FillTotals() {
  for (int row = 0; row < AdcGrid::kRows; ++row) {
    m_strCell[AdcGrid::TotalCell(row)] = AdcGrid::RowTotal(m_strCell, row);
    m_strAverage[row] = AdcGrid::Average(m_nRowSum[row]);
  }
}

void CPage7AdcSensorCheck::ShowModel(int model) {
  // Choices 0 and 1 pick their own entry; 2 and any other value, negative included, fall back to
  // entry 2.
  const ModelView& view = kModelViews[model == 0 || model == 1 ? model : 2];
  for (int id : view.shown) {
    EnableDlgItem(id, true);
    ShowDlgItem(id, true);
  }
  for (int id : view.hidden) {
    EnableDlgItem(id, false);
    ShowDlgItem(id, false);
  }
}
