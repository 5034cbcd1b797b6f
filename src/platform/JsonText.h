#pragma once
#include <QString>

// A QString as a JSON string literal (quotes included), UTF-8 friendly:
// only quotes, backslashes and control characters are escaped.
QString JsonQuote(const QString& text);
