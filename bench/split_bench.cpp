/*
 * Times the split page's catalogue filters and its save, all on the generated shop's data1.mdb.
 * The three filters share one copy of the catalogue held in memory, so their figures leave out the
 * SQL, while the save opens a database of its own and passes it on in each iteration.
 */
#include <benchmark/benchmark.h>

#include <QDir>

#include "shop_data.h"
#include "split/goods_split.h"
#include "split/split_filters.h"
#include "store/database.h"

namespace {

std::unique_ptr<store::Database> OpenShop() {
  QString error;
  return store::Database::Open(QDir(bench::ShopRunDirectory()).filePath("data1.mdb"), &error);
}

// The rows the split page lists: the whole catalogue.
const split::CatalogueRows &CatalogueRows() {
  // Read once, at the first call, and kept for the rest of the run. Each filter benchmark fetches
  // the rows before its loop, so the query is not timed.
  static const split::CatalogueRows rows = [] {
    auto db = OpenShop();
    return db->Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
  }();
  return rows;
}

}  // namespace

// Ticking 不显示已经配对的项目 over the whole catalogue.
static void BM_SplitPairFilter(benchmark::State &state) {
  const split::CatalogueRows &rows = CatalogueRows();
  for (auto _ : state) benchmark::DoNotOptimize(split::DropPairs(rows));
}
BENCHMARK(BM_SplitPairFilter)->Unit(benchmark::kMillisecond);

static void BM_SplitParentFilter(benchmark::State &state) {
  const split::CatalogueRows &rows = CatalogueRows();
  for (auto _ : state) benchmark::DoNotOptimize(split::KeepParentCandidates(rows));
}
BENCHMARK(BM_SplitParentFilter)->Unit(benchmark::kMillisecond);

static void BM_SplitCategoryFilter(benchmark::State &state) {
  const split::CatalogueRows &rows = CatalogueRows();
  // The filter text comes from the data: the first character of the first row's category, or an
  // empty text when there are no rows.
  const QString text = rows.value(0).value(split::CategoryColumn).left(1);
  for (auto _ : state) benchmark::DoNotOptimize(split::KeepCategory(rows, text));
}
BENCHMARK(BM_SplitCategoryFilter)->Unit(benchmark::kMillisecond);

// "确  定" on a recorded pair: the checks and the write, with the pair's own values so the
// shared shop data stay as generated.
static void BM_SplitConfirm(benchmark::State &state) {
  // The pair, both texts and the quantity are looked up before the loop, so an iteration times
  // SaveSplit and its error check alone.
  auto db = OpenShop();
  const store::Rows parent = db->Query(QStringLiteral(
      "SELECT * FROM \"商品基本信息\" WHERE \"条码\" <> '' AND \"条码\" <> '自条码' "
      "ORDER BY rowid LIMIT 1"));
  const QStringList p = parent.value(0);
  const store::Rows child = db->Query(
      QStringLiteral("SELECT * FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1"),
      {p.value(split::ChildBarcodeColumn)});
  const QString parentText = split::GoodsText(p);
  const QString childText = split::GoodsText(child.value(0));
  const QString quantity = p.value(split::SplitQuantityColumn);
  for (auto _ : state) {
    const QString error = split::SaveSplit(*db, split::NewBarcodeSplit, parentText, childText, quantity);
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
}
BENCHMARK(BM_SplitConfirm)->Unit(benchmark::kMillisecond);
