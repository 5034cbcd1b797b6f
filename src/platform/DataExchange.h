#pragma once
// Data exchange between a window's controls and its members, the framework's
// way: UpdateData(TRUE) pulls control values into members, UpdateData(FALSE)
// pushes members into the controls. A value that fails validation shows its
// message box and stops the exchange at that control: the members exchanged
// before it keep their new values, the rest are left alone.
#include <QString>
#include <cstdint>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* wnd, bool saveAndValidate) : m_pWnd(wnd), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pWnd;
  bool m_bSaveAndValidate;
  bool m_bFailed = false;
  // Marks the exchange failed; later exchange calls do nothing.
  void Fail() { m_bFailed = true; }
};

void DDX_Text(CDataExchange* pDX, int id, QString& value);
// Integer exchange with "%d"; a non-integer shows "Enter an integer." and fails.
void DDX_Text(CDataExchange* pDX, int id, int32_t& value);
// IP address control: first octet in the high byte.
void DDX_IPAddress(CDataExchange* pDX, int id, uint32_t& value);
// The parse rule of the integer exchange: optional blanks, sign, digits,
// optional blanks; nothing else; must fit 32 bits.
bool ParseDecimalInt(const QString& text, int32_t& value);
