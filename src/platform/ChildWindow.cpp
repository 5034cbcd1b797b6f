/*
 * Forwards framework messages posted as MessageEvent to the owning CWnd's WindowProc, and
 * context-menu requests to its OnContextMenu with the global position.
 */
#include "platform/ChildWindow.h"

#include <QContextMenuEvent>

#include "platform/MessageEvent.h"
#include "platform/Wnd.h"

ChildWindow::ChildWindow(CWnd* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

bool ChildWindow::event(QEvent* event) {
  if (event->type() == MessageEvent::EventType()) {
    auto* message = static_cast<MessageEvent*>(event);
    m_owner->WindowProc(message->Message(), message->WParam(), message->LParam());
    // Accepted here, so QWidget gets no turn at it.
    return true;
  }
  return QWidget::event(event);
}

void ChildWindow::contextMenuEvent(QContextMenuEvent* event) { m_owner->OnContextMenu(event->globalPos()); }
