/*
 * Reads one category's stock records as lines of text. The fourteen selected fields fill positions
 * 0 to 13 of StockLineColumn and two computed texts follow, so the SELECT, the appends and that
 * enum must change together.
 */
#include "reports/category_goods.h"

#include "reports/margin_text.h"
#include "store/value_text.h"

namespace reports {

QList<QStringList> CategoryGoods(store::Database &db, const QString &category,
                                 bool hideEmptyStock) {
  // 自拆分 is not shown: its place holds the margin.
  static const QString sql = QStringLiteral(
      "SELECT \"品牌商标\",\"条码\",\"代码\",\"商品名称\",\"单位\",\"规格型号\",\"主要参数\","
      "\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\",\"小计\",\"综合进价\" "
      "FROM \"库存表\" WHERE \"商品类别\" = ?1 ORDER BY rowid");
  QList<QStringList> lines;
  db.Each(sql, {category}, [&](const store::Row &record) {
    if (hideEmptyStock && store::ReadAmount(record.at(QuantityColumn)) == 0.0f) return true;
    QStringList line = record;
    // Lands at position 14, and the profit at 15; swapping the two appends would put each under
    // the other's column.
    line.append(MarginRateText(line.at(SellingPriceColumn), line.at(PurchasePriceColumn)));
    line.append(GrossProfitText(line.at(SellingPriceColumn), line.at(PurchasePriceColumn)));
    lines.append(std::move(line));
    return true;
  });
  return lines;
}

}  // namespace reports
