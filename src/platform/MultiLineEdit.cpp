#include "platform/MultiLineEdit.h"

#include <QScrollBar>
#include <QTextCursor>

MultiLineEdit::MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // Typing keeps the shadow text in step with what the user sees.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (ForDisplay(m_text) != toPlainText()) m_text = toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  });
}

QString MultiLineEdit::ForDisplay(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

void MultiLineEdit::SetWindowText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  const QSignalBlocker block(this);
  setPlainText(ForDisplay(text));
}

void MultiLineEdit::AppendAtCaret(const QString& text) {
  // A CR LF split across two appends must still show as one line break.
  const bool joinsCrLf = m_text.endsWith(QLatin1Char('\r')) && text.startsWith(QLatin1Char('\n'));
  m_text += text;
  const QSignalBlocker block(this);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (joinsCrLf) cursor.deletePreviousChar();
  cursor.insertText(ForDisplay(text));
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
