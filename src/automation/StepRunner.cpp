/*
 * Carries out parsed steps on the live dialog. Run dispatches by step name, and the control steps
 * resolve their ID through Find and FindUsable before acting on the Qt widget the way input would:
 * clicking buttons, emitting combo activation or sending key events. Failures come back as text,
 * and Run prefixes that text with the step's origin and name. Wait and Open turn the event loop,
 * so the dialog keeps handling its timers and sockets between steps.
 */
#include "automation/StepRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "automation/DialogDump.h"
#include "platform/IpAddressCtrl.h"
#include "platform/MultiLineEdit.h"
#include "resources/Resources.h"

namespace {
bool ParseInt(const QString& text, int& value) {
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}
}  // namespace

// Indexing a[0] and a[1] relies on each step already holding its fixed number of words, as counted
// by the parser's StepArity.
QString StepRunner::Run(const Step& step) {
  const QStringList& a = step.args;
  QString reason;
  if (step.name == QLatin1String("open")) reason = Open();
  else if (step.name == QLatin1String("close")) reason = Click(QStringLiteral("main:%1").arg(IDC_BUTTON_CLOSE));
  else if (step.name == QLatin1String("page")) reason = Page(a[0]);
  else if (step.name == QLatin1String("click")) reason = Click(a[0]);
  else if (step.name == QLatin1String("key")) reason = Key(a[0]);
  else if (step.name == QLatin1String("select")) reason = Select(a[0], a[1]);
  else if (step.name == QLatin1String("check")) reason = Check(a[0], true);
  else if (step.name == QLatin1String("uncheck")) reason = Check(a[0], false);
  else if (step.name == QLatin1String("text")) reason = Text(a[0], a[1]);
  else if (step.name == QLatin1String("wait")) reason = Wait(a[0]);
  else if (step.name == QLatin1String("dump")) reason = Dump();
  else if (step.name == QLatin1String("screenshot")) reason = Screenshot(a[0]);
  else reason = QStringLiteral("unknown step \"%1\"").arg(step.name);
  // A failure reads like "script.txt:7: click: control 1001 is hidden"; success stays the empty
  // string.
  return reason.isEmpty() ? reason : QStringLiteral("%1: %2: %3").arg(step.origin, step.name, reason);
}

CWnd* StepRunner::ActivePage() const {
  CMySheet* sheet = m_dlg.Sheet();
  const int index = sheet->GetActiveIndex();
  const std::vector<int>& numbers = sheet->TabPageNumbers();
  // Gives nullptr when the sheet reports no active index within its page list.
  if (index < 0 || index >= static_cast<int>(numbers.size())) return nullptr;
  return sheet->PageByNumber(numbers[index]);
}

QString StepRunner::Find(const QString& idText, Target& target) const {
  // With "main:1001" only the dialog is searched for ID 1001. A plain "1001" tries the active page
  // first, so a page control hides a dialog control with the same ID.
  const bool mainOnly = idText.startsWith(QLatin1String("main:"));
  if (!ParseInt(mainOnly ? idText.mid(5) : idText, target.id)) return QStringLiteral("bad control ID \"%1\"").arg(idText);
  CWnd* page = mainOnly ? nullptr : ActivePage();
  for (CWnd* wnd : {page, static_cast<CWnd*>(&m_dlg)}) {
    if (wnd && wnd->GetDlgItem(target.id)) {
      target.wnd = wnd;
      target.widget = wnd->GetDlgItem(target.id);
      return {};
    }
  }
  return QStringLiteral("no control %1 in the active window").arg(idText);
}

QString StepRunner::FindUsable(const QString& idText, Target& target) const {
  if (QString reason = Find(idText, target); !reason.isEmpty()) return reason;
  // isVisibleTo the dialog treats a control on a hidden page as hidden, even when the control's
  // own flag is set.
  if (!target.widget->isVisibleTo(m_dlg.GetSafeHwnd())) return QStringLiteral("control %1 is hidden").arg(target.id);
  if (!target.widget->isEnabled()) return QStringLiteral("control %1 is disabled").arg(target.id);
  return {};
}

QString StepRunner::Click(const QString& idText) {
  Target target;
  if (QString reason = FindUsable(idText, target); !reason.isEmpty()) return reason;
  auto* button = qobject_cast<QAbstractButton*>(target.widget);
  if (!button) return QStringLiteral("control %1 is not a button").arg(target.id);
  // click() runs the button's click and toggle signals the same way a mouse click would.
  button->click();
  return {};
}

QString StepRunner::Open() {
  const QString reason = Click(QStringLiteral("main:%1").arg(IDC_BUTTON_OPEN));
  if (!reason.isEmpty()) return reason;
  // A TCP/IP connect completes later: the next step starts once its result is
  // known, as a user would wait for the status line before going on. The wait
  // sleeps in the event loop until the result comes.
  m_dlg.Tcp().WaitForConnectResult(kOpenResultWaitMs);
  return {};
}

QString StepRunner::Key(const QString& keyName) {
  int number = 0;
  // Only F2 through F9 are accepted, so "F10", "F1" and "f5" are rejected.
  if (!keyName.startsWith(QLatin1Char('F')) || !ParseInt(keyName.mid(1), number) || number < 2 || number > 9)
    return QStringLiteral("unknown key \"%1\" (F2..F9)").arg(keyName);
  CWnd* page = ActivePage();
  if (!page || !page->GetSafeHwnd()) return QStringLiteral("no active page");
  // The key goes to the focused control when the focus is inside the page, else to the page itself.
  QWidget* target = QApplication::focusWidget();
  if (!target || !page->GetSafeHwnd()->isAncestorOf(target)) target = page->GetSafeHwnd();
  // The Qt function-key values are consecutive, so for example F5 gives Key_F1 + 4.
  const auto key = static_cast<Qt::Key>(Qt::Key_F1 + number - 1);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
  return {};
}

QString StepRunner::Select(const QString& idText, const QString& indexText) {
  Target target;
  if (QString reason = FindUsable(idText, target); !reason.isEmpty()) return reason;
  auto* combo = qobject_cast<QComboBox*>(target.widget);
  if (!combo) return QStringLiteral("control %1 is not a combo box").arg(target.id);
  int index = 0;
  if (!ParseInt(indexText, index) || index < 0 || index >= combo->count())
    return QStringLiteral("no item %1 in combo %2").arg(indexText).arg(target.id);
  combo->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, which Qt reserves for user choices. The signal
  // is emitted here so that handlers of a user's selection run.
  emit combo->activated(index);
  return {};
}

QString StepRunner::Check(const QString& idText, bool check) {
  Target target;
  if (QString reason = FindUsable(idText, target); !reason.isEmpty()) return reason;
  auto* button = qobject_cast<QAbstractButton*>(target.widget);
  if (!button || !button->isCheckable()) return QStringLiteral("control %1 cannot be checked").arg(target.id);
  // A button counts as a radio when it is auto-exclusive or belongs to a button group.
  const bool radio = button->autoExclusive() || button->group();
  if (radio && !check) return QStringLiteral("a click cannot uncheck radio button %1").arg(target.id);
  // A radio button reports its click even when already checked; a check box only changes state.
  if (radio || button->isChecked() != check) button->click();
  return {};
}

QString StepRunner::Text(const QString& idText, const QString& text) {
  Target target;
  if (QString reason = FindUsable(idText, target); !reason.isEmpty()) return reason;
  if (auto* line = qobject_cast<QLineEdit*>(target.widget)) {
    if (line->isReadOnly()) return QStringLiteral("control %1 is read-only").arg(target.id);
    // An IP address control takes the text only through SetDotted. Every other line edit gets
    // setText.
    if (auto* ip = dynamic_cast<IpAddressCtrl*>(line); ip && !ip->SetDotted(text))
      return QStringLiteral("\"%1\" is not a dotted IPv4 address").arg(text);
    if (!dynamic_cast<IpAddressCtrl*>(line)) line->setText(text);
    return {};
  }
  if (auto* edit = dynamic_cast<MultiLineEdit*>(target.widget)) {
    if (edit->isReadOnly()) return QStringLiteral("control %1 is read-only").arg(target.id);
    edit->SetWindowText(text);
    return {};
  }
  if (auto* combo = qobject_cast<QComboBox*>(target.widget); combo && combo->isEditable()) {
    combo->setEditText(text);
    return {};
  }
  return QStringLiteral("control %1 takes no text").arg(target.id);
}

QString StepRunner::Page(const QString& numberText) {
  int number = 0;
  const std::vector<int>& numbers = m_dlg.Sheet()->TabPageNumbers();
  if (!ParseInt(numberText, number)) return QStringLiteral("bad page number \"%1\"").arg(numberText);
  // The argument is a page number, not a tab index. With the pages {3, 5, 8}, "page 5" activates
  // tab 1.
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] == number) {
      m_dlg.Sheet()->SetActivePage(static_cast<int>(i));
      return {};
    }
  return QStringLiteral("page %1 is not shown").arg(number);
}

QString StepRunner::Wait(const QString& msText) {
  int ms = 0;
  if (!ParseInt(msText, ms) || ms < 0) return QStringLiteral("bad time \"%1\"").arg(msText);
  QEventLoop loop;
  // The nested loop keeps processing events for ms milliseconds. A value of 0 returns on the
  // loop's first turn.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return {};
}

QString StepRunner::Dump() {
  std::printf("%s\n", DialogDump::Json(m_dlg).toUtf8().constData());
  // Flushing makes each dump line reach a reading pipe at once.
  std::fflush(stdout);
  return {};
}

QString StepRunner::Screenshot(const QString& file) {
  const QPixmap image = m_dlg.GetSafeHwnd()->grab();
  // The image is always written as PNG, whatever the file's extension.
  if (!image.save(file, "PNG")) return QStringLiteral("cannot write %1").arg(file);
  return {};
}
