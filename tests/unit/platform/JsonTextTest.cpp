/*
 * Checks the one-line JSON that JsonText writes. Single values are escaped for quote, backslash,
 * tab, CR, LF and other control characters, while DEL, slash and non-ASCII text are written as
 * they are. Members added with Add keep their insertion order at every depth, not the sorted order
 * a QJsonObject gives. Each value written is read back with QJsonDocument to confirm the text is
 * still valid JSON.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/JsonText.h"

namespace {

// The exact bytes users' scripts have always read: ": " after a key, ", "
// between items, backspace and form feed as \u0008 and \u000c.
TEST(JsonText, ValuesInTheLineShape) {
  struct Row {
    QJsonValue value;
    const char* text;
  };
  const Row rows[] = {
      {QString(), R"("")"},
      {QStringLiteral("x\"\\\t\b\f\x01\x1f\x7f/\r\n"), R"("x\"\\\t\u0008\u000c\u0001\u001f)"
                                                       "\x7f"
                                                       R"(/\r\n")"},
      {QString::fromUtf8("리셋 é 😀"), "\"리셋 é 😀\""},
      {QString(QChar(0)), R"("\u0000")"},
      {6, "6"},
      {-1, "-1"},
      {true, "true"},
      {false, "false"},
      {QJsonValue(), "null"},
      {QJsonArray(), "[]"},
      {QJsonObject{{"b", 1}, {"a", QJsonArray{}}}, R"({"a": [], "b": 1})"},  // a QJsonObject sorts its keys
      {QJsonArray{QJsonArray{6, "Set Font/Size"}, QJsonArray{8, "Etc"}}, R"([[6, "Set Font/Size"], [8, "Etc"]])"},
  };
  for (const Row& row : rows) {
    const QString text = JsonText::Value(row.value);
    EXPECT_EQ(text.toStdString(), row.text);
    // Whatever the shape, Qt's own reader gets the value back.
    const QJsonDocument back = QJsonDocument::fromJson("[" + text.toUtf8() + "]");
    EXPECT_EQ(back.array().first(), row.value) << row.text;
  }
}

TEST(JsonText, MembersKeepTheirOrderAtEveryDepth) {
  JsonText control;
  // Add returns the object itself, so calls chain and members keep the order of the calls.
  control.Add("kind", "edit").Add("text", "80").Add("visible", true).Add("enabled", false);
  JsonText windows;
  // A JsonText can be a member's value, and an empty one is written as {}.
  windows.Add("main", JsonText().Add("1165", control)).Add("6", JsonText());
  const QString line = JsonText().Add("status", "").Add("active", 6).Add("windows", windows).ToString();
  EXPECT_EQ(line.toStdString(),
            R"({"status": "", "active": 6, "windows": {"main": {"1165": {"kind": "edit", "text": "80", )"
            R"("visible": true, "enabled": false}}, "6": {}}})");
  EXPECT_EQ(JsonText().ToString(), "{}");
  EXPECT_EQ(JsonText().Add("messagebox", "You can only set the font size 12x24.").ToString(),
            R"({"messagebox": "You can only set the font size 12x24."})");
  // The hand-ordered line must still parse as JSON.
  EXPECT_FALSE(QJsonDocument::fromJson(line.toUtf8()).isNull());
}

}  // namespace
