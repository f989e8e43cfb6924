/*
 * Turns the count in progress into a stored document inside one transaction. The count sheet is
 * read, the lines that take part are valued and written, and stock moves where there is a
 * difference and a stock row to change; then the header row is stored and the count's own tables
 * are emptied. A refusal is set inside the transaction body, while a failure is the text
 * RunInTransaction gives back. PostedText words the resulting figures for the screen.
 */
#include "stocktake/post_count.h"

#include "stocktake/open_count.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_stock.h"

namespace stocktake {

QString PostCount(store::Database &db, bool uncountedToZero, const QString &operatorName,
                  const QDateTime &moment, PostedCount *posted) {
  QString refusal;
  PostedCount outcome;
  const int year = moment.date().year();
  const QString failure = store::RunInTransaction(db, [&] {
    // Both start afresh at the top of the body, so nothing from an earlier run of it could add to
    // the sums.
    refusal.clear();
    outcome = PostedCount();
    const std::optional<OpenCount> open = ReadOpenCount(db);
    if (!open) {
      refusal = NoOpenCountMessage;
      return;
    }
    const QList<CountLine> sheet = ReadCountSheet(db);
    store::EnsureStockTakeTables(db, year);
    outcome.number = store::SettleLetteredNumber(db, moment, store::StockTakesSuffix, QLatin1Char('P'));
    const QString insertLine =
        QStringLiteral("INSERT INTO %1 (\"单号\", \"条码\", \"商品名称\", \"单位\", \"账面数量\", "
                       "\"实盘数量\", \"差异数量\", \"进价\", \"差异金额\", \"盘点时间\") "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
            .arg(store::Quoted(store::YearTableName(year, store::StockTakeLinesSuffix)));
    for (const CountLine &line : sheet) {
      // Lines skipped here do not reach the document, so outcome.lines counts the lines written
      // and not the whole sheet.
      if (!line.counted && !uncountedToZero) continue;
      const store::Rows stock = db.Query(
          QStringLiteral("SELECT \"数量\", \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                         "\"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
          {line.barcode, line.name});
      // Uncounted goods set to zero lose what the book holds now, sales since the start
      // included.
      const qint64 book = line.counted ? line.bookAtCount
                          : stock.isEmpty()
                              ? 0
                              : weighed::LineQuantityThousandths(stock[0][0], line.weighed);
      const qint64 counted = line.counted.value_or(0);
      // Counted 8 against a book of 10 gives 8000 - 10000 = -2000. If one more was sold after the
      // count, stock goes from 9 to 7.
      const qint64 difference = counted - book;
      // Valued at the purchase price the stock value is kept at now.
      const qint64 price = stock.isEmpty() ? line.price : store::ReadThousandths(stock[0][1]);
      const qint64 value = weighed::ChargeOfWeight(price, difference);
      // Surplus and shortage are summed apart and do not cancel out: values of 3000 and -5000 give
      // a surplus of 3000 and a shortage of 5000.
      if (value > 0) outcome.surplus += value;
      if (value < 0) outcome.shortage -= value;
      if (difference != 0 && !stock.isEmpty()) {
        weighed::ChangeWeighedStock(db, line.barcode, line.name, difference);
      }
      db.Exec(insertLine,
              {outcome.number, line.barcode, line.name, line.unit, weighed::QuantityText(book),
               weighed::QuantityText(counted), weighed::QuantityText(difference),
               store::ThousandthsText(price), store::ThousandthsText(value),
               line.countedAt.isEmpty() ? QVariant() : QVariant(line.countedAt)});
      ++outcome.lines;
    }
    db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"范围\", \"开始时间\", \"录入时间\", "
                           "\"品类数\", \"盘盈金额\", \"盘亏金额\", \"未盘处理\", \"操作员\") "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
                .arg(store::Quoted(store::YearTableName(year, store::StockTakesSuffix))),
            {outcome.number, ScopeText(open->scope), store::DateTimeText(open->started),
             store::DateTimeText(moment), store::IntegerText(outcome.lines),
             store::ThousandthsText(outcome.surplus), store::ThousandthsText(outcome.shortage),
             uncountedToZero ? UncountedToZeroText : UncountedLeftText, operatorName});
    // Emptied in the same transaction, so a posted count cannot be posted again and a failed
    // posting leaves the count open.
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(store::OpenCountLinesTable)));
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(store::OpenCountTable)));
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：盘点未能过账：") + failure;
  // The caller's struct is written on success alone; after a refusal or failure it keeps what it
  // held.
  if (refusal.isEmpty() && posted != nullptr) *posted = outcome;
  return refusal;
}

QString PostedText(const PostedCount &posted) {
  return QStringLiteral("提示：盘点已过账，单号%1，共%2种商品，盘盈%3元，盘亏%4元。")
      .arg(posted.number)
      .arg(posted.lines)
      .arg(store::CentsTextOfThousandths(posted.surplus),
           store::CentsTextOfThousandths(posted.shortage));
}

}  // namespace stocktake
