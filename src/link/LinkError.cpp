/*
 * Builds the user-facing text for a link's errno value: the system's message plus a hint for
 * access, busy, missing and rejected-settings errors.
 */
#include "link/LinkError.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {
// Returns empty when stat fails, and the numeric gid when the group has no name entry.
QString OwningGroup(const QString& device) {
  struct stat st {};
  if (::stat(device.toLocal8Bit().constData(), &st) != 0) return {};
  const group* g = ::getgrgid(st.st_gid);
  return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
}
}  // namespace

QString LinkError::Describe(int err, const QString& device) {
  QString text = QStringLiteral("%1: %2").arg(device, QString::fromLocal8Bit(std::strerror(err)));
  switch (err) {
    case EACCES:
    case EPERM: {
      const QString group = OwningGroup(device);
      // With no known owning group, only the generic access hint is given.
      text += group.isEmpty() ? QStringLiteral(" (your user needs read and write access to the device)")
                              : QStringLiteral(
                                    " (add your user to the group \"%1\" that owns the device, "
                                    "then log in again)")
                                    .arg(group);
      break;
    }
    // An EBUSY error on "/dev/ttyS0" gives "/dev/ttyS0: " followed by the system's text and this
    // hint.
    case EBUSY: text += QStringLiteral(" (another program has the port open)"); break;
    case ENOENT: text += QStringLiteral(" (no such device: is it plugged in?)"); break;
    case EINVAL: text += QStringLiteral(" (the port rejected these settings)"); break;
    default: break;
  }
  return text;
}
