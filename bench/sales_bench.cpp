#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sales/checkout.h"
#include "sales/look_up_barcode.h"
#include "sales/sale_grid_view.h"
#include "sales/sale_line_text.h"
#include "shop_data.h"
#include "store/database.h"
#include "ui/sales_page.h"

namespace {

// Barcodes held by exactly one priced stock record: one scan, one line.
QStringList SingleBarcodes(store::Database &db, int count) {
  QStringList barcodes;
  for (const store::Row &row :
       db.Query("SELECT \"条码\" FROM \"库存表\" WHERE \"售价\" <> '' GROUP BY \"条码\" "
                "HAVING count(*) = 1 LIMIT ?1",
                {count})) {
    barcodes.append(row[0]);
  }
  return barcodes;
}

std::unique_ptr<store::Database> OpenShop(const QString &directory) {
  QString error;
  return store::Database::Open(QDir(directory).filePath("data1.mdb"), &error, false);
}

const sales::PriceAsker NeverAsked = [](const sales::StockRecord &) {
  return std::optional<QString>(QStringLiteral("1"));
};

}  // namespace

// A scan at the counter: the lookup, the new line on a grid of 200 lines and both totals.
static void BM_ScanToGrid(benchmark::State &state) {
  auto db = OpenShop(bench::ShopRunDirectory());
  const QStringList barcodes = SingleBarcodes(*db, 1200);
  QWidget page;
  ui::SalesPage p;
  ui::BuildSalesPage(&page, p);
  sales::SaleGridView grid(p);
  grid.SetUpSaleGrid();
  for (int i = 0; i < 200; ++i) {
    grid.AddSaleLine(sales::SaleLineText({barcodes[i], "已在单上", "个", "", "2.5"}));
  }
  int next = 200;
  for (auto _ : state) {
    const QString barcode = barcodes[next];
    next = next + 1 < barcodes.size() ? next + 1 : 200;
    const QStringList members = sales::LookupMembers(sales::LookUpBarcode(*db, barcode, NeverAsked));
    grid.AddSaleLine(members.value(0));
    grid.RefreshSaleTotals();
    state.PauseTiming();
    p.高级表格1->removeRow(1);
    p.高级表格1->removeRow(1);
    p.高级表格1->removeRow(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScanToGrid)->Unit(benchmark::kMicrosecond);

// Storing a 10-line sale: header, details and stock changes in one durable transaction.
// Runs on a copy of the shop, so the cached data stays as generated.
static void BM_Checkout10Lines(benchmark::State &state) {
  const QString source = QDir(bench::ShopRunDirectory()).filePath("data1.mdb");
  QTemporaryDir copy;
  const QString path = copy.filePath("data1.mdb");
  QFile::copy(source, path);
  QString error;
  auto db = store::Database::Open(path, &error, false);
  const QStringList barcodes = SingleBarcodes(*db, 10);
  QList<sales::SoldLine> lines;
  for (const QString &barcode : barcodes) {
    const store::Row name =
        db->Query("SELECT \"商品名称\", \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1", {barcode})
            .value(0);
    lines.append({barcode, name.value(0), "", "", name.value(1), "2", "10"});
  }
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
