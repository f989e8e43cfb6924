/*
 * Reads stock records and turns them into display lines. Both queries select the same fourteen
 * columns and StockLine appends two computed ones, so the StockLineColumn positions hold for
 * either result. Lines come back in rowid order, through ORDER BY in one function and a sort in
 * the other.
 */
#include "reports/category_goods.h"

#include "reports/margin_text.h"
#include "store/value_text.h"

#include <algorithm>

namespace reports {

namespace {

// 自拆分 is not shown: its place holds the margin.
const QString StockLineColumns = QStringLiteral(
    "\"品牌商标\",\"条码\",\"代码\",\"商品名称\",\"单位\",\"规格型号\",\"主要参数\","
    "\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\",\"小计\",\"综合进价\"");

QStringList StockLine(const store::Row &record) {
  QStringList line = record;
  // Fourteen cells come in, so this one lands at 14 (MarginRateColumn) and the next at 15;
  // swapping the two calls would swap the columns.
  line.append(MarginRateText(line.at(SellingPriceColumn), line.at(PurchasePriceColumn)));
  line.append(GrossProfitText(line.at(SellingPriceColumn), line.at(PurchasePriceColumn)));
  return line;
}

}  // namespace

QList<QStringList> CategoryGoods(store::Database &db, const QString &category,
                                 bool hideEmptyStock) {
  static const QString sql = QStringLiteral("SELECT ") + StockLineColumns +
                             QStringLiteral(" FROM \"库存表\" WHERE \"商品类别\" = ?1 ORDER BY rowid");
  QList<QStringList> lines;
  db.Each(sql, {category}, [&](const store::Row &record) {
    if (hideEmptyStock && store::ReadAmount(record.at(QuantityColumn)) == 0.0f) return true;
    lines.append(StockLine(record));
    return true;
  });
  return lines;
}

QList<QStringList> GoodsStockLines(store::Database &db,
                                   const QList<std::pair<QString, QString>> &goods) {
  static const QString sql =
      QStringLiteral("SELECT ") + StockLineColumns +
      QStringLiteral(",rowid FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 "
                     "ORDER BY rowid LIMIT 1");
  QList<std::pair<qint64, QStringList>> found;
  for (const auto &one : goods) {
    const store::Rows rows = db.Query(sql, {one.first, one.second});
    if (rows.isEmpty()) continue;
    QStringList record = rows.first();
    // The rowid is the fifteenth cell and has to come off first, or StockLine would put the margin
    // rate at 15.
    const qint64 rowid = record.takeLast().toLongLong();
    found.append({rowid, StockLine(record)});
  }
  // One query runs per goods, so found follows the order asked for: rowids 7, 3 become 3, 7 here.
  std::sort(found.begin(), found.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  QList<QStringList> lines;
  for (auto &one : found) lines.append(std::move(one.second));
  return lines;
}

}  // namespace reports
