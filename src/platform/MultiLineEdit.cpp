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
  // Cutting only after a quarter of slack keeps the cost per append flat.
  if (m_retainLimit > 0 && m_text.size() > m_retainLimit + m_retainLimit / 4) DropOldest();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MultiLineEdit::SetRetainLimit(int maxChars) {
  m_retainLimit = maxChars;
  setUndoRedoEnabled(maxChars <= 0);
}

void MultiLineEdit::DropOldest() {
  const QString lineBreak = QStringLiteral("\r\n");
  const qsizetype earliest = m_text.size() - m_retainLimit;
  // Search from one before, so that a CR LF is never split.
  const qsizetype found = m_text.indexOf(lineBreak, earliest - 1);
  const qsizetype cut = found < 0 ? earliest : found + lineBreak.size();
  // Each CR LF of the shadow text is one character of the document.
  const qsizetype shownCut = cut - QStringView(m_text).left(cut).count(lineBreak);
  const QSignalBlocker block(this);
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(shownCut), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  m_text.remove(0, cut);
}
