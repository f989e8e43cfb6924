/*
 * Gathers what was saved on a stored sale's lines and works out the part a return takes back.
 * ReadSaleLineSavings loads the savings records first and then adds the sale's discount records to
 * the lines with the same number. Callers pass a line's saving and quantity on to ReturnedPart.
 */
#include "figures/sale_line_savings.h"

#include "discounts/discount_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace figures {

QList<SavedLine> ReadSaleLineSavings(store::Database &db, const QString &saleNumber) {
  QList<SavedLine> lines;
  const QString table = store::YearTableOfNumber(saleNumber, store::SaleSavingsSuffix);
  if (!db.TableExists(table)) return lines;
  db.Each(QStringLiteral("SELECT \"行号\", \"数量\", \"原价\", \"原价合计\", \"会员优惠\", \"活动优惠\", "
                         "\"活动名称\", \"满减分摊\", \"整单折让分摊\" FROM %1 WHERE \"单号\" = ?1 "
                         "ORDER BY rowid")
              .arg(store::Quoted(table)),
          {saleNumber}, [&](const store::Row &r) {
            lines.append({store::ReadInteger(r[0]), store::ReadThousandths(r[1]), r[2], r[3],
                          store::ReadThousandths(r[4]), store::ReadThousandths(r[5]), r[6],
                          store::ReadThousandths(r[7]), store::ReadThousandths(r[8])});
            return true;
          });
  if (lines.isEmpty()) return lines;
  for (const discounts::StoredDiscount &d : discounts::ReadSaleDiscounts(db, saleNumber)) {
    for (SavedLine &line : lines) {
      if (line.line != d.line) continue;
      // Added rather than set, so several discounts of one kind on a line sum up. Other kinds
      // leave the line unchanged.
      if (d.kind == discounts::KindText(discounts::DiscountKind::LineRate)) line.lineDiscount += d.amount;
      if (d.kind == discounts::KindText(discounts::DiscountKind::RoundOff)) line.roundOffShare += d.amount;
      break;
    }
  }
  return lines;
}

QString SpendPromotionOf(store::Database &db, const QString &saleNumber) {
  if (!db.TableExists(store::PromotionSalesTable)) return QString();
  // Among several matching records the lowest rowid wins.
  return db.Scalar(QStringLiteral("SELECT \"活动名称\" FROM %1 WHERE \"单号\" = ?1 AND "
                                  "(\"条码\" IS NULL OR \"条码\" = ?2) ORDER BY rowid LIMIT 1")
                       .arg(store::Quoted(store::PromotionSalesTable)),
                   {saleNumber, QString(QLatin1String(""))});
}

qint64 ReturnedPart(qint64 part, qint64 returned, qint64 sold) {
  // A full return gives back the exact saving, unrounded, and a zero quantity never reaches the
  // division.
  if (sold == 0 || returned == sold) return part;
  // The half is added away from zero because the cast cuts towards it: 10000 × 1000 / 3000 becomes
  // 3333, then 3330 to the cent.
  return store::RoundedToCents(
      qint64(double(part) * double(returned) / double(sold) + (part >= 0 ? 0.5 : -0.5)));
}

}  // namespace figures
