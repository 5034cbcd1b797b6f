#include "automation/DialogDump.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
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
  return "static";
}

QString Bool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString Control(const CWnd& wnd, int id, const QWidget* widget) {
  const ControlKind kind = ControlFactory::KindOf(widget);
  QStringList fields;
  fields << QStringLiteral("\"kind\": \"%1\"").arg(QLatin1String(KindName(kind)));
  fields << QStringLiteral("\"text\": ") + JsonQuote(kind == ControlKind::ListBox ? QString() : wnd.GetDlgItemText(id));
  fields << QStringLiteral("\"visible\": ") + Bool(!widget->isHidden());
  fields << QStringLiteral("\"enabled\": ") + Bool(!widget->testAttribute(Qt::WA_Disabled));
  if (kind == ControlKind::RadioButton || kind == ControlKind::CheckBox)
    fields << QStringLiteral("\"checked\": ") + Bool(wnd.IsDlgButtonChecked(id));
  if (qobject_cast<const QComboBox*>(widget))
    fields << QStringLiteral("\"selection\": %1").arg(wnd.ComboGetCurSel(id));
  if (auto* list = qobject_cast<const QListWidget*>(widget)) {
    fields << QStringLiteral("\"selection\": %1").arg(list->currentRow());
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << JsonQuote(list->item(i)->text());
    fields << QStringLiteral("\"lines\": [") + lines.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  const QVariant colour = widget->property("qd47_color");
  if (colour.isValid()) fields << QStringLiteral("\"color\": \"%1\"").arg(colour.value<QColor>().name().toLower());
  return QLatin1Char('{') + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

QString DialogDump::Controls(const CWnd& wnd) {
  QStringList entries;
  for (int id : wnd.ControlIds())
    entries << QStringLiteral("\"%1\": ").arg(id) + Control(wnd, id, wnd.GetDlgItem(id));
  return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString DialogDump::Json(CQD47_TESTDlg& dlg) {
  CMySheet* sheet = dlg.Sheet();
  const std::vector<int>& numbers = sheet->TabPageNumbers();
  const int activeIndex = sheet->GetActiveIndex();
  const int active = activeIndex >= 0 && activeIndex < static_cast<int>(numbers.size()) ? numbers[activeIndex] : 0;
  QStringList tabs;
  QStringList windows{QStringLiteral("\"main\": ") + Controls(dlg)};
  for (int number : numbers) {
    CPropertyPage* page = sheet->PageByNumber(number);
    tabs << QStringLiteral("[%1, %2]").arg(number).arg(JsonQuote(page->Caption()));
    if (page->GetSafeHwnd()) windows << QStringLiteral("\"%1\": ").arg(number) + Controls(*page);
  }
  return QStringLiteral("{\"status\": %1, \"active\": %2, \"tabs\": [%3], \"windows\": {%4}}")
      .arg(JsonQuote(dlg.GetDlgItemText(1006)))
      .arg(active)
      .arg(tabs.join(QStringLiteral(", ")), windows.join(QStringLiteral(", ")));
}
