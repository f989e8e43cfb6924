#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "purchasing/confirm_purchase.h"
#include "sales/checkout.h"
#include "sales/look_up_barcode.h"
#include "sales/sale_grid_view.h"
#include "shop_data.h"
#include "store/database.h"
#include "ui/sales_page.h"

// Set-ups shared by an operation's benchmark and its table-walk reference, so both run on
// the same data the same way.
namespace bench {

// The shop of scale opened in place (read-only use), or a copy of it in copyDir for
// benchmarks that write.
std::unique_ptr<store::Database> OpenShopAt(const ShopScale &scale,
                                            QTemporaryDir *copyDir = nullptr);

// The shop of the category listing: the full stock in 10 categories, little else.
ShopScale CategoryShop();
// The supermarket's stock (200,000 records) in 10 categories, little else.
ShopScale SupermarketCategoryShop();

// Barcodes held by exactly one priced stock record: one scan, one line.
QStringList SingleBarcodes(store::Database &db, int count);

// A price prompt that never comes up for priced goods.
extern const sales::PriceAsker NeverAsked;

// The counter's sale grid holding 200 lines, ready for the next scan.
struct SaleCounter {
  QWidget page;
  ui::SalesPage p;
  std::unique_ptr<sales::SaleGridView> grid;
  explicit SaleCounter(const QStringList &barcodes);
  // The scanned line added and both totals shown, as the counter does after a lookup.
  void Show(const QString &line);
  // Takes the scanned line off again, so every scan meets 200 lines.
  void RemoveScannedLine();
};

// Times one scan per iteration on db: the lookup, the new line on a grid of 200 lines and both
// totals. The same loop on either engine.
void TimeScansToGrid(benchmark::State &state, store::Database &db);

// The lines of a year's line table whose number begins with the year and month: the lines a
// monthly report reads, counted in SQL to check the walks.
qint64 LinesOfMonth(store::Database &db, const QString &table, const QString &numberColumn,
                    int year, int month);

// Sold lines of the given goods, two of each at their selling price.
QList<sales::SoldLine> SoldLines(store::Database &db, const QStringList &barcodes);

// A 20-line purchase of goods already in stock.
purchasing::PurchaseDocument TwentyLinePurchase(store::Database &db);

}  // namespace bench
