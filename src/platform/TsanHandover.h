#pragma once
// Shows ThreadSanitizer the one hand-over between threads that it cannot see
// by itself. A reader thread posts an event (or a queued call) and the UI
// thread handles it; Qt's event queue orders the two under its own lock, but
// Debian's Qt is not built with the sanitizer, so that lock is invisible and
// every posted event would be reported as a data race. Whoever posts from
// another thread calls Release just before handing the event to Qt; the
// application calls Acquire before it looks at any event it delivers: the
// order Qt's queue lock gives. Outside a ThreadSanitizer build both do nothing.
#if defined(__SANITIZE_THREAD__)
#define QD47_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QD47_THREAD_SANITIZER 1
#endif
#endif

#ifdef QD47_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

class TsanHandover {
 public:
  // Any thread, just before an event is posted.
  static void Release() {
#ifdef QD47_THREAD_SANITIZER
    __tsan_release(&s_queue);
#endif
  }
  // UI thread, before an event is delivered.
  static void Acquire() {
#ifdef QD47_THREAD_SANITIZER
    __tsan_acquire(&s_queue);
#endif
  }

 private:
  // Stands for Qt's posted-event queue; only its address is used.
  static inline char s_queue = 0;
};
