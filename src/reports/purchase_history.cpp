/*
 * Lists one year's purchase lines of a barcode and adds to each the supplier of its purchase,
 * looked up through a cache that lives for one call. The lines come from the table of the year
 * asked for, while the supplier is sought in the table the purchase number points to, so the two
 * need not be the same year.
 */
#include "reports/purchase_history.h"

#include <QHash>

#include "store/document_numbers.h"
#include "store/schema.h"

namespace reports {

namespace {

QString SupplierOf(store::Database &db, const QString &purchaseNumber) {
  const QString table = store::YearTableOfNumber(purchaseNumber, store::PurchasesSuffix);
  // A number stored more than once gives the supplier of its first row.
  return db.Scalar(QStringLiteral("SELECT \"供货商\" FROM %1 WHERE \"自动单号\" = ?1 "
                                  "ORDER BY rowid LIMIT 1")
                       .arg(store::Quoted(table)),
                   {purchaseNumber});
}

}  // namespace

QList<QStringList> PurchaseHistory(store::Database &db, const QString &barcode, int year) {
  const QString details = store::YearTableName(year, store::PurchaseLinesSuffix);
  const store::Rows kept = db.Query(
      QStringLiteral("SELECT \"自动单号\",\"数量\",\"进价\",\"赠品\" FROM %1 "
                     "WHERE \"条码\" = ?1 ORDER BY rowid")
          .arg(store::Quoted(details)),
      {barcode});
  // Several lines of one purchase share their supplier: look each number up once.
  QHash<QString, QString> suppliers;
  QList<QStringList> lines;
  for (const store::Row &detail : kept) {
    const QString &number = detail.at(0);
    auto found = suppliers.constFind(number);
    // An empty supplier is kept too, so a purchase that isn't found is searched for only once.
    if (found == suppliers.constEnd()) found = suppliers.insert(number, SupplierOf(db, number));
    const QString source = detail.at(3) == QLatin1String("1") ? QStringLiteral("赠品")
                                                               : QStringLiteral("正常进货");
    lines.append({number, found.value(), detail.at(1), detail.at(2), source});
  }
  return lines;
}

}  // namespace reports
