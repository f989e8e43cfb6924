/*
 * Nets the quantities sold against those returned, per barcode and name, in thousandths. The span
 * is cut into years because the lines lie in year tables; for each year the sale lines are added
 * and the return lines subtracted in one shared hash. The set of weighed barcodes is read once
 * beforehand and decides how a line's quantity text is read.
 */
#include "figures/goods_sold.h"

#include "figures/figure_period.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "weighed/line_quantity.h"

namespace figures {

namespace {

void AddLines(store::Database &db, const FigurePeriod &period, const QString &suffix, int sign,
              const QSet<QString> &weighedBarcodes, QHash<SoldGoods, qint64> &sold) {
  db.EachCells(QStringLiteral("SELECT \"单号\", \"条码\", \"商品名称\", \"数量\" FROM %1 "
                              "WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                   .arg(store::Quoted(store::YearTableName(period.Year(), suffix))),
               NumberRange(period), [&](const store::Cells &line) {
                 if (!NumberInPeriod(period, line.Text(0))) return true;
                 const QString quantity = line.Text(3);
                 // Skipped before the hash is touched, so a line without a quantity creates no
                 // entry.
                 if (quantity.trimmed().isEmpty()) return true;
                 const QString barcode = line.Text(1);
                 // A missing entry starts at zero: 3 pieces sold and 1 returned leave 3000 - 1000
                 // = 2000. Goods returned in the span but sold before it end below zero.
                 sold[SoldGoods(barcode, line.Text(2))] +=
                     sign * weighed::LineQuantityThousandths(quantity,
                                                             weighedBarcodes.contains(barcode));
                 return true;
               });
}

}  // namespace

QHash<SoldGoods, qint64> SoldQuantities(store::Database &db, const QDate &first,
                                        const QDate &last) {
  QHash<SoldGoods, qint64> sold;
  const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
  for (const FigurePeriod &part : YearParts(first, last)) {
    AddLines(db, part, store::SaleLinesSuffix, 1, weighedBarcodes, sold);
    AddLines(db, part, store::ReturnLinesSuffix, -1, weighedBarcodes, sold);
  }
  return sold;
}

}  // namespace figures
