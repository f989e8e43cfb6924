/*
 * Keeps, for each barcode and name, the stock-record count and purchase-price sum at which the
 * month summaries are priced, and moves those summaries when the stock table changes. A sync reads
 * the present cost from the stock table and the stored cost from the summaries' own table, then
 * adds the difference, multiplied by each month's amount and quantity, to the month rows. The
 * present cost is stored in the end as the base of the next difference, so both writes belong in
 * one transaction.
 */
#include "summaries/goods_cost.h"

#include <cmath>

#include "store/value_text.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/whole_thousandths.h"

namespace summaries {

namespace {

// Below this many thousandths (price plus purchase price, times quantity) the rounding of
// single precision stays under half a thousandth on every line: 8000 yuan.
constexpr double ExactLineLimit = 8e6;

GoodsCost StoredGoodsCost(store::Database &db, const GoodsKey &goods) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"记录数\", \"进价和\", \"最大进价\", \"不规则\" FROM %1 "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2")
          .arg(store::Quoted(GoodsCosts().name)),
      {goods.first, goods.second});
  // Goods without a stored row count as priced at zero, so their first sync adds the full price.
  if (rows.isEmpty()) return {};
  const store::Row &row = rows.first();
  return {Whole(row[0]), Whole(row[1]), Whole(row[2]), Whole(row[3])};
}

}  // namespace

void StoreGoodsCost(store::Database &db, const GoodsKey &goods, const GoodsCost &cost) {
  // One list serves both statements: ?1 to ?4 are the cost, ?5 and ?6 the key, whichever clause
  // they stand in.
  const QVariantList values = {store::IntegerText(cost.records), store::IntegerText(cost.priceSum),
                               store::IntegerText(cost.maxPrice), store::IntegerText(cost.irregular),
                               goods.first, goods.second};
  const QString table = store::Quoted(GoodsCosts().name);
  db.Exec(QStringLiteral("UPDATE %1 SET \"记录数\" = ?1, \"进价和\" = ?2, \"最大进价\" = ?3, "
                         "\"不规则\" = ?4 WHERE \"条码\" = ?5 AND \"商品名称\" = ?6")
              .arg(table),
          values);
  if (db.ChangedRows() > 0) return;
  db.Exec(QStringLiteral("INSERT INTO %1 (\"记录数\", \"进价和\", \"最大进价\", \"不规则\", "
                         "\"条码\", \"商品名称\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
              .arg(table),
          values);
}

void AddStockPrice(GoodsCost &cost, const QString &priceText) {
  cost.records += 1;
  qint64 price = 0;
  if (!WholeThousandths(store::ReadAmount(priceText), &price)) {
    // The record still counts in records, but its price is left out of priceSum; a nonzero
    // irregular makes PricedExactly refuse the goods.
    cost.irregular += 1;
    return;
  }
  cost.priceSum += price;
  cost.maxPrice = std::max(cost.maxPrice, std::abs(price));
}

GoodsCost CurrentGoodsCost(store::Database &db, const GoodsKey &goods) {
  GoodsCost cost;
  db.Each(QStringLiteral("SELECT \"进价\" FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2"),
          {goods.first, goods.second}, [&](const store::Row &row) {
            AddStockPrice(cost, row[0]);
            return true;
          });
  return cost;
}

bool PricedExactly(const QStringList &goodsMonth, const GoodsCost &cost) {
  if (cost.records == 0) return true;  // no stock record: the line adds nothing either way
  if (cost.irregular != 0 || Whole(goodsMonth[4]) != 0) return false;
  // Converted to double before multiplying, so a huge product cannot overflow qint64. With prices
  // of 5000 and 3000 thousandths, a quantity of 999 gives 7992000 and passes, while 1000 gives
  // 8000000 and does not.
  const double largest = double(Whole(goodsMonth[2]) + cost.maxPrice) * double(Whole(goodsMonth[3]));
  return largest < ExactLineLimit;
}

// SummaryState's table must exist, which RebuildSummaries checks first; the years come in no set
// order.
QList<int> SummaryYears(store::Database &db) {
  QList<int> years;
  db.Each(QStringLiteral("SELECT DISTINCT \"年份\" FROM %1").arg(store::Quoted(SummaryState().name)), {},
          [&](const store::Row &row) {
            years.append(row[0].toInt());
            return true;
          });
  return years;
}

GoodsCost SyncGoodsCost(store::Database &db, const GoodsKey &goods) {
  const GoodsCost now = CurrentGoodsCost(db, goods);
  // A shop whose summaries are not made yet gets them, priced afresh, at its next start.
  if (!db.TableExists(GoodsCosts().name)) return now;
  const GoodsCost before = StoredGoodsCost(db, goods);
  if (now == before) return now;
  for (const int year : SummaryYears(db)) {
    SummaryRows months(MonthTotals());
    // Each till's goods-month row reprices that till's month row.
    db.Each(QStringLiteral("SELECT \"月\", \"数量\", \"金额\", \"最大单价\", \"最大数量\", \"不规则\", "
                           "\"收银台\" FROM %1 WHERE \"条码\" = ?1 AND \"商品名称\" = ?2")
                .arg(store::Quoted(TableName(GoodsMonths(), year))),
            {goods.first, goods.second}, [&](const store::Row &row) {
              const qint64 quantity = Whole(row[1]);
              const qint64 amount = Whole(row[2]);
              // Only differences are added: going from 1 record to 2 and from a price sum of 3000
              // to 7000, a row with quantity 5 and amount 20000 adds 20000 to revenue and 4000 * 5
              // = 20000 to cost.
              const qint64 revenue = (now.records - before.records) * amount;
              const qint64 cost = (now.priceSum - before.priceSum) * quantity;
              // row.mid(1, 5) drops the month, so PricedExactly finds the largest price at 2, the
              // largest quantity at 3 and the irregular count at 4.
              months.Add({row[0], row[6]}, {store::IntegerText(revenue), store::IntegerText(cost),
                                    PricedExactly(row.mid(1, 5), now) ? QStringLiteral("0")
                                                                   : QStringLiteral("1"),
                                    QString(), QString()});
              return true;
            });
    // Goods with no rows in that year leave its month table untouched.
    if (months.IsEmpty()) continue;
    EnsureSummaryTables(db, year);
    months.Write(db, year);
  }
  // Without this the next sync would start from the old cost and add the same difference again.
  StoreGoodsCost(db, goods, now);
  return now;
}

}  // namespace summaries
