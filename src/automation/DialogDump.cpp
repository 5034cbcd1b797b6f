/*
 * Builds the one-line JSON dump of the dialog. Control turns one widget into an object of fields,
 * and Controls gathers every control ID of one window into an object keyed by the decimal ID. Json
 * then wraps the main dialog's controls and those of each page window with the status text, the
 * active page number and the tab list. Texts, checks and combo selections are read through the
 * CWnd calls, while list lines and the colour are read from the Qt widget itself.
 */
#include "automation/DialogDump.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QJsonArray>
#include <QListWidget>
#include <QVariant>
#include <QWidget>

#include "app/MySheet.h"
#include "app/QD47_TESTDlg.h"
#include "platform/ControlFactory.h"
#include "platform/JsonText.h"

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox: return "group";
    case ControlKind::Static: return "static";
    case ControlKind::BlackFrame: return "frame";
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: return "button";
    case ControlKind::RadioButton: return "radio";
    case ControlKind::CheckBox: return "check";
    case ControlKind::ComboDropList:
    case ControlKind::ComboDropDown: return "combo";
    case ControlKind::Edit: return "edit";
    case ControlKind::ListBox: return "list";
    case ControlKind::IpAddress: return "ipaddress";
  }
  // Reached only for a value outside the listed kinds, which is then reported as a static.
  return "static";
}

JsonText Control(const CWnd& wnd, int id, const QWidget* widget) {
  const ControlKind kind = ControlFactory::KindOf(widget);
  JsonText fields;
  // A list box gets an empty text because its lines go out separately below. Visible is the
  // widget's own hidden state rather than isVisible(), which would also depend on its ancestors
  // being shown.
  fields.Add(QStringLiteral("kind"), QLatin1String(KindName(kind)))
      .Add(QStringLiteral("text"), kind == ControlKind::ListBox ? QString() : wnd.GetDlgItemText(id))
      .Add(QStringLiteral("visible"), !widget->isHidden())
      .Add(QStringLiteral("enabled"), !widget->testAttribute(Qt::WA_Disabled));
  if (kind == ControlKind::RadioButton || kind == ControlKind::CheckBox)
    fields.Add(QStringLiteral("checked"), wnd.IsDlgButtonChecked(id));
  if (qobject_cast<const QComboBox*>(widget)) fields.Add(QStringLiteral("selection"), wnd.ComboGetCurSel(id));
  if (auto* list = qobject_cast<const QListWidget*>(widget)) {
    QJsonArray lines;
    for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
    fields.Add(QStringLiteral("selection"), list->currentRow()).Add(QStringLiteral("lines"), lines);
  }
  // The colour field appears only for widgets that carry the qd47_color property. It is written as
  // a lower-case "#rrggbb" name.
  const QVariant colour = widget->property("qd47_color");
  if (colour.isValid()) fields.Add(QStringLiteral("color"), colour.value<QColor>().name().toLower());
  return fields;
}

JsonText Controls(const CWnd& wnd) {
  JsonText controls;
  for (int id : wnd.ControlIds()) controls.Add(QString::number(id), Control(wnd, id, wnd.GetDlgItem(id)));
  return controls;
}

}  // namespace

QString DialogDump::Controls(const CWnd& wnd) { return ::Controls(wnd).ToString(); }

QString DialogDump::Json(CQD47_TESTDlg& dlg) {
  CMySheet* sheet = dlg.Sheet();
  const std::vector<int>& numbers = sheet->TabPageNumbers();
  const int activeIndex = sheet->GetActiveIndex();
  // When the sheet has no valid active index, active is 0 rather than a page number.
  const int active = activeIndex >= 0 && activeIndex < static_cast<int>(numbers.size()) ? numbers[activeIndex] : 0;
  QJsonArray tabs;
  JsonText windows;
  windows.Add(QStringLiteral("main"), ::Controls(dlg));
  for (int number : numbers) {
    CPropertyPage* page = sheet->PageByNumber(number);
    tabs.append(QJsonArray{number, page->Caption()});
    // A page without a window still gets its [number, caption] pair in tabs, but it has no entry
    // under windows.
    if (page->GetSafeHwnd()) windows.Add(QString::number(number), ::Controls(*page));
  }
  return JsonText()
      .Add(QStringLiteral("status"), dlg.GetDlgItemText(1006))
      .Add(QStringLiteral("active"), active)
      .Add(QStringLiteral("tabs"), tabs)
      .Add(QStringLiteral("windows"), windows)
      .ToString();
}
