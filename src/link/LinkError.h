#pragma once
#include <QString>

// The one place that turns an operating-system error of a link into the text
// the user sees beside the status line (its tooltip): the system's own words
// plus a hint for the causes users can fix themselves.
class LinkError {
 public:
  // err is an errno value; device is the path that failed (for the hint).
  static QString Describe(int err, const QString& device);
};
