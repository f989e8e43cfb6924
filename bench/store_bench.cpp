#include <benchmark/benchmark.h>

#include <QDir>

#include "shop_data.h"
#include "store/database.h"
#include "store/document_numbers.h"

// The next sale number counts the year's sales; it runs at start-up and after each sale.
static void BM_NextSaleNumber(benchmark::State &state) {
  const bench::ShopScale scale;
  const QString directory = bench::ShopRunDirectory(scale);
  QString error;
  auto db = store::Database::Open(QDir(directory).filePath("data1.mdb"), &error);
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  for (auto _ : state) benchmark::DoNotOptimize(store::NextSaleNumber(*db, moment));
}
BENCHMARK(BM_NextSaleNumber)->Unit(benchmark::kMillisecond);
