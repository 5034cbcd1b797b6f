#include "pages/misc/Page8Etc.h"

#include "send/SendPath.h"
#include "pages/misc/EtcCommand.h"
#include "platform/TextCodec.h"
#include "pages/misc/Page8Resources.h"

using namespace page8;

CPage8Etc::CPage8Etc(ISendPath& path) : CPropertyPage(Page8Template()), m_path(path) {
  OnCommand(IDC_BUTTON_BDA_CHECK, [this] { OnBnClickedBdaCheck(); });
  OnCommand(IDC_BUTTON_BDA_BARCODE, [this] { OnBnClickedBdaBarcode(); });
  OnCommand(IDC_BUTTON_ID_CHECK, [this] { OnBnClickedIdCheck(); });
  OnCommand(IDC_BUTTON_ID_BARCODE, [this] { OnBnClickedIdBarcode(); });
  OnCommand(IDC_BUTTON_SET_SPEED, [this] { OnBnClickedSetSpeed(); });
  OnCommand(IDC_BUTTON_CASH_DRAWER, [this] { OnBnClickedCashDrawer(); });
}

void CPage8Etc::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_EDIT_BDA, m_strBda);
  DDX_Text(pDX, IDC_EDIT_SERIAL_ID, m_strSerialId);
  DDX_Text(pDX, IDC_EDIT_SPEED, m_nSpeed);
}

// The checks empty their box at once (pushing every member, so unsaved typing
// in the other boxes is overwritten); the reply fills it later.
void CPage8Etc::OnBnClickedBdaCheck() {
  m_strBda.clear();
  UpdateData(false);
  m_path.WriteComm(EtcCommand::BdaRequest());
}

void CPage8Etc::OnBnClickedIdCheck() {
  m_strSerialId.clear();
  UpdateData(false);
  m_path.WriteComm(EtcCommand::SerialIdRequest());
}

// The actions below pull the boxes first; a speed box without an integer
// stops that exchange with its message, and the action still sends.
void CPage8Etc::OnBnClickedBdaBarcode() {
  UpdateData(true);
  PrintBarcode(m_strBda);
}

void CPage8Etc::OnBnClickedIdBarcode() {
  UpdateData(true);
  PrintBarcode(m_strSerialId);
}

void CPage8Etc::OnBnClickedSetSpeed() {
  UpdateData(true);
  m_path.WriteComm(EtcCommand::PrintSpeed(m_nSpeed));
  UpdateData(false);
}

void CPage8Etc::OnBnClickedCashDrawer() {
  UpdateData(true);
  m_path.WriteComm(EtcCommand::CashDrawer());
}

void CPage8Etc::PrintBarcode(const QString& text) {
  for (const ByteBlock& piece : EtcCommand::Barcode(TextCodec::FromUnicode(text))) m_path.WriteComm(piece);
}

void CPage8Etc::ShowReplies(const std::optional<QString>& bda, const std::optional<QString>& serialId) {
  if (bda) m_strBda = *bda;
  if (serialId) m_strSerialId = *serialId;
  UpdateData(false);
}
