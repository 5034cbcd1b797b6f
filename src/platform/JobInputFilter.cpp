/*
 * The application-wide event filter of a running job. It sorts each event into key, pointer, other
 * input or not input, and swallows input sent to widgets of the job's window. A press of Escape
 * cancels the job, and mouse button events on the IDOK button or its child widgets pass. Events
 * that are not input, and input to other windows, go through.
 */
#include "platform/JobInputFilter.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/Job.h"
#include "platform/Wnd.h"

namespace {

enum class InputKind { None, Key, Pointer, Other };

InputKind KindOf(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: return InputKind::Key;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return InputKind::Pointer;
    // Other input is held back even over the Exit button; only Pointer events may pass there.
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod: return InputKind::Other;
    default: return InputKind::None;
  }
}

}  // namespace

JobInputFilter::JobInputFilter(QWidget* window) : m_window(window) {}

bool JobInputFilter::eventFilter(QObject* watched, QEvent* event) {
  const InputKind kind = KindOf(event->type());
  // Returning false lets the event go on to its target.
  if (kind == InputKind::None || !InJobWindow(watched)) return false;
  if (kind == InputKind::Key) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the press cancels; releases and shortcut events are swallowed too. Keys are held back
    // even on the Exit button, so the keyboard cannot press it.
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) CJob::Cancel();
    return true;
  }
  // Pointer input on the Exit button returns false and passes; all other input here is held.
  return !(kind == InputKind::Pointer && OnExitButton(static_cast<QWidget*>(watched)));
}

bool JobInputFilter::InJobWindow(const QObject* watched) const {
  // Input reaches a widget after its window: it is held back at the widget.
  if (!m_window || !watched->isWidgetType()) return false;
  // A top-level window opened meanwhile has its own window(), so its input passes.
  return static_cast<const QWidget*>(watched)->window() == m_window;
}

bool JobInputFilter::OnExitButton(const QWidget* widget) const {
  // Looked up on each pointer event; if the window has no CWnd or no IDOK item, nothing passes.
  const CWnd* owner = CWnd::FromWidget(m_window);
  const QWidget* exitButton = owner ? owner->GetDlgItem(IDOK) : nullptr;
  return exitButton && (widget == exitButton || exitButton->isAncestorOf(widget));
}
