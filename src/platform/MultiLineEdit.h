#pragma once
#include <QPlainTextEdit>

// A multi-line edit control that keeps its text exactly as the program wrote
// it (line breaks as CR LF), while showing it with ordinary line breaks.
// Appending is incremental, so a long-running dump costs the same per call.
class MultiLineEdit : public QPlainTextEdit {
 public:
  explicit MultiLineEdit(QWidget* parent = nullptr);
  const QString& WindowText() const { return m_text; }
  void SetWindowText(const QString& text);
  // Inserts text at the end (where the caret always is for this program) and
  // scrolls it into view.
  void AppendAtCaret(const QString& text);

 private:
  static QString ForDisplay(const QString& text);
  QString m_text;
};
