#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/JsonText.h"
#include "platform/StopSignal.h"
#include "platform/TsanHandover.h"
#include "platform/WinMessages.h"

namespace {

std::atomic<MessageBoxService::Mode> g_mode{MessageBoxService::Mode::Gui};
std::mutex g_recordMutex;  // protects g_recorded
QStringList g_recorded;

bool OnUiThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

// Shared between a waiting reader and the UI-thread job that shows its box.
struct PendingBox {
  QString text;
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  bool cancelled = false;
};

// UI thread: shows a box a reader asked for, unless the reader gave up meanwhile.
void ShowRequested(PendingBox& pending) {
  {
    std::lock_guard lock(pending.mutex);
    if (pending.cancelled) return;
  }
  MessageBoxService::Show(pending.text);
  {
    std::lock_guard lock(pending.mutex);
    pending.done = true;
  }
  pending.cv.notify_all();
}

// A reader's request for a box. It is built whole before it is posted, so
// marking the hand-over for ThreadSanitizer (TsanHandover) covers all of it;
// a queued invokeMethod would build its call inside Qt, after the mark.
class BoxRequest : public QEvent {
 public:
  explicit BoxRequest(std::shared_ptr<PendingBox> pending) : QEvent(Kind()), m_pending(std::move(pending)) {}
  static Type Kind() {
    static const Type kind = static_cast<Type>(registerEventType());
    return kind;
  }
  const std::shared_ptr<PendingBox> m_pending;
};

// Receives the readers' box requests on the UI thread.
class BoxRequestTarget : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != BoxRequest::Kind()) return QObject::event(event);
    ShowRequested(*static_cast<BoxRequest*>(event)->m_pending);
    return true;
  }
};

QObject* RequestTarget() {
  static QObject* const target = [] {
    QObject* object = new BoxRequestTarget;  // lives as long as the process
    object->moveToThread(qApp->thread());
    return object;
  }();
  return target;
}

}  // namespace

void MessageBoxService::SetMode(Mode mode) { g_mode = mode; }
MessageBoxService::Mode MessageBoxService::GetMode() { return g_mode; }

int MessageBoxService::Show(const QString& text) {
  switch (g_mode.load()) {
    case Mode::Record: {
      std::lock_guard lock(g_recordMutex);
      g_recorded.append(text);
      break;
    }
    case Mode::Json:
      std::printf("%s\n", JsonText().Add(QStringLiteral("messagebox"), text).ToString().toUtf8().constData());
      std::fflush(stdout);
      break;
    case Mode::Gui: {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("QD47_TEST"), text, QMessageBox::Ok,
                      QApplication::activeWindow());
      box.exec();
      break;
    }
  }
  return IDOK;
}

int MessageBoxService::ShowFromWorker(const QString& text, CStopSignal& stop) {
  if (OnUiThread()) return Show(text);
  auto pending = std::make_shared<PendingBox>();
  pending->text = text;
  auto* request = new BoxRequest(pending);
  TsanHandover::Release();
  QCoreApplication::postEvent(RequestTarget(), request);
  std::unique_lock lock(pending->mutex);
  while (!pending->done) {
    if (stop.Stopped()) {
      pending->cancelled = true;
      break;
    }
    pending->cv.wait_for(lock, std::chrono::milliseconds(20));
  }
  return IDOK;
}

QStringList MessageBoxService::Recorded() {
  std::lock_guard lock(g_recordMutex);
  return g_recorded;
}

void MessageBoxService::ClearRecorded() {
  std::lock_guard lock(g_recordMutex);
  g_recorded.clear();
}
