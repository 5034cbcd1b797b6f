/*
 * A Qt dialog that hands its events to its CDialog owner. Posted MessageEvents go to WindowProc,
 * reject (Escape, close box) goes to OnCancel, and context menus go to OnContextMenu with the
 * global position.
 */
#include "platform/DialogWindow.h"

#include <QContextMenuEvent>

#include "platform/Dialog.h"
#include "platform/MessageEvent.h"

DialogWindow::DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

void DialogWindow::Finish(int result) { QDialog::done(result); }

bool DialogWindow::event(QEvent* event) {
  if (event->type() == MessageEvent::EventType()) {
    auto* message = static_cast<MessageEvent*>(event);
    m_owner->WindowProc(message->Message(), message->WParam(), message->LParam());
    // Accepted here, so QDialog never sees the message.
    return true;
  }
  return QDialog::event(event);
}

// QDialog::reject is not called, so the window stays open unless OnCancel ends it.
void DialogWindow::reject() { m_owner->OnCancel(); }

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { m_owner->OnContextMenu(event->globalPos()); }
