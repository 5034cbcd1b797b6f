#pragma once
#include <QDialog>

class CDialog;

// The window of a top-level dialog: posted messages go to the owner's
// handler table; Escape and the window's close box go to the owner's
// OnCancel, which decides whether the dialog ends.
class DialogWindow : public QDialog {
 public:
  explicit DialogWindow(CDialog* owner, QWidget* parent = nullptr);
  // Ends the modal loop (or hides a modeless dialog) with result.
  void Finish(int result);

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CDialog* m_owner;
};
