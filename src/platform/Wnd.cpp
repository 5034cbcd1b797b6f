/*
 * Binds a CWnd to its QWidget through a dynamic property on the widget and an atomic pointer in
 * the object. Posted messages are queued as MessageEvents on that widget. WindowProc runs
 * whichever handler a subclass registered with OnMessage. Controls are reached by ID through the
 * map that RegisterControl fills. Commands are dropped while a job runs, and otherwise run inside
 * a CJob::Scope. UpdateData drives DoDataExchange, and after filling controls it asks OnCtlColor
 * for their colours again.
 */
#include "platform/Wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "platform/IpAddressCtrl.h"
#include "platform/Job.h"
#include "platform/MessageEvent.h"
#include "platform/MultiLineEdit.h"

namespace {
// Dynamic property that names the owning CWnd on its window; FromWidget reads it back.
const char* const kOwnerProperty = "qd47_wnd";
}

CWnd* CWnd::FromWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  // A widget without the property yields an empty QVariant, whose void* value is null.
  return static_cast<CWnd*>(widget->property(kOwnerProperty).value<void*>());
}

bool CWnd::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  QWidget* window = GetSafeHwnd();
  if (!window) return false;
  // Qt takes ownership of the posted event and deletes it after delivery.
  QCoreApplication::postEvent(window, new MessageEvent(message, wParam, lParam));
  return true;
}

bool CWnd::PostBytes(unsigned message, const uint8_t* bytes, int length) {
  QWidget* window = GetSafeHwnd();
  if (!window) return false;
  // The MessageEvent constructor takes the copy here, on the posting thread.
  QCoreApplication::postEvent(window, new MessageEvent(message, bytes, length));
  return true;
}

LRESULT CWnd::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  auto it = m_messageMap.find(message);
  // An unregistered message yields 0.
  return it == m_messageMap.end() ? 0 : it->second(wParam, lParam);
}

bool CWnd::PreTranslateMessage(QKeyEvent*) { return false; }
void CWnd::OnContextMenu(const QPoint&) {}
void CWnd::DoDataExchange(CDataExchange*) {}
std::optional<QColor> CWnd::OnCtlColor(int) { return std::nullopt; }

bool CWnd::UpdateData(bool bSaveAndValidate) {
  if (!GetSafeHwnd()) return false;
  // DoDataExchange records any validation failure in dx.m_bFailed.
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  // Colours are recomputed only after values have been pushed into the controls.
  if (!bSaveAndValidate) ApplyCtlColors();
  return !dx.m_bFailed;
}

void CWnd::ApplyCtlColors() {
  for (auto& [id, control] : m_controls) {
    const std::optional<QColor> color = OnCtlColor(id);
    if (!color) continue;
    // The last colour applied is kept in a property, so an unchanged colour skips the palette
    // update.
    if (control->property("qd47_color").value<QColor>() == *color) continue;
    QPalette palette = control->palette();
    // Text, WindowText and ButtonText cover edit, label and button text.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) palette.setColor(role, *color);
    control->setPalette(palette);
    control->setProperty("qd47_color", *color);
  }
}

QWidget* CWnd::GetDlgItem(int id) const {
  auto it = m_controls.find(id);
  // An unregistered ID gives nullptr, which each accessor below treats as no control.
  return it == m_controls.end() ? nullptr : it->second;
}

std::vector<int> CWnd::ControlIds() const {
  std::vector<int> ids;
  for (const auto& entry : m_controls) ids.push_back(entry.first);
  return ids;
}

QString CWnd::GetDlgItemText(int id) const {
  QWidget* w = GetDlgItem(id);
  // Uses dynamic_cast, since MultiLineEdit declares no Q_OBJECT of its own; its kept text includes
  // CR LF line breaks.
  if (auto* edit = dynamic_cast<MultiLineEdit*>(w)) return edit->WindowText();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  return {};
}

void CWnd::SetDlgItemText(int id, const QString& text) {
  QWidget* w = GetDlgItem(id);
  if (auto* edit = dynamic_cast<MultiLineEdit*>(w)) {
    edit->SetWindowText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    // Compared first, so an unchanged text keeps the cursor, selection and undo history.
    if (line->text() != text) line->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A drop-down list has no edit field: setting its text does nothing.
    if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  }
}

bool CWnd::IsDlgButtonChecked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  // Anything that is not a button reads as unchecked.
  return button && button->isChecked();
}

void CWnd::CheckDlgButton(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(checked);
}

void CWnd::ShowDlgItem(int id, bool show) {
  if (QWidget* w = GetDlgItem(id)) w->setVisible(show);
}

bool CWnd::IsDlgItemShown(int id) const {
  QWidget* w = GetDlgItem(id);
  // Uses isHidden, so a control counts as shown even while its window is hidden.
  return w && !w->isHidden();
}

void CWnd::EnableDlgItem(int id, bool enable) {
  if (QWidget* w = GetDlgItem(id)) w->setEnabled(enable);
}

bool CWnd::IsDlgItemEnabled(int id) const {
  QWidget* w = GetDlgItem(id);
  // isEnabled is also false when any parent widget is disabled.
  return w && w->isEnabled();
}

int CWnd::ComboGetCurSel(int id) const {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id));
  if (!combo) return -1;
  const int index = combo->currentIndex();
  if (index < 0) return -1;
  // Typed text that differs from the current item means no selection: item 2 reading "B" with the
  // text "Bx" gives -1.
  if (combo->isEditable() && combo->currentText() != combo->itemText(index)) return -1;
  return index;
}

void CWnd::ComboSetCurSel(int id, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id))) combo->setCurrentIndex(index);
}

int CWnd::ComboGetCount(int id) const {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id));
  return combo ? combo->count() : 0;
}

uint32_t CWnd::GetIpAddress(int id) const {
  auto* ip = dynamic_cast<IpAddressCtrl*>(GetDlgItem(id));
  // 0 when the ID is not an IpAddressCtrl.
  return ip ? ip->GetAddress() : 0;
}

void CWnd::SetIpAddress(int id, uint32_t address) {
  if (auto* ip = dynamic_cast<IpAddressCtrl*>(GetDlgItem(id))) ip->SetAddress(address);
}

QListWidget* CWnd::ListBox(int id) const { return qobject_cast<QListWidget*>(GetDlgItem(id)); }

// Registering again for the same ID or message replaces the earlier handler.
void CWnd::OnCommand(int id, std::function<void()> handler) { m_commandMap[id] = std::move(handler); }
void CWnd::OnSelChange(int id, std::function<void()> handler) { m_selChangeMap[id] = std::move(handler); }
void CWnd::OnMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  m_messageMap[message] = std::move(handler);
}

void CWnd::DispatchCommand(int id) {
  auto it = m_commandMap.find(id);
  // Unknown IDs return before the job check, so no job is started for them.
  if (it == m_commandMap.end()) return;
  // One action at a time: while a job runs only the dialog's own end may run.
  if (CJob::Running() && !EndsDialog(id)) return;
  CJob::Scope job(GetSafeHwnd());
  it->second();
}

void CWnd::DispatchSelChange(int id) {
  auto it = m_selChangeMap.find(id);
  // Unlike commands, selection changes have no exception while a job runs.
  if (it != m_selChangeMap.end() && !CJob::Running()) it->second();
}

bool CWnd::EndsDialog(int id) const {
  const QWidget* window = GetSafeHwnd();
  // isWindow is true for a top-level widget, not for a child window such as a property page.
  return (id == IDOK || id == IDCANCEL) && window && window->isWindow();
}

void CWnd::AttachWindow(QWidget* window) {
  // The property is set before the release store, so a thread whose acquire load sees the pointer
  // also sees the property.
  window->setProperty(kOwnerProperty, QVariant::fromValue(static_cast<void*>(this)));
  m_hWnd.store(window, std::memory_order_release);
}

void CWnd::DetachWindow() {
  // From here on, GetSafeHwnd returns nullptr, so posts and UpdateData fail and ID lookups find
  // nothing.
  m_hWnd.store(nullptr, std::memory_order_release);
  m_controls.clear();
}

void CWnd::RegisterControl(int id, QWidget* control) {
  // -1 is never stored, so controls that share that ID cannot replace one another.
  if (id != -1) m_controls[id] = control;
}
