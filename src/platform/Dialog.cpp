/*
 * Turns a DialogTemplate into a live window. Creation attaches the window to the CWnd, builds
 * every control from the template's rows, then runs OnInitDialog, whose default pushes members
 * into the controls. Top-level dialogs keep a DialogWindow for the modal loop and EndDialog; child
 * pages keep only the owned window, which DestroyWindow detaches and deletes.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include "platform/ChildWindow.h"
#include "platform/ControlFactory.h"
#include "platform/DialogWindow.h"
#include "platform/Job.h"

// OK and Cancel commands are routed to the overridable OnOK and OnCancel.
CDialog::CDialog(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {
  OnCommand(IDOK, [this] { OnOK(); });
  OnCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() { DestroyWindow(); }

QFont CDialog::TemplateFont() const { return DialogUnits::TemplateFont(m_template.font, m_template.pointSize); }

DialogUnits CDialog::Units() const { return DialogUnits::ForFont(TemplateFont()); }

QSize CDialog::TemplateSize() const { return Units().ToPixels(0, 0, m_template.cx, m_template.cy).size(); }

// Clicks and combo activations are forwarded by control id; the connections use window as context,
// so they end when it is deleted.
void CDialog::BuildControls(QWidget* window) {
  const DialogUnits units = Units();
  QButtonGroup* radioGroup = nullptr;
  for (const ControlTemplate& row : m_template.controls) {
    QWidget* control = ControlFactory::Create(row, units, window);
    if (row.kind == ControlKind::RadioButton) {
      // Radio buttons from a group-start row to the next group start are one set.
      if (!radioGroup || (row.style & kGroup)) radioGroup = new QButtonGroup(window);
      radioGroup->addButton(static_cast<QAbstractButton*>(control));
    } else if (row.style & kGroup) {
      radioGroup = nullptr;
    }
    const int id = row.id;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      QObject::connect(button, &QAbstractButton::clicked, window, [this, id] { DispatchCommand(id); });
    if (auto* combo = qobject_cast<QComboBox*>(control))
      QObject::connect(combo, &QComboBox::activated, window, [this, id] { DispatchSelChange(id); });
    RegisterControl(id, control);
  }
}

// A dialog that already has a window is left as it is, shown or not.
bool CDialog::Create(QWidget* parent) {
  if (GetSafeHwnd()) return true;
  CreateWindowOnly(parent);
  m_dialogWindow->show();
  return true;
}

void CDialog::CreateWindowOnly(QWidget* parent) {
  auto* window = new DialogWindow(this, parent);
  m_dialogWindow = window;
  m_ownedWindow = window;
  window->setWindowTitle(QString::fromUtf8(m_template.caption));
  window->setFont(TemplateFont());
  window->setFixedSize(TemplateSize());
  AttachWindow(window);
  BuildControls(window);
  OnInitDialog();
}

// Child pages set no DialogWindow, so EndDialog on a page has no window to finish.
bool CDialog::CreateChild(QWidget* parent) {
  if (GetSafeHwnd()) return true;
  auto* window = new ChildWindow(this, parent);
  m_ownedWindow = window;
  window->setFont(TemplateFont());
  window->setFixedSize(TemplateSize());
  AttachWindow(window);
  BuildControls(window);
  OnInitDialog();
  return true;
}

int CDialog::DoModal() {
  if (!GetSafeHwnd()) {
    CreateWindowOnly(nullptr);
    // Modal before it is first shown, so it blocks the other windows.
    m_dialogWindow->setWindowModality(Qt::ApplicationModal);
  }
  m_nModalResult = m_dialogWindow->exec();
  return m_nModalResult;
}

void CDialog::DestroyWindow() {
  QWidget* window = m_ownedWindow;
  if (!window) return;
  // Detached and both pointers cleared before the delete, so a second call does nothing.
  DetachWindow();
  m_ownedWindow = nullptr;
  m_dialogWindow = nullptr;
  delete window;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  // Ended from inside a job (Exit, the close box): the job is cancelled, and
  // the window stays until its handler has returned, so nothing the handler
  // still uses goes away.
  CJob::Cancel();
  // The QPointer becomes null if the window is deleted before the job ends, so Finish is then
  // skipped.
  CJob::AfterJob([window = QPointer<DialogWindow>(m_dialogWindow), result] {
    if (window) window->Finish(result);
  });
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  // A failed validation keeps the dialog open; its message box was already shown.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
