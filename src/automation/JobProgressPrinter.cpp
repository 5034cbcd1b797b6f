/*
 * Prints job progress lines for as long as the printer exists. It registers itself as a job
 * observer, and JobTurned writes at most one line per elapsed second, using m_nextMs as the
 * threshold.
 */
#include "automation/JobProgressPrinter.h"

#include <QStringList>

#include "platform/Job.h"

JobProgressPrinter::JobProgressPrinter(std::FILE* out) : m_out(out) { CJob::AddObserver(this); }

JobProgressPrinter::~JobProgressPrinter() { CJob::RemoveObserver(this); }

QString JobProgressPrinter::Line(const JobProgress& progress) {
  QStringList fields;
  fields << QStringLiteral("\"sends\": %1").arg(progress.sends) << QStringLiteral("\"bytes\": %1").arg(progress.bytes)
         << QStringLiteral("\"elapsed_ms\": %1").arg(progress.elapsedMs);
  if (progress.TotalKnown())
    fields << QStringLiteral("\"total_sends\": %1").arg(progress.totalSends)
           << QStringLiteral("\"total_bytes\": %1").arg(progress.totalBytes)
           << QStringLiteral("\"percent\": %1").arg(progress.Percent());
  if (progress.cancelled) fields << QStringLiteral("\"cancelled\": true");
  return QStringLiteral("{\"progress\": {%1}}").arg(fields.join(QStringLiteral(", ")));
}

void JobProgressPrinter::JobTurned(const JobProgress& progress) {
  if (progress.elapsedMs < m_nextMs) return;
  // Rounds up to the next whole second, so a turn at 3400 ms prints and moves the threshold to
  // 4000. Turns skipped in between print nothing.
  m_nextMs = (progress.elapsedMs / kPeriodMs + 1) * kPeriodMs;
  std::fprintf(m_out, "%s\n", Line(progress).toUtf8().constData());
  std::fflush(m_out);
}

// Resets the threshold for the next job, so that job again prints nothing before its first second.
void JobProgressPrinter::JobEnded(const JobProgress&, bool) { m_nextMs = kPeriodMs; }
