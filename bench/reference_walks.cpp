// The straightforward table walks the suite compares its operations with: open the table,
// read every record with SELECT * and no WHERE, compare in memory, the way a record-set
// program does it. Each walk finds the same answer as the operation it stands beside (the
// counts are checked, a mismatch fails the benchmark), on the same data in the same run.
#include <benchmark/benchmark.h>

#include <QSet>
#include <QTemporaryDir>

#include "pricing/unpriced_goods.h"
#include "purchasing/confirm_purchase.h"
#include "purchasing/quick_search.h"
#include "reports/category_goods.h"
#include "reports/purchase_history.h"
#include "sales/checkout.h"
#include "sales/sale_line_text.h"
#include "shop_fixtures.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace {

const QString StockTable = QStringLiteral("库存表");
const QString CatalogueTable = QStringLiteral("商品基本信息");

// Every record of table, all its fields, in table order; fn returns false to stop.
void WalkTable(store::Database &db, const QString &table,
               const std::function<bool(const store::Row &)> &fn) {
  db.Each(QStringLiteral("SELECT * FROM ") + store::Quoted(table), {}, fn);
}

int Column(store::Database &db, const QString &table, const char *name) {
  const int column = int(db.Columns(table).indexOf(QString::fromUtf8(name)));
  if (column < 0) qFatal("no column %s in %s", name, qPrintable(table));
  return column;
}

// The stock records of a barcode, found by reading the whole stock table.
int WalkStockForBarcode(store::Database &db, const QString &barcode, int barcodeColumn) {
  int found = 0;
  WalkTable(db, StockTable, [&](const store::Row &record) {
    if (record[barcodeColumn] == barcode) ++found;
    return true;
  });
  return found;
}

void Mismatch(benchmark::State &state, qint64 walk, qint64 ours) {
  state.SkipWithError(QStringLiteral("the walk found %1, the operation %2")
                          .arg(walk)
                          .arg(ours)
                          .toStdString()
                          .c_str());
}

}  // namespace

// The next sale number from the year's sales counted record by record.
static void BM_NextSaleNumber_Walk(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = bench::OpenShopAt(scale);
  const QString table = store::YearTableName(scale.year, store::SalesSuffix);
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  for (auto _ : state) {
    qint64 count = 0;
    WalkTable(*db, table, [&](const store::Row &) {
      ++count;
      return true;
    });
    const QString number = store::SaleNumber(moment, count);
    if (number != store::NextSaleNumber(*db, moment)) return Mismatch(state, count, -1);
  }
}
BENCHMARK(BM_NextSaleNumber_Walk)->Unit(benchmark::kMillisecond);

// A scan whose stock record is found by reading the stock table; the grid work is ours.
static void ScanToGridWalk(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const QStringList barcodes = bench::SingleBarcodes(*db, 1200);
  const int barcodeColumn = Column(*db, StockTable, "条码");
  bench::SaleCounter counter(barcodes);
  int next = 200;
  for (auto _ : state) {
    const QString barcode = barcodes[next];
    next = next + 1 < barcodes.size() ? next + 1 : 200;
    state.PauseTiming();
    const QStringList members = sales::LookupMembers(sales::LookUpBarcode(*db, barcode, bench::NeverAsked));
    state.ResumeTiming();
    const int found = WalkStockForBarcode(*db, barcode, barcodeColumn);
    if (found != 1) return Mismatch(state, found, 1);
    counter.Show(members.value(0));
    state.PauseTiming();
    counter.RemoveScannedLine();
    state.ResumeTiming();
  }
}
static void BM_ScanToGrid_Walk(benchmark::State &state) { ScanToGridWalk(state, {}); }
static void BM_ScanToGrid_Walk_Supermarket(benchmark::State &state) {
  ScanToGridWalk(state, bench::SupermarketShop());
}
BENCHMARK(BM_ScanToGrid_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanToGrid_Walk_Supermarket)->Unit(benchmark::kMillisecond)->Repetitions(3);

// A 10-line sale whose stock records are each found by reading the stock table, then
// stored as ours stores it.
static void Checkout10LinesWalk(benchmark::State &state, const bench::ShopScale &scale) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt(scale, &copy);
  const QStringList barcodes = bench::SingleBarcodes(*db, 10);
  const int barcodeColumn = Column(*db, StockTable, "条码");
  const QList<sales::SoldLine> lines = bench::SoldLines(*db, barcodes);
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    for (const QString &barcode : barcodes) {
      const int found = WalkStockForBarcode(*db, barcode, barcodeColumn);
      if (found != 1) return Mismatch(state, found, 1);
    }
    const sales::Sale sale{QStringLiteral("2026060111%1").arg(++serial, 6, 10, QLatin1Char('0')),
                           "20", "100", moment, lines};
    const QString failed = sales::StoreSale(*db, sale);
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
  }
}
static void BM_Checkout10Lines_Walk(benchmark::State &state) { Checkout10LinesWalk(state, {}); }
static void BM_Checkout10Lines_Walk_Supermarket(benchmark::State &state) {
  Checkout10LinesWalk(state, bench::SupermarketShop());
}
BENCHMARK(BM_Checkout10Lines_Walk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Checkout10Lines_Walk_Supermarket)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// A 20-line purchase whose stock records are each found by reading the stock table, then
// checked and stored as ours does it.
static void BM_ConfirmPurchase20Lines_Walk(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt({}, &copy);
  const int barcodeColumn = Column(*db, StockTable, "条码");
  purchasing::PurchaseDocument document = bench::TwentyLinePurchase(*db);
  const QDateTime moment(QDate(bench::ShopScale().year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    for (const purchasing::PurchaseLine &line : document.lines) {
      const int found = WalkStockForBarcode(*db, line[purchasing::BarcodeColumn], barcodeColumn);
      if (found < 1) return Mismatch(state, found, 1);
    }
    document.autoNumber = QStringLiteral("walk%1").arg(++serial);
    document.manualNumber = QStringLiteral("W%1").arg(serial);
    QString message = purchasing::CheckPurchase(*db, document, moment);
    if (message.isEmpty()) message = purchasing::StorePurchase(*db, document, moment);
    if (!message.isEmpty()) state.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(BM_ConfirmPurchase20Lines_Walk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The quick search by reading the catalogue and comparing each name.
static void BM_QuickSearchKeystroke_Walk(benchmark::State &state) {
  const QStringList texts = {QStringLiteral("奶"), QStringLiteral("（新）"),
                             QStringLiteral("不存在的名字")};
  const QString text = texts.value(int(state.range(0)));
  auto db = bench::OpenShopAt({});
  const int nameColumn = Column(*db, CatalogueTable, "商品名称");
  const qsizetype ours = purchasing::QuickSearch(*db, text).hits.size();
  for (auto _ : state) {
    qsizetype hits = 0;
    WalkTable(*db, CatalogueTable, [&](const store::Row &record) {
      if (record[nameColumn].contains(text)) ++hits;
      return hits < purchasing::QuickSearchLimit;
    });
    if (hits != ours) return Mismatch(state, hits, ours);
  }
}
BENCHMARK(BM_QuickSearchKeystroke_Walk)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The category pick by reading every stock record (the shop of BM_ListCategoryGoods).
static void ListCategoryGoodsWalk(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const QString category = db->Scalar(QStringLiteral(
      "SELECT \"商品类别\" FROM \"库存表\" GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1"));
  const int categoryColumn = Column(*db, StockTable, "商品类别");
  const qsizetype ours = reports::CategoryGoods(*db, category, false).size();
  for (auto _ : state) {
    store::Rows kept;
    WalkTable(*db, StockTable, [&](const store::Row &record) {
      if (record[categoryColumn] == category) kept.append(record);
      return true;
    });
    if (kept.size() != ours) return Mismatch(state, kept.size(), ours);
  }
}
static void BM_ListCategoryGoods_Walk(benchmark::State &state) {
  ListCategoryGoodsWalk(state, bench::CategoryShop());
}
static void BM_ListCategoryGoods_Walk_Supermarket(benchmark::State &state) {
  ListCategoryGoodsWalk(state, bench::SupermarketCategoryShop());
}
BENCHMARK(BM_ListCategoryGoods_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCategoryGoods_Walk_Supermarket)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The purchase history by reading every purchase line of the year, and for each kept line
// the purchase headers until its supplier is found.
static void PurchaseHistoryWalk(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const QString details = store::YearTableName(scale.year, store::PurchaseLinesSuffix);
  const QString headers = store::YearTableName(scale.year, store::PurchasesSuffix);
  const QString barcode = db->Scalar(
      QStringLiteral("SELECT \"条码\" FROM %1 GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1")
          .arg(store::Quoted(details)));
  const int lineBarcode = Column(*db, details, "条码");
  const int lineNumber = Column(*db, details, "自动单号");
  const int headerNumber = Column(*db, headers, "自动单号");
  const int headerSupplier = Column(*db, headers, "供货商");
  const QList<QStringList> ours = reports::PurchaseHistory(*db, barcode, scale.year);
  for (auto _ : state) {
    QStringList numbers;
    WalkTable(*db, details, [&](const store::Row &line) {
      if (line[lineBarcode] == barcode) numbers.append(line[lineNumber]);
      return true;
    });
    QStringList suppliers;
    for (const QString &number : numbers) {
      QString supplier;
      WalkTable(*db, headers, [&](const store::Row &header) {
        if (header[headerNumber] != number) return true;
        supplier = header[headerSupplier];
        return false;
      });
      suppliers.append(supplier);
    }
    if (numbers.size() != ours.size()) return Mismatch(state, numbers.size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
      if (ours[i].value(1) != suppliers[i]) return Mismatch(state, i, -1);
    }
  }
}
static void BM_PurchaseHistory_Walk(benchmark::State &state) { PurchaseHistoryWalk(state, {}); }
static void BM_PurchaseHistory_Walk_Supermarket(benchmark::State &state) {
  PurchaseHistoryWalk(state, bench::SupermarketShop());
}
BENCHMARK(BM_PurchaseHistory_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseHistory_Walk_Supermarket)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// 自动寻找 with the stock table read whole into memory, every field of every record.
static void BM_FindUnpricedGoods_Walk(benchmark::State &state) {
  auto db = bench::OpenShopAt({});
  const QList<QStringList> catalogue =
      db->Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
  const int barcodeColumn = Column(*db, StockTable, "条码");
  const int nameColumn = Column(*db, StockTable, "商品名称");
  const int ours = pricing::FindUnpricedGoods(*db, catalogue);
  for (auto _ : state) {
    store::Rows stock;
    WalkTable(*db, StockTable, [&](const store::Row &record) {
      stock.append(record);
      return true;
    });
    QSet<QString> stocked;
    for (const store::Row &record : stock) {
      stocked.insert(record[barcodeColumn] + QChar(0x1F) + record[nameColumn]);
    }
    int found = -1;
    for (int i = 0; i < catalogue.size() && found < 0; ++i) {
      const QStringList &row = catalogue[i];
      if (!stocked.contains(row.value(pricing::BarcodeColumn) + QChar(0x1F) +
                            row.value(pricing::NameColumn))) {
        found = i;
      }
    }
    if (found != ours) return Mismatch(state, found, ours);
  }
}
BENCHMARK(BM_FindUnpricedGoods_Walk)->Unit(benchmark::kMillisecond);

// The month's purchase lines found by reading every purchase line of the year.
static void BM_MonthlyPurchaseLines_Walk(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = bench::OpenShopAt(scale);
  const QString table = store::YearTableName(scale.year, store::PurchaseLinesSuffix);
  const int numberColumn = Column(*db, table, "自动单号");
  const qint64 ours = bench::LinesOfMonth(*db, table, QStringLiteral("自动单号"), scale.year, 6);
  for (auto _ : state) {
    qint64 kept = 0;
    WalkTable(*db, table, [&](const store::Row &line) {
      const QString &number = line[numberColumn];
      if (number.left(4).toInt() == scale.year && store::ReadInteger(number.mid(4, 2)) == 6) ++kept;
      return true;
    });
    if (kept != ours) return Mismatch(state, kept, ours);
  }
}
BENCHMARK(BM_MonthlyPurchaseLines_Walk)->Unit(benchmark::kMillisecond);
