/*
 * Brings a generated shop's summaries up to date, from an open database or a run directory, and
 * ends the process on failure so that no benchmark runs without them.
 */
#include "summary_prep.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "summaries/summary_rebuild.h"

namespace bench {

// Progress goes to stderr, which keeps it out of the tables on stdout.
void EnsureSummaries(store::Database &db) {
  if (!summaries::SummariesNeedRebuild(db)) return;
  std::fprintf(stderr, "making the summaries of the bench shop ...\n");
  QElapsedTimer timer;
  timer.start();
  const QString error = summaries::RebuildSummaries(db, {});
  if (!error.isEmpty()) qFatal("bench shop summaries: %s", qPrintable(error));
  std::fprintf(stderr, "summaries made in %.1f s\n", double(timer.elapsed()) / 1000.0);
}

void EnsureSummaries(const QString &runDirectory) {
  QString error;
  auto db = store::Database::Open(QDir(runDirectory).filePath(QStringLiteral("data1.mdb")), &error, false);
  if (!db) qFatal("bench shop: %s", qPrintable(error));
  EnsureSummaries(*db);
}

}  // namespace bench
