/*
 * Implements the exchanges between members and controls, and the strict integer parse the integer
 * exchange uses. Each exchange returns at once after an earlier one failed, so only the first
 * failing control shows a message.
 */
#include "platform/DataExchange.h"

#include <limits>

#include "platform/MessageBoxService.h"
#include "platform/Wnd.h"

bool ParseDecimalInt(const QString& text, int32_t& value) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  int pos = 0;
  bool negative = false;
  if (trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+')) {
    negative = trimmed[0] == QLatin1Char('-');
    pos = 1;
  }
  // A lone sign has no digits and is refused.
  if (pos >= trimmed.size()) return false;
  int64_t result = 0;
  for (; pos < trimmed.size(); ++pos) {
    const QChar c = trimmed[pos];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    result = result * 10 + (c.unicode() - '0');
    // Bounded at 2147483648, one past the int32 maximum, so "-2147483648" still parses and long
    // digit strings stop before int64 could overflow.
    if (result > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) result = -result;
  // Example: "+2147483648" passes the loop but fails here, while its negative fits.
  if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(result);
  return true;
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
  if (pDX->m_bFailed) return;
  if (pDX->m_bSaveAndValidate)
    value = pDX->m_pWnd->GetDlgItemText(id);
  else
    pDX->m_pWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int32_t& value) {
  if (pDX->m_bFailed) return;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pWnd->SetDlgItemText(id, QString::number(value));
    return;
  }
  // Parsed into a local first, so on a bad entry the member keeps its old value.
  int32_t parsed = 0;
  if (!ParseDecimalInt(pDX->m_pWnd->GetDlgItemText(id), parsed)) {
    AfxMessageBox(QStringLiteral("Enter an integer."));
    pDX->Fail();
    return;
  }
  value = parsed;
}

void DDX_IPAddress(CDataExchange* pDX, int id, uint32_t& value) {
  if (pDX->m_bFailed) return;
  if (pDX->m_bSaveAndValidate)
    value = pDX->m_pWnd->GetIpAddress(id);
  else
    pDX->m_pWnd->SetIpAddress(id, value);
}
