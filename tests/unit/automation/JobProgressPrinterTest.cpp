// --progress on the virtual clock: one JSON line per second of a job, with
// the totals and percentage when the job's total is known, none for a job
// shorter than a second.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "VirtualClockScope.h"
#include "automation/JobProgressPrinter.h"
#include "platform/Job.h"

namespace {

QStringList Lines(std::FILE* file) {
  std::rewind(file);
  QByteArray text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
  return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QJsonObject Progress(const QString& line) {
  return QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("progress")).toObject();
}

TEST(JobProgressPrinter, OneLineASecondWithTheTotalsWhenKnown) {
  VirtualClockScope scope;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    JobProgressPrinter printer(out);
    {
      CJob::Scope job(nullptr);
      CJob::Announce(4, 10);
      CJob::StartSend(3);
      CJob::Pause(1500);
      CJob::StartSend(3);
      CJob::Pause(1000);
      CJob::Cancel();
    }
    {
      CJob::Scope unknownTotal(nullptr);
      CJob::StartSend(7);
      CJob::Pause(1000 + CJob::kSliceMs);
    }
    {
      CJob::Scope shortJob(nullptr);
      CJob::Pause(CJob::kSliceMs * 99);
    }
  }
  const QStringList lines = Lines(out);
  std::fclose(out);
  ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0],
            R"({"progress": {"sends": 1, "bytes": 3, "elapsed_ms": 1000, "total_sends": 4, "total_bytes": 10, )"
            R"("percent": 25}})");
  EXPECT_EQ(Progress(lines[1]).value("elapsed_ms").toInt(), 2000);
  EXPECT_EQ(Progress(lines[1]).value("sends").toInt(), 2);
  EXPECT_EQ(Progress(lines[1]).value("percent").toInt(), 50);
  // The second job starts its seconds afresh, and has no total to give.
  EXPECT_EQ(lines[2], R"({"progress": {"sends": 1, "bytes": 7, "elapsed_ms": 1000}})");
}

}  // namespace
