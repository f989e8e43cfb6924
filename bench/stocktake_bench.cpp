#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "shop_fixtures.h"
#include "stocktake/open_count.h"
#include "stocktake/post_count.h"

namespace {

// A shop of 10,000 stock records in 10 categories and little else.
bench::ShopScale TenThousandGoods() {
  bench::ShopScale scale = bench::CategoryShop();
  scale.catalogue = 10000;
  scale.stock = 10000;
  return scale;
}

const QDateTime Moment(QDate(2026, 6, 1), QTime(20, 0));

// A count of the whole shop with every goods counted, one in three off its book by a few.
QString CountEverything(store::Database &db) {
  const stocktake::Counter counter{QStringLiteral("店长"), QStringLiteral("1号收银台"), Moment};
  if (QString problem = stocktake::StartCount(db, {}, counter); !problem.isEmpty()) return problem;
  QList<QPair<QString, qint64>> counts;
  int k = 0;
  for (const stocktake::CountLine &line : stocktake::ReadCountSheet(db)) {
    counts.append({line.barcode, qMax<qint64>(0, line.bookAtStart + (k++ % 3 == 0 ? 2000 : 0))});
  }
  return stocktake::RecordCounts(db, counts, stocktake::CountMode::Set, counter);
}

}  // namespace

// "过账" of a count of 10,000 goods: every difference into 库存表 and the document with its
// 10,000 lines, in one transaction.
static void BM_PostTenThousandGoodsCount(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt(TenThousandGoods(), &copy);
  for (auto _ : state) {
    state.PauseTiming();
    const QString counted = CountEverything(*db);
    state.ResumeTiming();
    const QString posted = counted.isEmpty() ? stocktake::PostCount(*db, false, QStringLiteral("店长"), Moment) : counted;
    if (!posted.isEmpty()) state.SkipWithError(posted.toStdString().c_str());
  }
}
BENCHMARK(BM_PostTenThousandGoodsCount)->Unit(benchmark::kMillisecond)->Iterations(3);

// "开始盘点" of the whole shop of 10,000 goods: the book of each taken in one transaction.
static void BM_StartTenThousandGoodsCount(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt(TenThousandGoods(), &copy);
  const stocktake::Counter counter{QStringLiteral("店长"), QString(), Moment};
  for (auto _ : state) {
    const QString problem = stocktake::StartCount(*db, {}, counter);
    state.PauseTiming();
    if (problem.isEmpty()) stocktake::CancelCount(*db);
    state.ResumeTiming();
    if (!problem.isEmpty()) state.SkipWithError(problem.toStdString().c_str());
  }
}
BENCHMARK(BM_StartTenThousandGoodsCount)->Unit(benchmark::kMillisecond)->Iterations(3);
