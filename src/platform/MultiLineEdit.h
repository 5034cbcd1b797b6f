#pragma once
#include <QPlainTextEdit>

// A multi-line edit control that keeps its text exactly as the program wrote
// it (line breaks as CR LF), while showing it with ordinary line breaks.
// Appending is incremental, so a long-running dump costs the same per call;
// with a retain limit it also holds a bounded amount of text.
class MultiLineEdit : public QPlainTextEdit {
 public:
  explicit MultiLineEdit(QWidget* parent = nullptr);
  const QString& WindowText() const { return m_text; }
  void SetWindowText(const QString& text);
  // Inserts text at the end (where the caret always is for this program) and
  // scrolls it into view. With a retain limit, once the text has grown a
  // quarter past it, the oldest text is cut (after a line break where there
  // is one) so that at most the limit of the newest characters remains.
  void AppendAtCaret(const QString& text);
  // Most characters of the newest text that appending keeps; 0 (the default)
  // keeps everything. A limited edit keeps no undo history, which would
  // otherwise hold every character ever appended or cut.
  void SetRetainLimit(int maxChars);

 private:
  static QString ForDisplay(const QString& text);
  void DropOldest();
  QString m_text;
  int m_retainLimit = 0;
};
