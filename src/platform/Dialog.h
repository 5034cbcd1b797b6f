#pragma once
// A dialog built from a template: its window and controls are created from
// the template's rows (positions in dialog units of the template's font).
// Top-level dialogs run modally (DoModal) or modeless (Create); property
// pages create theirs as a child of the page host.
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/Wnd.h"

class DialogWindow;

class CDialog : public CWnd {
 public:
  explicit CDialog(const DialogTemplate& dialogTemplate);
  ~CDialog() override;

  // Creates the window as a top-level dialog, runs OnInitDialog, shows it
  // and runs its modal loop; returns the code given to EndDialog.
  int DoModal();
  // Creates the window as a top-level dialog, runs OnInitDialog and shows it
  // without a modal loop (headless runs, tests).
  bool Create(QWidget* parent = nullptr);
  // Creates the window as a child of parent (property pages).
  bool CreateChild(QWidget* parent);
  void DestroyWindow();
  // Ends the modal loop (or hides a modeless dialog) with result; from
  // inside a job, cancels the job and ends once its handler has returned.
  void EndDialog(int result);
  int ModalResult() const { return m_nModalResult; }

  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  const DialogTemplate& Template() const { return m_template; }
  DialogUnits Units() const;
  QFont TemplateFont() const;
  // The template's size in pixels.
  QSize TemplateSize() const;

 protected:
  // Creates the top-level window and its controls and runs OnInitDialog, not shown yet.
  void CreateWindowOnly(QWidget* parent);
  // Creates every control of the template inside window.
  void BuildControls(QWidget* window);

 private:
  const DialogTemplate& m_template;
  DialogWindow* m_dialogWindow = nullptr;
  QWidget* m_ownedWindow = nullptr;
  int m_nModalResult = 0;
};
