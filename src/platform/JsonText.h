#pragma once
// The JSON lines the program prints (message boxes in headless runs, the
// dialog dump) in the one shape users' scripts read byte for byte: ": " after
// a key, ", " between members and between array items, members in the order
// they were added. Qt's own writer sorts an object's keys and prints no
// blanks, so it cannot write this shape; the values are QJsonValues all the
// same, and numbers, booleans and null are spelt by Qt's writer.
#include <QJsonValue>
#include <QString>
#include <QStringList>

// One JSON object, built member by member.
class JsonText {
 public:
  // Adds a member whose value is a string, number, boolean, null or array.
  JsonText& Add(const QString& key, const QJsonValue& value);
  // Adds a member whose value is an object written in this same shape.
  JsonText& Add(const QString& key, const JsonText& object);
  // {"key": value, ...}; {} with no members.
  QString ToString() const;

  // One value in this shape. A string escapes only '"', '\', and control
  // characters (\n, \r and \t by name, the others as \u00xx), so UTF-8 text
  // stays readable.
  static QString Value(const QJsonValue& value);

 private:
  QStringList m_members;  // each already written as "key": value
};
