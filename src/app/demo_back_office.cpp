/*
 * Writes the end of the demo day in four steps: goods written off, one supplier return, a stock
 * count and a purchase order. The steps share one closing time and date themselves 0, 60, 120 and
 * 180 seconds from it, the order again at closing itself. The first error text ends the run and
 * leaves the earlier steps stored. Counters in size go up after the matching routine has reported
 * success.
 */
#include "app/demo_back_office.h"

#include "app/demo_counter.h"
#include "app/demo_shop.h"
#include "reorder/purchase_orders.h"
#include "reorder/purchase_suggestions.h"
#include "reorder/supplier_return.h"
#include "stocktake/open_count.h"
#include "stocktake/post_count.h"
#include "store/till_name.h"
#include "writeoffs/write_off.h"

namespace app {

QString AddDemoBackOffice(store::Database &db, const QDateTime &now, QList<DemoShelfItem> &shelf,
                          DemoShopSize *size) {
  // Five minutes before the counter's end leaves room for the later steps: with an end of 15:00
  // they run from 14:55 to 14:58.
  const QDateTime closing = DemoCounterEnd(now).addSecs(-60 * 5);
  // A bottle dropped and a yoghurt past its date.
  const struct {
    const char *category;
    const char *reason;
  } lost[] = {{"饮料", "破损"}, {"乳制品", "过期"}};
  QList<writeoffs::WriteOffLine> lines;
  // Points into shelf, so shelf must not grow or shrink before the stock is lowered below.
  QList<DemoShelfItem *> taken;
  for (const auto &l : lost) {
    // Searches from the end of the shelf; goods with fewer than two pieces are passed over, so one
    // stays after the write-off.
    for (int i = shelf.size() - 1; i >= 0; --i) {
      DemoShelfItem &g = shelf[i];
      if (g.category != QString::fromUtf8(l.category) || g.stock < 2) continue;
      lines.append({g.barcode, QStringLiteral("1"), QString::fromUtf8(l.reason), QString()});
      taken.append(&g);
      break;
    }
  }
  // Both lines are checked before either is stored.
  for (const writeoffs::WriteOffLine &line : lines) {
    // The window's own check, with its message; the stored routine checks again.
    const QString problem = writeoffs::CheckWriteOffLine(db, line);
    if (!problem.isEmpty()) return problem;
  }
  if (!lines.isEmpty()) {
    const QString error = writeoffs::StoreWriteOff(db, lines, QString(), closing);
    if (!error.isEmpty()) return error;
    for (DemoShelfItem *g : taken) --g->stock;
    ++size->writeOffs;
  }

  // Two pieces of stationery go back to the supplier that sent them, at their purchase price.
  const QString stationer = QStringLiteral("文华文具批发");
  for (const reorder::ReturnableGoods &g : reorder::ReturnableFromSupplier(db, stationer)) {
    // Quantities here are in thousandths: 2000 is the two pieces sent back.
    if (g.Left() < 2000) continue;
    reorder::SupplierReturnRequest request;
    request.supplier = stationer;
    request.lines = {{g.barcode, g.name, QStringLiteral("2"), QString()}};
    request.note = QStringLiteral("包装破损，供货商同意退回");
    request.time = closing.addSecs(60);
    const QString error = reorder::StoreSupplierReturn(db, request);
    if (!error.isEmpty()) return error;
    for (DemoShelfItem &item : shelf) {
      if (item.barcode == g.barcode) item.stock -= 2;
    }
    ++size->supplierReturns;
    // One return is enough; without this, further goods of the supplier would go back too.
    break;
  }

  // The stationery shelf counted after closing: one pen is missing.
  const stocktake::Counter counter{QString(), store::DefaultTillName, closing.addSecs(120)};
  QString error = stocktake::StartCount(db, {stocktake::ScopeKind::Category, QStringLiteral("文具")},
                                        counter);
  if (!error.isEmpty()) return error;
  const QList<stocktake::CountLine> sheet = stocktake::ReadCountSheet(db);
  QList<QPair<QString, qint64>> counts;
  for (int i = 0; i < sheet.size() && i < 6; ++i) {
    const qint64 book = sheet[i].Book();
    // The first line is counted one piece short if it has one: a book of 12000 becomes 11000,
    // while 500 stays 500. The other lines agree with the book.
    counts.append({sheet[i].barcode, i == 0 && book >= 1000 ? book - 1000 : book});
  }
  if (!counts.isEmpty()) {
    error = stocktake::RecordCounts(db, counts, stocktake::CountMode::Set, counter);
    if (!error.isEmpty()) return error;
  }
  error = stocktake::PostCount(db, false, QString(), closing.addSecs(180));
  if (!error.isEmpty()) return error;
  ++size->stockTakes;

  // The owner orders for a week from the first supplier the suggestions name.
  const QList<reorder::Suggestion> suggestions =
      reorder::PurchaseSuggestions(db, closing.date(), 7);
  QList<reorder::Suggestion> picked;
  for (const reorder::Suggestion &s : suggestions) {
    if (s.supplier.isEmpty()) continue;
    // Takes the first named supplier's run: for suppliers none, A, A, B, A it picks the first two
    // A lines and stops at B.
    if (!picked.isEmpty() && s.supplier != picked.first().supplier) break;
    picked.append(s);
  }
  if (!picked.isEmpty()) {
    QStringList numbers;
    const QString error = reorder::StoreOrders(db, picked, QString(), closing, &numbers);
    if (!error.isEmpty()) return error;
    size->purchaseOrders += int(numbers.size());
  }
  return {};
}

}  // namespace app
