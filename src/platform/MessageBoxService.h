#pragma once
// The one way the program shows a message box. In the GUI it is a modal box
// with an OK button and an exclamation icon; in tests the text is recorded;
// in headless runs it is printed as one JSON line and answered OK at once.
//
// A box raised on a reader thread is shown on the UI thread while the reader
// waits; the reader stops waiting as soon as its link's stop signal fires, so
// a Close or Exit that stops the reader can never deadlock on an open box.
#include <QString>
#include <QStringList>

class CStopSignal;

class MessageBoxService {
 public:
  enum class Mode { Gui, Record, Json };
  static void SetMode(Mode mode);
  static Mode GetMode();

  // UI thread only. Returns IDOK.
  static int Show(const QString& text);
  // Any thread. From the UI thread the same as Show(); from another thread
  // the box is shown by the UI thread and this call waits until it is
  // dismissed or stop fires (then the box is not shown if it has not been yet).
  static int ShowFromWorker(const QString& text, CStopSignal& stop);

  // Record mode: the texts shown so far, oldest first.
  static QStringList Recorded();
  static void ClearRecorded();
};

// The framework-style entry point the dialog code calls.
inline int AfxMessageBox(const QString& text) { return MessageBoxService::Show(text); }
