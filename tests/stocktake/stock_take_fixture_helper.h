/*
 * Builds the small shop that the stocktake tests share and wraps the calls they repeat. A test
 * makes a SalesFixture, fills it with AddShop, opens a count with MustStart and enters quantities
 * with MustCount; StockOf then reads the book. Moments are passed in from Start and At instead of
 * being taken from the clock, so texts and numbers with times in them can be compared exactly.
 */
#pragma once

#include <QtTest>

#include "returns/return_fixture_helper.h"
#include "stocktake/open_count.h"
#include "store/schema.h"

// A shop of 2019 with four goods in stock: A (piece, 进价 2.35, 100 in stock, 饮料), B (piece,
// 进价 3.10, 50, 饮料), W (weighed in kg, 进价 12.5, 10.5 kg, 生鲜) and C (piece, 进价 1.99, 7,
// 零食); A and W were bought from 甲商行, B from 乙商行.
namespace stock_take_fixture {

inline const QDateTime Start(QDate(2019, 6, 3), QTime(8, 0));
inline QDateTime At(int hour, int minute = 0) { return QDateTime(Start.date(), QTime(hour, minute)); }

// The 小计 values are cost times quantity, such as 12.5 × 10.5 = 131.25 for W. Tests compare exact
// amounts worked out from these figures, so a change here moves their results.
inline void AddShop(SalesFixture &f) {
  f.AddGoods({{"商品条码", "A"}, {"商品名称", "甲"}, {"商品类别", "饮料"}, {"单位", "瓶"}});
  f.AddGoods({{"商品条码", "B"}, {"商品名称", "乙"}, {"商品类别", "饮料"}, {"单位", "瓶"}});
  f.AddGoods({{"商品条码", "W"}, {"商品名称", "苹果"}, {"商品类别", "生鲜"}, {"单位", "kg"}});
  f.AddGoods({{"商品条码", "C"}, {"商品名称", "丙"}, {"商品类别", "零食"}, {"单位", "包"}});
  f.AddStock({{"商品类别", "饮料"}, {"条码", "A"}, {"商品名称", "甲"}, {"单位", "瓶"}, {"进价", "2.35"},
              {"售价", "5"}, {"数量", "100"}, {"小计", "235"}});
  f.AddStock({{"商品类别", "饮料"}, {"条码", "B"}, {"商品名称", "乙"}, {"单位", "瓶"}, {"进价", "3.1"},
              {"售价", "6"}, {"数量", "50"}, {"小计", "155"}});
  f.AddStock({{"商品类别", "生鲜"}, {"条码", "W"}, {"商品名称", "苹果"}, {"单位", "kg"},
              {"进价", "12.5"}, {"售价", "20"}, {"数量", "10.5"}, {"小计", "131.25"}});
  f.AddStock({{"商品类别", "零食"}, {"条码", "C"}, {"商品名称", "丙"}, {"单位", "包"}, {"进价", "1.99"},
              {"售价", "3"}, {"数量", "7"}, {"小计", "13.93"}});
  sales_fixture::Insert(f.Db(), store::WeighedGoodsTable,
                        {{"商品条码", "W"}, {"计价单位", "kg"}, {"PLU", "1"}});
  // A supplier is tied to goods through the purchase lines: the line shares its 自动单号 with a
  // purchase that names the supplier. C has no line and so belongs to no supplier.
  const QString purchases = store::YearTableName(2019, store::PurchasesSuffix);
  const QString lines = store::YearTableName(2019, store::PurchaseLinesSuffix);
  sales_fixture::Insert(f.Db(), purchases, {{"自动单号", "201905010900" "1"}, {"供货商", "甲商行"}});
  sales_fixture::Insert(f.Db(), purchases, {{"自动单号", "201905010900" "2"}, {"供货商", "乙商行"}});
  sales_fixture::Insert(f.Db(), lines, {{"自动单号", "201905010900" "1"}, {"条码", "A"}});
  sales_fixture::Insert(f.Db(), lines, {{"自动单号", "201905010900" "1"}, {"条码", "W"}});
  sales_fixture::Insert(f.Db(), lines, {{"自动单号", "201905010900" "2"}, {"条码", "B"}});
}

inline stocktake::Counter CounterAt(const QDateTime &moment, const QString &till = QStringLiteral("1号收银台")) {
  return {QStringLiteral("店长"), till, moment};
}

// An empty text from StartCount means success. The default scope is the whole shop. A failure ends
// the run, so tests of refusals call StartCount themselves.
inline void MustStart(store::Database &db, const stocktake::CountScope &scope = {}) {
  const QString problem = stocktake::StartCount(db, scope, CounterAt(Start));
  if (!problem.isEmpty()) qFatal("cannot start the count: %s", qPrintable(problem));
}

// Quantities are whole thousandths: 93000 is 93 pieces and 10235 is 10.235 kg.
inline void MustCount(store::Database &db, const QString &barcode, qint64 thousandths,
                      const QDateTime &moment,
                      stocktake::CountMode mode = stocktake::CountMode::Set) {
  const QString problem = stocktake::RecordCount(db, barcode, thousandths, mode, CounterAt(moment));
  if (!problem.isEmpty()) qFatal("cannot count %s: %s", qPrintable(barcode), qPrintable(problem));
}

// A column name cannot be bound as a parameter, so it is quoted into the statement, while the
// barcode is bound.
inline QString StockOf(store::Database &db, const QString &barcode, const QString &column = QStringLiteral("数量")) {
  return db.Scalar(QStringLiteral("SELECT %1 FROM \"库存表\" WHERE \"条码\" = ?1").arg(store::Quoted(column)),
                   {barcode});
}

}  // namespace stock_take_fixture
