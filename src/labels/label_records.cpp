/*
 * Appends a record for each printed label and reads back the newest printed price for each pair of
 * barcode and name. Records are only added here, so the highest rowid of a pair marks its latest
 * label.
 */
#include "labels/label_records.h"

#include "store/schema.h"
#include "store/value_text.h"

namespace labels {

QString RecordPrintedLabels(store::Database &db, const QList<LabelGoods> &goods,
                            const QString &operatorName, const QDateTime &moment) {
  const QString insert = QStringLiteral("INSERT INTO ") + store::Quoted(store::LabelPrintsTable) +
                         QStringLiteral(
                             " (\"条码\", \"商品名称\", \"打印价格\", \"打印时间\", \"操作员\") "
                             "VALUES (?1, ?2, ?3, ?4, ?5)");
  // Made once before the loop, so all records of one print run carry the same time.
  const QString time = store::DateTimeText(moment);
  return store::RunInTransaction(db, [&] {
    for (const LabelGoods &g : goods)
      db.Exec(insert, {g.barcode, g.name, g.price, time, operatorName});
  });
}

QHash<GoodsKey, QString> LastPrintedPrices(store::Database &db) {
  QHash<GoodsKey, QString> prices;
  // Read in table order, a later record of the goods replaces an earlier one.
  const QString table = store::Quoted(store::LabelPrintsTable);
  // With records 3 and 9 for the same pair, the inner query keeps 9 and record 3 is not read.
  db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"打印价格\" FROM ") + table +
              QStringLiteral(" WHERE rowid IN (SELECT MAX(rowid) FROM ") + table +
              QStringLiteral(" GROUP BY \"条码\", \"商品名称\") ORDER BY rowid"),
          {}, [&](const store::Row &row) {
            prices.insert({row[0], row[1]}, row[2]);
            return true;
          });
  return prices;
}

}  // namespace labels
