#include <benchmark/benchmark.h>

#include <QDir>

#include "pricing/unpriced_goods.h"
#include "reports/category_goods.h"
#include "reports/purchase_history.h"
#include "shop_fixtures.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"

namespace {

std::unique_ptr<store::Database> OpenShop(const bench::ShopScale &scale) {
  QString error;
  return store::Database::Open(QDir(bench::ShopRunDirectory(scale)).filePath("data1.mdb"), &error);
}

}  // namespace

// "自动寻找" over the whole catalogue list against the whole stock table (worst case: every
// goods is stocked, so the search runs to the end).
static void BM_FindUnpricedGoods(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = OpenShop(scale);
  const QList<QStringList> catalogue =
      db->Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
  state.counters["catalogue"] = catalogue.size();
  state.counters["stock"] = double(db->RecordCount(QStringLiteral("库存表")));
  for (auto _ : state) benchmark::DoNotOptimize(pricing::FindUnpricedGoods(*db, catalogue));
}
BENCHMARK(BM_FindUnpricedGoods)->Unit(benchmark::kMillisecond);

// A category pick of the inventory view on the largest category of scale's stock.
static void ListCategoryGoods(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const store::Rows largest = db->Query(QStringLiteral(
      "SELECT \"商品类别\", COUNT(*) FROM \"库存表\" GROUP BY 1 ORDER BY 2 DESC LIMIT 1"));
  const QString category = largest.value(0).value(0);
  state.counters["records"] = largest.value(0).value(1).toDouble();
  for (auto _ : state) benchmark::DoNotOptimize(reports::CategoryGoods(*db, category, false));
}
// About 10,000 stock records of 100,000, and 20,000 of the supermarket's 200,000.
static void BM_ListCategoryGoods(benchmark::State &state) {
  ListCategoryGoods(state, bench::CategoryShop());
}
static void BM_ListCategoryGoods_Supermarket(benchmark::State &state) {
  ListCategoryGoods(state, bench::SupermarketCategoryShop());
}
BENCHMARK(BM_ListCategoryGoods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCategoryGoods_Supermarket)->Unit(benchmark::kMillisecond);

// The purchase history of the most purchased article of the year.
static void PurchaseHistory(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = OpenShop(scale);
  const QString details = store::YearTableName(scale.year, store::PurchaseLinesSuffix);
  const store::Rows busiest = db->Query(
      QStringLiteral("SELECT \"条码\", COUNT(*) FROM %1 GROUP BY 1 ORDER BY 2 DESC LIMIT 1")
          .arg(store::Quoted(details)));
  const QString barcode = busiest.value(0).value(0);
  state.counters["lines"] = busiest.value(0).value(1).toDouble();
  for (auto _ : state)
    benchmark::DoNotOptimize(reports::PurchaseHistory(*db, barcode, scale.year));
}
static void BM_PurchaseHistory(benchmark::State &state) { PurchaseHistory(state, {}); }
static void BM_PurchaseHistory_Supermarket(benchmark::State &state) {
  PurchaseHistory(state, bench::SupermarketShop());
}
BENCHMARK(BM_PurchaseHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseHistory_Supermarket)->Unit(benchmark::kMillisecond);
