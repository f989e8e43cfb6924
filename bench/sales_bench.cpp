#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "sales/checkout.h"
#include "sales/look_up_barcode.h"
#include "sales/sale_line_text.h"
#include "shop_fixtures.h"

// A scan at the counter: the lookup, the new line on a grid of 200 lines and both totals.
static void BM_ScanToGrid(benchmark::State &state) {
  auto db = bench::OpenShopAt({});
  bench::TimeScansToGrid(state, *db);
}
BENCHMARK(BM_ScanToGrid)->Unit(benchmark::kMicrosecond);

// Storing a 10-line sale: header, details and stock changes in one durable transaction.
// Runs on a copy of the shop, so the cached data stays as generated.
static void BM_Checkout10Lines(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt({}, &copy);
  const QStringList barcodes = bench::SingleBarcodes(*db, 10);
  const QList<sales::SoldLine> lines = bench::SoldLines(*db, barcodes);
  const QDateTime moment(QDate(bench::ShopScale().year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    const sales::Sale sale{QStringLiteral("2026060110%1").arg(++serial, 6, 10, QLatin1Char('0')),
                           "20", "100", moment, lines};
    const QString failed = sales::StoreSale(*db, sale);
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
  }
}
BENCHMARK(BM_Checkout10Lines)->Unit(benchmark::kMillisecond);
