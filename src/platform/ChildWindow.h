#pragma once
#include <QWidget>

class CWnd;

// The window of a child window object (a property page, the page host):
// hands posted messages and the context menu to its owner.
class ChildWindow : public QWidget {
 public:
  ChildWindow(CWnd* owner, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CWnd* m_owner;
};
