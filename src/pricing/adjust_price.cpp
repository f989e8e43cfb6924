/*
 * Checks a price change and carries it out as one document plus an update of the stock records.
 * AdjustPrice does not repeat the checks, so its caller runs CheckAdjustRequest first. It reads
 * the old prices again and passes a corrected copy to WriteAdjustment, which does both writes
 * inside the transaction already open. Prices remain text from the input boxes to the tables.
 */
#include "pricing/adjust_price.h"

#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace pricing {

namespace {

// Zero, negative, texts without a number and amounts beyond what the books hold are no price.
bool IsPrice(const QString &text) {
  // The tiny bound takes the place of zero in the float comparison: 0.01 passes, 0 and -1 do not.
  return store::IsFiniteAmount(text) && store::ReadAmount(text) > 0.0000001f;
}

}  // namespace

QString CheckAdjustRequest(const AdjustRequest &request) {
  if (request.barcode.isEmpty()) return QStringLiteral("错误：没有选中需调价的商品。");
  if (request.reason < 0) return QStringLiteral("错误：必需选择一个调价的原因。");
  // One new price is enough; the checks below skip an empty box, so only a price that was typed
  // has to be valid.
  if (request.newWholesalePrice.isEmpty() && request.newSellingPrice.isEmpty())
    return QStringLiteral("错误：没有可供修改的数据，操作被取消。");
  if (!request.newWholesalePrice.isEmpty() && !IsPrice(request.newWholesalePrice))
    return QStringLiteral("错误：数据有误。");
  if (!request.newSellingPrice.isEmpty() && !IsPrice(request.newSellingPrice))
    return QStringLiteral("错误：数据有误。");
  return QString();
}

QString WriteAdjustment(store::Database &db, const AdjustRequest &request,
                        const QDateTime &moment) {
  const int year = moment.date().year();
  const QString table = store::YearTableName(year, store::AdjustmentsSuffix);
  // Comes before the number and the insert, since the first adjustment of a year may find no
  // tables yet.
  store::EnsureYearTables(db, year);
  const QString number = store::SettleAdjustmentNumber(db, year);
  // The new prices are recorded as typed, so an empty one in the document means that price was
  // kept.
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\",\"时间\",\"条码\",\"商品名称\",\"原发价\","
                         "\"原售价\",\"新发价\",\"新售价\",\"原因\",\"操作员\") "
                         "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)")
              .arg(store::Quoted(table)),
          {number, store::DateTimeText(moment), request.barcode, request.name,
           request.oldWholesalePrice, request.oldSellingPrice, request.newWholesalePrice,
           request.newSellingPrice, QString::number(request.reason), request.operatorName});
  // An empty box keeps that price.
  static const QString update = QStringLiteral(
      "UPDATE \"库存表\" SET "
      "\"售价\" = CASE WHEN ?3 = '' THEN \"售价\" ELSE ?3 END, "
      "\"批发价\" = CASE WHEN ?4 = '' THEN \"批发价\" ELSE ?4 END "
      "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2");
  // Here the selling price is ?3 and the wholesale price ?4, the reverse of their order in the
  // document above; swapping them would exchange the two prices in stock.
  db.Exec(update, {request.barcode, request.name, request.newSellingPrice,
                   request.newWholesalePrice});
  return number;
}

QString AdjustPrice(store::Database &db, const AdjustRequest &request, const QDateTime &moment) {
  return store::RunInTransaction(db, [&] {
    // The screen's prices may be stale (another till adjusted them since the goods were
    // picked): the record holds the prices the database had when it was replaced.
    AdjustRequest stored = request;
    const store::Rows current = db.Query(
        QStringLiteral("SELECT \"批发价\", \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1 AND "
                       "\"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
        {request.barcode, request.name});
    // Without a stock record the request's old prices stand; the update then matches nothing, but
    // the document is still written.
    if (!current.isEmpty()) {
      stored.oldWholesalePrice = current[0][0];
      stored.oldSellingPrice = current[0][1];
    }
    // Must follow the query, because the update inside replaces the very prices being recorded as
    // old.
    WriteAdjustment(db, stored, moment);
  });
}

}  // namespace pricing
