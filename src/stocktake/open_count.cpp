/*
 * Keeps the count in progress in two tables, one record for the count itself and one line for each
 * goods in it. StartCount fills both from the stock table; RecordCount and RecordCounts then write
 * shelf quantities into the lines, together with the book at that moment. The changes run inside
 * RunInTransaction and report through a text: empty on success, otherwise a message for the user.
 * A refusal found inside the transaction travels out in a captured variable, apart from a database
 * failure, which is the return value.
 */
#include "stocktake/open_count.h"

#include "stocktake/count_scope.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/separators.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"

namespace stocktake {

namespace {

// These texts are both shown to the user and stored in the count's record, where ReadScopeKind
// compares against them. Changing one would make a count already stored under the old text read as
// a whole-shop count.
const QString WholeShopText = QStringLiteral("全部商品");
const QString CategoryText = QStringLiteral("类别");
const QString SupplierText = QStringLiteral("供货商");

QString ScopeKindText(ScopeKind kind) {
  switch (kind) {
    case ScopeKind::Category:
      return CategoryText;
    case ScopeKind::Supplier:
      return SupplierText;
    case ScopeKind::WholeShop:
      break;
  }
  return WholeShopText;
}

ScopeKind ReadScopeKind(const QString &text) {
  if (text == CategoryText) return ScopeKind::Category;
  if (text == SupplierText) return ScopeKind::Supplier;
  return ScopeKind::WholeShop;
}

// ReadLine picks the columns by position, so this order and its indexes must change together.
const QString LineColumns = QStringLiteral(
    "rowid, \"条码\", \"商品名称\", \"单位\", \"商品类别\", \"计重\", \"开始账面\", \"进价\", "
    "\"实盘数量\", \"盘点时账面\", \"盘点时间\", \"盘点人\", \"收银台\"");

CountLine ReadLine(const store::Row &row) {
  CountLine line;
  line.rowid = row[0].toLongLong();
  line.barcode = row[1];
  line.name = row[2];
  line.unit = row[3];
  line.category = row[4];
  line.weighed = row[5] == store::TrueText;
  line.bookAtStart = store::ReadThousandths(row[6]);
  line.price = store::ReadThousandths(row[7]);
  // An empty field leaves counted unset, which is different from a shelf counted as zero:
  // Difference() is 0 for the first and minus the book for the second.
  if (!row[8].isEmpty()) line.counted = store::ReadThousandths(row[8]);
  line.bookAtCount = store::ReadThousandths(row[9]);
  line.countedAt = row[10];
  line.countedBy = row[11];
  line.till = row[12];
  return line;
}

}  // namespace

QString ScopeText(const CountScope &scope) {
  if (scope.kind == ScopeKind::WholeShop) return WholeShopText;
  return ScopeKindText(scope.kind) + QStringLiteral("：") + scope.value;
}

qint64 CountLine::DifferenceValue() const { return weighed::ChargeOfWeight(price, Difference()); }

std::optional<OpenCount> ReadOpenCount(store::Database &db) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"盘点号\", \"范围\", \"范围值\", \"开始时间\", \"操作员\" FROM %1 "
                     "ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(store::OpenCountTable)));
  if (rows.isEmpty()) return std::nullopt;
  const store::Row &row = rows.first();
  return OpenCount{row[0], {ReadScopeKind(row[1]), row[2]}, store::ReadDateTime(row[3]), row[4]};
}

// Name and barcode together pick the record, because one barcode may stand in the stock table
// under several names. The lowest rowid wins, the same record GoodsInScope took when the count
// started.
qint64 BookNow(store::Database &db, const QString &barcode, const QString &name, bool weighed) {
  const QString quantity = db.Scalar(
      QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 "
                     "ORDER BY rowid LIMIT 1"),
      {barcode, name});
  return weighed::LineQuantityThousandths(quantity, weighed);
}

QString StartCount(store::Database &db, const CountScope &scope, const Counter &counter) {
  if (scope.kind != ScopeKind::WholeShop && scope.value.trimmed().isEmpty()) {
    return scope.kind == ScopeKind::Category ? QStringLiteral("错误：请选择要盘点的商品类别。")
                                             : QStringLiteral("错误：请选择要盘点的供货商。");
  }
  QString refusal;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    // Read inside the transaction: two tills starting at once meet in a conflict, and the
    // second finds the first's count.
    if (const std::optional<OpenCount> open = ReadOpenCount(db)) {
      refusal = QStringLiteral("错误：已有进行中的盘点（%1，%2开始），请继续或取消它。")
                    .arg(ScopeText(open->scope), store::DateTimeText(open->started));
      return;
    }
    // The year comes from the counter's moment, not the system clock; for a supplier it decides
    // which two years of purchases are searched.
    const QList<ScopeGoods> goods = GoodsInScope(db, scope, counter.moment.date().year());
    if (goods.isEmpty()) {
      refusal = QStringLiteral("错误：%1没有库存商品，无法盘点。").arg(ScopeText(scope));
      return;
    }
    const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
    // A start on 5 March 2024 at 14:07:09 gives "20240305140709". Both refusals above return
    // before this point, so nothing has been written when they do.
    const QString id = counter.moment.toString(QStringLiteral("yyyyMMddhhmmss"));
    db.Exec(QStringLiteral("INSERT INTO %1 (\"盘点号\", \"范围\", \"范围值\", \"开始时间\", \"操作员\") "
                           "VALUES (?1, ?2, ?3, ?4, ?5)")
                .arg(store::Quoted(store::OpenCountTable)),
            {id, ScopeKindText(scope.kind), scope.value, store::DateTimeText(counter.moment),
             counter.operatorName});
    const QString insert =
        QStringLiteral("INSERT INTO %1 (\"盘点号\", \"条码\", \"商品名称\", \"单位\", \"商品类别\", "
                       "\"计重\", \"开始账面\", \"进价\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .arg(store::Quoted(store::OpenCountLinesTable));
    // The shelf quantity is left out of the insert, which leaves the line uncounted. Goods not
    // sold by weight get a null in 计重, which ReadLine takes as false because only TrueText counts
    // as true.
    for (const ScopeGoods &g : goods) {
      const bool weighedGoods = weighedBarcodes.contains(g.barcode);
      db.Exec(insert, {id, g.barcode, g.name, g.unit, g.category,
                       weighedGoods ? QVariant(store::TrueText) : QVariant(),
                       weighed::QuantityText(weighed::LineQuantityThousandths(g.quantity, weighedGoods)),
                       store::ThousandthsText(store::ReadThousandths(g.price))});
    }
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return refusal;
}

QList<CountLine> ReadCountSheet(store::Database &db) {
  QList<CountLine> lines;
  db.Each(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
              .arg(LineColumns, store::Quoted(store::OpenCountLinesTable)),
          {}, [&](const store::Row &row) {
            lines.append(ReadLine(row));
            return true;
          });
  return lines;
}

// When several names share a barcode, only the first line can be reached this way, so counts by
// barcode land on that one.
std::optional<CountLine> FindCountLine(store::Database &db, const QString &barcode) {
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT %1 FROM %2 WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1")
                   .arg(LineColumns, store::Quoted(store::OpenCountLinesTable)),
               {barcode});
  if (rows.isEmpty()) return std::nullopt;
  return ReadLine(rows.first());
}

namespace {

// One count recorded inside the caller's transaction: the refusal, or the empty text.
QString RecordOne(store::Database &db, const QString &barcode, qint64 quantity, CountMode mode,
                  const Counter &counter, CountLine &stored) {
  if (quantity < 0) return QStringLiteral("错误：盘点数量不能为负数。");
  const std::optional<CountLine> found = FindCountLine(db, barcode);
  if (!found) {
    // Looked up only to choose the message: goods that exist but lie outside the scope are told
    // apart from a barcode the stock does not know.
    const bool inStock = !db.Scalar(QStringLiteral("SELECT 1 FROM \"库存表\" WHERE \"条码\" = ?1 LIMIT 1"),
                                    {barcode})
                              .isEmpty();
    return inStock ? QStringLiteral("错误：条码“%1”的商品不在本次盘点范围内。").arg(barcode)
                   : QStringLiteral("错误：库存中没有条码为“%1”的商品。").arg(barcode);
  }
  stored = *found;
  // With 2500 already counted, 500 more gives 3000 in Add mode and 500 in Set mode. Goods not
  // counted yet start from 0.
  const qint64 counted = mode == CountMode::Add ? stored.counted.value_or(0) + quantity : quantity;
  // The book at this moment: what was sold up to now is not on the shelf any more.
  const qint64 book = BookNow(db, stored.barcode, stored.name, stored.weighed);
  // Count and book are written in one statement, as Difference() subtracts one from the other. In
  // Add mode the book is also taken afresh, so it belongs to the new total and not to the earlier
  // part.
  db.Exec(QStringLiteral("UPDATE %1 SET \"实盘数量\" = ?1, \"盘点时账面\" = ?2, \"盘点时间\" = ?3, "
                         "\"盘点人\" = ?4, \"收银台\" = ?5 WHERE rowid = ?6")
              .arg(store::Quoted(store::OpenCountLinesTable)),
          {weighed::QuantityText(counted), weighed::QuantityText(book),
           store::DateTimeText(counter.moment), counter.operatorName, counter.till, stored.rowid});
  // The copy is brought level with the stored record, so the caller sees the new line without
  // reading it again.
  stored.counted = counted;
  stored.bookAtCount = book;
  stored.countedAt = store::DateTimeText(counter.moment);
  stored.countedBy = counter.operatorName;
  stored.till = counter.till;
  return {};
}

}  // namespace

// A batch of one, so a single count follows the same transaction and refusal rules as a file.
QString RecordCount(store::Database &db, const QString &barcode, qint64 quantity, CountMode mode,
                    const Counter &counter, CountLine *line) {
  return RecordCounts(db, {{barcode, quantity}}, mode, counter, line);
}

QString RecordCounts(store::Database &db, const QList<QPair<QString, qint64>> &counts,
                     CountMode mode, const Counter &counter, CountLine *last) {
  QString refusal;
  CountLine stored;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    if (!ReadOpenCount(db)) {
      refusal = NoOpenCountMessage;
      return;
    }
    // A barcode that comes twice in one batch is looked up again each time and finds the earlier
    // update: Add sums the two, Set keeps the later one.
    for (const auto &[barcode, quantity] : counts) {
      refusal = RecordOne(db, barcode, quantity, mode, counter, stored);
      // Thrown back, so nothing of a batch lands when one of its counts is refused.
      if (!refusal.isEmpty()) throw store::DbError(refusal);
    }
  });
  // A refusal thrown back also arrives as a failure. It is returned as it stands, because it
  // already begins with "错误："; a failure of the database itself still needs that prefix.
  if (!failure.isEmpty()) {
    if (!refusal.isEmpty()) return refusal;
    return QStringLiteral("错误：") + failure;
  }
  // On a refusal or failure *last is left untouched.
  if (refusal.isEmpty() && last != nullptr) *last = stored;
  return refusal;
}

QString CancelCount(store::Database &db) {
  QString refusal;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    if (!ReadOpenCount(db)) {
      refusal = NoOpenCountMessage;
      return;
    }
    // Neither delete names a count, since the tables hold one at most. Both run in one
    // transaction, so a failure cannot leave the lines gone and the count still open.
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(store::OpenCountLinesTable)));
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(store::OpenCountTable)));
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  return refusal;
}

}  // namespace stocktake
