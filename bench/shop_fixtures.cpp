/*
 * Prepares data and widgets for the benchmarks: it opens generated shops, picks goods from them,
 * builds documents and drives a sale page filled with 200 lines. TimeScansToGrid joins these,
 * looking up one barcode after another and adding each result to the grid, with the clean-up
 * outside the clock. OpenShopAt has to come first, as it makes the data and summaries that the
 * queries here read.
 */
#include "shop_fixtures.h"

#include "summary_prep.h"

#include <QDir>
#include <QFile>

#include "sales/sale_line_text.h"
#include "store/value_text.h"

namespace bench {

std::unique_ptr<store::Database> OpenShopAt(const ShopScale &scale, QTemporaryDir *copyDir) {
  // The generator writes documents straight into their tables; their summaries are made
  // once, before any clock runs, as the program would at its first start.
  EnsureSummaries(ShopRunDirectory(scale));
  QString path = QDir(ShopRunDirectory(scale)).filePath(QStringLiteral("data1.mdb"));
  if (copyDir) {
    // With copyDir a benchmark writes to a copy, and the cached shop stays as it was for the next
    // run. The temporary directory must outlive the returned database.
    const QString target = copyDir->filePath(QStringLiteral("data1.mdb"));
    QFile::copy(path, target);
    path = target;
  }
  QString error;
  auto db = store::Database::Open(path, &error, false);
  if (!db) qFatal("bench shop: %s", qPrintable(error));
  return db;
}

ShopScale CategoryShop() {
  ShopScale scale;
  // The catalogue keeps its default 100,000 goods, so ten categories hold about 10,000 each, while
  // the few documents keep generation short.
  scale.categories = 10;
  scale.sales = 100;
  scale.saleLines = 300;
  scale.purchases = 100;
  scale.purchaseLines = 1000;
  scale.adjustments = 10;
  scale.memos = 10;
  return scale;
}

ShopScale SupermarketCategoryShop() {
  ShopScale scale = CategoryShop();
  scale.catalogue = 200000;
  scale.stock = 200000;
  return scale;
}

QStringList SingleBarcodes(store::Database &db, int count) {
  QStringList barcodes;
  // Some goods share a barcode; the grouping leaves those out, so that each barcode returned
  // belongs to one stock record.
  for (const store::Row &row :
       db.Query("SELECT \"条码\" FROM \"库存表\" WHERE \"售价\" <> '' GROUP BY \"条码\" "
                "HAVING count(*) = 1 LIMIT ?1",
                {count})) {
    barcodes.append(row[0]);
  }
  return barcodes;
}

const sales::PriceAsker NeverAsked = [](const sales::StockRecord &) {
  return std::optional<QString>(QStringLiteral("1"));
};

SaleCounter::SaleCounter(const QStringList &barcodes) {
  ui::BuildSalesPage(&page, p);
  grid = std::make_unique<sales::SaleGridView>(p);
  grid->SetUpSaleGrid();
  for (int i = 0; i < 200; ++i) {
    grid->AddSaleLine(sales::SaleLineText({barcodes[i], "已在单上", "个", "", "2.5"}));
  }
}

void SaleCounter::Show(const QString &line) {
  grid->AddSaleLine(line);
  grid->RefreshSaleTotals();
}

void SaleCounter::RemoveScannedLine() {
  // Each removal moves the next row up to index 1, so the three calls take away rows 1, 2 and 3.
  p.saleGrid->removeRow(1);
  p.saleGrid->removeRow(1);
  p.saleGrid->removeRow(1);
}

QList<sales::SoldLine> SoldLines(store::Database &db, const QStringList &barcodes) {
  QList<sales::SoldLine> lines;
  for (const QString &barcode : barcodes) {
    const store::Row name =
        db.Query("SELECT \"商品名称\", \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1", {barcode})
            .value(0);
    lines.append({barcode, name.value(0), "", "", name.value(1), "2", "10"});
  }
  return lines;
}

qint64 LinesOfMonth(store::Database &db, const QString &table, const QString &numberColumn,
                    int year, int month) {
  const QString first = QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
  // The bounds are compared as text. March 2026 runs from 202603 up to but not including 202604,
  // and December ends at 202613, which sorts after any number starting with 202612.
  const QString after = QStringLiteral("%1%2").arg(year).arg(month + 1, 2, 10, QLatin1Char('0'));
  return db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 >= ?1 AND %2 < ?2")
                       .arg(store::Quoted(table), store::Quoted(numberColumn)),
                   {first, after})
      .toLongLong();
}

purchasing::PurchaseDocument TwentyLinePurchase(store::Database &db) {
  // Takes rows 7, 5006, 10005 and so on, spread over the table; twenty of them need rowids up to
  // 94988.
  const store::Rows goods = db.Query(QStringLiteral(
      "SELECT \"条码\",\"商品名称\",\"进价\",\"售价\" FROM \"库存表\" WHERE rowid % 4999 = 7 LIMIT 20"));
  purchasing::PurchaseDocument document;
  document.supplier = QStringLiteral("鲜丰食品");
  for (const store::Row &g : goods) {
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = g.value(0);
    line[purchasing::NameColumn] = g.value(1);
    line[purchasing::PriceColumn] = g.value(2);
    line[purchasing::RetailColumn] = g.value(3);
    line[purchasing::QuantityColumn] = QStringLiteral("12");
    line[purchasing::LineTotalColumn] =
        store::NumberText(store::RoundTo(store::ReadAmount(g.value(2)) * 12.0, 2));
    document.lines.append(line);
  }
  return document;
}

void TimeScansToGrid(benchmark::State &state, store::Database &db) {
  const QStringList barcodes = SingleBarcodes(db, 1200);
  SaleCounter counter(barcodes);
  int next = 200;
  for (auto _ : state) {
    const QString barcode = barcodes[next];
    // Wraps to 200 because the first 200 barcodes are already on the sale; with 1,200 barcodes the
    // other 1,000 are scanned in turn.
    next = next + 1 < barcodes.size() ? next + 1 : 200;
    const QStringList members =
        sales::LookupMembers(sales::LookUpBarcode(db, barcode, NeverAsked));
    counter.Show(members.value(0));
    // Removing the line with the clock stopped brings the grid back to its 200 lines for the next
    // pass without timing the removal.
    state.PauseTiming();
    counter.RemoveScannedLine();
    state.ResumeTiming();
  }
}

}  // namespace bench
