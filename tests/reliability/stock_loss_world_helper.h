#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>

#include "stocktake/open_count.h"
#include "stocktake/post_count.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "writeoffs/write_off.h"

// Stock leaving the book without a sale, for the kill test's shop: write-offs of the traded
// goods and stock-takes of their shelf, each posted by the program's own routine, and the
// check that each document is whole and the stock moved by exactly what it says.
namespace stock_loss_world {

// The traded goods are put in a category of their own before each count, so it takes just
// them (a purchase confirmation writes its line's category into the stock record).
inline const QString CountedCategory = QStringLiteral("盘点区");

inline void MarkCountedGoods(store::Database &db, const QStringList &barcodes) {
  const QString failure = store::RunInTransaction(db, [&] {
    for (const QString &barcode : barcodes) {
      db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"商品类别\" = ?1 WHERE \"条码\" = ?2"),
              {CountedCategory, barcode});
    }
  });
  if (!failure.isEmpty()) throw store::DbError(failure);
}

inline QString StoreRandomWriteOff(store::Database &db, QRandomGenerator &rng, const QStringList &goods) {
  QList<writeoffs::WriteOffLine> lines;
  const int count = 1 + int(rng.bounded(2));
  for (int n = 0; n < count; ++n) {
    lines.append({goods[int(rng.bounded(goods.size()))], QString::number(1 + rng.bounded(3)),
                  writeoffs::WriteOffReasons()[int(rng.bounded(5))], QString()});
  }
  return writeoffs::StoreWriteOff(db, lines, QString(), store::Now());
}

// Counts a few of the goods near their book (starting a count when none is open) and posts.
// With two tills, the other may post or start the count meanwhile: then there is nothing
// left to do here, as for a person told so at the till.
inline QString StoreRandomCountPosting(store::Database &db, QRandomGenerator &rng, const QStringList &goods) {
  const stocktake::Counter counter{QString(), QString(), store::Now()};
  if (!stocktake::ReadOpenCount(db)) {
    MarkCountedGoods(db, goods);
    const QString problem =
        stocktake::StartCount(db, {stocktake::ScopeKind::Category, CountedCategory}, counter);
    if (!problem.isEmpty() && !stocktake::ReadOpenCount(db)) {
      // Another till started its count first and has posted it again since: this till was
      // told a count is open, and there is nothing left to do here.
      if (problem.startsWith(QStringLiteral("错误：已有进行中的盘点"))) return {};
      // A purchase at another till wrote its own category into every counted goods' stock
      // record between the marking and the start: the shelf is empty of them, and the count
      // rightly refused to start.
      if (problem.contains(QStringLiteral("没有库存商品，无法盘点"))) return {};
      return problem;
    }
  }
  const int count = 1 + int(rng.bounded(goods.size()));
  for (int n = 0; n < count; ++n) {
    const QString barcode = goods[int(rng.bounded(goods.size()))];
    const std::optional<stocktake::CountLine> line = stocktake::FindCountLine(db, barcode);
    // A purchase at another till writes its own category into the goods' stock record: a
    // count started after it (here or there) leaves those goods out, as it would in the shop.
    if (!line) continue;
    const qint64 book = stocktake::BookNow(db, barcode, line->name, false);
    const qint64 shelf = qMax<qint64>(0, book / 1000 + qint64(rng.bounded(7)) - 3) * 1000;
    const QString problem = stocktake::RecordCount(db, barcode, shelf, stocktake::CountMode::Set, counter);
    if (problem == stocktake::NoOpenCountMessage) return {};
    if (!problem.isEmpty()) return problem;
  }
  const QString problem = stocktake::PostCount(db, false, QString(), store::Now());
  return problem == stocktake::NoOpenCountMessage ? QString() : problem;
}

struct Losses {
  int writeOffs = 0;
  int stockTakes = 0;
};

// Each write-off and stock-take whole (its header's count and money are its lines'), no line
// without its header; fail is told the first broken rule.
inline Losses CheckLossDocuments(store::Database &db, int year, const std::function<void(const QString &)> &fail) {
  Losses found;
  struct Kind {
    QString headers, lines, money;
    int *counted;
  };
  const QList<Kind> kinds = {
      {store::YearTableName(year, store::WriteOffsSuffix), store::YearTableName(year, store::WriteOffLinesSuffix),
       QStringLiteral("\"金额\""), &found.writeOffs},
      {store::YearTableName(year, store::StockTakesSuffix), store::YearTableName(year, store::StockTakeLinesSuffix),
       QStringLiteral("\"差异金额\""), &found.stockTakes}};
  for (const Kind &kind : kinds) {
    if (!db.TableExists(kind.headers)) continue;
    const bool count = kind.counted == &found.stockTakes;
    const QString money = count ? QStringLiteral("\"盘盈金额\", \"盘亏金额\"") : QStringLiteral("\"总金额\", ''");
    for (const store::Row &h : db.Query(QStringLiteral("SELECT \"自动单号\", \"品类数\", %1 FROM %2 ORDER BY rowid")
                                            .arg(money, store::Quoted(kind.headers)))) {
      qint64 surplus = 0, shortage = 0;
      int lines = 0;
      for (const store::Row &l : db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"单号\" = ?1")
                                              .arg(kind.money, store::Quoted(kind.lines)),
                                          {h[0]})) {
        const qint64 value = store::ReadThousandths(l[0]);
        (value >= 0 ? surplus : shortage) += value;
        ++lines;
      }
      const bool whole = count ? store::ReadThousandths(h[2]) == surplus && store::ReadThousandths(h[3]) == -shortage
                               : store::ReadThousandths(h[2]) == surplus;
      if (lines != h[1].toInt() || !whole) {
        fail(QStringLiteral("%1 %2 has %3 lines of %4/%5, its header says %6 of %7/%8")
                 .arg(kind.headers, h[0]).arg(lines).arg(store::ThousandthsText(surplus), store::ThousandthsText(shortage),
                                                         h[1], h[2], h[3]));
      }
      ++*kind.counted;
    }
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM %1 l WHERE NOT EXISTS (SELECT 1 FROM %2 h WHERE "
                                 "h.\"自动单号\" = l.\"单号\")")
                      .arg(store::Quoted(kind.lines), store::Quoted(kind.headers))) != QStringLiteral("0")) {
      fail(kind.lines + QStringLiteral(" holds lines without their header"));
    }
  }
  return found;
}

// What the stored write-offs took out of the goods' stock, and what the posted counts changed
// it by (whole units).
inline int StockChangeOf(store::Database &db, int year, const QString &barcode) {
  qint64 change = 0;
  const QString writeOffLines = store::YearTableName(year, store::WriteOffLinesSuffix);
  if (db.TableExists(writeOffLines)) {
    for (const store::Row &row : db.Query(QStringLiteral("SELECT \"数量\" FROM %1 WHERE \"条码\" = ?1")
                                              .arg(store::Quoted(writeOffLines)),
                                          {barcode})) {
      change -= store::ReadThousandths(row[0]);
    }
  }
  const QString countLines = store::YearTableName(year, store::StockTakeLinesSuffix);
  if (db.TableExists(countLines)) {
    for (const store::Row &row : db.Query(QStringLiteral("SELECT \"差异数量\" FROM %1 WHERE \"条码\" = ?1")
                                              .arg(store::Quoted(countLines)),
                                          {barcode})) {
      change += store::ReadThousandths(row[0]);
    }
  }
  return int(change / 1000);
}

}  // namespace stock_loss_world
