#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "sales/checkout.h"
#include "sales/look_up_barcode.h"
#include "sales/sale_line_text.h"
#include "shop_fixtures.h"

namespace {

// A scan at the counter: the lookup, the new line on a grid of 200 lines and both totals.
void ScanToGrid(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  bench::TimeScansToGrid(state, *db);
}

// Storing a 10-line sale: header, details and stock changes in one durable transaction.
// Runs on a copy of the shop, so the cached data stays as generated.
void Checkout10Lines(benchmark::State &state, const bench::ShopScale &scale) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt(scale, &copy);
  const QStringList barcodes = bench::SingleBarcodes(*db, 10);
  const QList<sales::SoldLine> lines = bench::SoldLines(*db, barcodes);
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    const sales::Sale sale{QStringLiteral("2026060110%1").arg(++serial, 6, 10, QLatin1Char('0')),
                           "20", "100", moment, lines};
    const QString failed = sales::StoreSale(*db, sale);
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
  }
}

void BM_ScanToGrid(benchmark::State &state) { ScanToGrid(state, {}); }
void BM_ScanToGrid_Supermarket(benchmark::State &state) {
  ScanToGrid(state, bench::SupermarketShop());
}
void BM_Checkout10Lines(benchmark::State &state) { Checkout10Lines(state, {}); }
void BM_Checkout10Lines_Supermarket(benchmark::State &state) {
  Checkout10Lines(state, bench::SupermarketShop());
}

}  // namespace

BENCHMARK(BM_ScanToGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanToGrid_Supermarket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Checkout10Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Checkout10Lines_Supermarket)->Unit(benchmark::kMillisecond);
