#include "platform/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString Quote(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : text) {
    switch (c.unicode()) {
      case '"': out += QLatin1String("\\\""); break;
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default:
        // Qt's writer would spell backspace and form feed \b and \f; scripts have always seen \u0008 and \u000c.
        if (c.unicode() < 0x20)
          out += QString::asprintf("\\u%04x", c.unicode());
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

QString Member(const QString& key, const QString& valueText) { return Quote(key) + QLatin1String(": ") + valueText; }

QString Joined(QChar open, const QStringList& items, QChar close) {
  return open + items.join(QLatin1String(", ")) + close;
}

}  // namespace

JsonText& JsonText::Add(const QString& key, const QJsonValue& value) {
  m_members << Member(key, Value(value));
  return *this;
}

JsonText& JsonText::Add(const QString& key, const JsonText& object) {
  m_members << Member(key, object.ToString());
  return *this;
}

QString JsonText::ToString() const { return Joined(QLatin1Char('{'), m_members, QLatin1Char('}')); }

QString JsonText::Value(const QJsonValue& value) {
  QStringList items;
  switch (value.type()) {
    case QJsonValue::String: return Quote(value.toString());
    case QJsonValue::Array:
      for (const QJsonValue& item : value.toArray()) items << Value(item);
      return Joined(QLatin1Char('['), items, QLatin1Char(']'));
    case QJsonValue::Object: {
      // A QJsonObject keeps its keys sorted; use JsonText itself where the order matters.
      const QJsonObject object = value.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) items << Member(it.key(), Value(it.value()));
      return Joined(QLatin1Char('{'), items, QLatin1Char('}'));
    }
    default: {
      // Numbers, booleans and null as Qt writes them, taken out of a one-item array.
      const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
      return QString::fromUtf8(text.mid(1, text.size() - 2));
    }
  }
}
