#pragma once
// The one place where an errno value becomes the text the printer reports.

#include <cstring>
#include <string>

namespace vp {

// "<what>: <system text>", e.g. "127.0.0.1:1470: Address already in use". Pass errno as read
// right after the failing call.
inline std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace vp
