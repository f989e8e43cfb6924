#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shop_data.h"
#include "store/database.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_tables.h"

// Making the summaries afresh, as a shop that comes without them (an upgrade, a file written
// elsewhere) does once before its window appears: on a copy of the bench shop whose
// summaries are taken away first.
static void BM_SummaryRebuild(benchmark::State &state) {
  const bench::ShopScale scale;
  const QString source = QDir(bench::ShopRunDirectory(scale)).filePath("data1.mdb");
  QTemporaryDir directory;
  const QString copy = directory.filePath("data1.mdb");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) {
      state.SkipWithError("cannot copy the bench shop");
      return;
    }
    QString error;
    auto db = store::Database::Open(copy, &error, false);
    if (!db) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    db->Exec("DELETE FROM " + store::Quoted(summaries::SummaryState().name));
    state.ResumeTiming();
    error = summaries::RebuildSummaries(*db, {});
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
}
BENCHMARK(BM_SummaryRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);
