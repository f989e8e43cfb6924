/*
 * Stores what each discount took off each line of a sale, one row per share, and reads those rows
 * back by sale number. The writer takes the year from its caller while the reader derives it from
 * the number, so both must lead to the same year's table. The writer opens no transaction itself
 * and relies on the caller's.
 */
#include "discounts/discount_records.h"

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace discounts {

void WriteSaleDiscounts(store::Database &db, int year, const QString &saleNumber,
                        const QList<GivenDiscount> &given) {
  // Returns before the table is ensured, so a sale without discounts creates none; the reader
  // therefore checks that the table exists.
  if (given.isEmpty()) return;
  store::EnsureSaleDiscountsTable(db, year);
  const QString sql =
      QStringLiteral("INSERT INTO %1 (\"单号\", \"行号\", \"种类\", \"折扣\", \"金额\", \"原因\", "
                     "\"操作员\", \"授权人\", \"授权时间\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
          .arg(store::Quoted(store::YearTableName(year, store::SaleDiscountsSuffix)));
  for (const GivenDiscount &g : given) {
    const CounterDiscount &d = g.discount;
    for (const LineDiscountShare &share : g.shares) {
      // Shares of 500, 0 and 20 thousandths leave two rows, not three.
      if (share.amount == 0) continue;
      db.Exec(sql, {saleNumber, store::IntegerText(share.line), KindText(d.kind), d.Terms(),
                    store::ThousandthsText(share.amount), d.reason, d.givenBy,
                    d.approval ? QVariant(d.approval->owner) : QVariant(),
                    d.approval ? QVariant(store::DateTimeText(d.approval->time)) : QVariant()});
    }
  }
}

QList<StoredDiscount> ReadSaleDiscounts(store::Database &db, const QString &saleNumber) {
  QList<StoredDiscount> records;
  const QString table = store::YearTableOfNumber(saleNumber, store::SaleDiscountsSuffix);
  if (!db.TableExists(table)) return records;
  // The column order must match the field order of StoredDiscount, which is filled by position.
  db.Each(QStringLiteral("SELECT \"行号\", \"种类\", \"折扣\", \"金额\", \"原因\", \"操作员\", "
                         "\"授权人\" FROM %1 WHERE \"单号\" = ?1 ORDER BY rowid")
              .arg(store::Quoted(table)),
          {saleNumber}, [&](const store::Row &r) {
            records.append({int(store::ReadInteger(r[0])), r[1], r[2], store::ReadThousandths(r[3]),
                            r[4], r[5], r[6]});
            return true;
          });
  return records;
}

}  // namespace discounts
