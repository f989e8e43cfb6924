#pragma once

#include <QtTest>
#include <functional>

#include "returns/take_back_sale.h"
#include "sales/checkout.h"
#include "sales/sales_fixture_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/value_text.h"

// A shop of 2019 with two goods in stock, A (5 yuan, 进价 2, category 饮料) and B (4 yuan,
// 进价 3, category 零食), each with 100 in stock, and sales stored through the checkout.
namespace return_fixture {

inline const QDateTime SaleTime(QDate(2019, 3, 5), QTime(10, 5));
inline const QDateTime ReturnTime(QDate(2019, 3, 5), QTime(10, 40));

inline void AddGoods(SalesFixture &f) {
  f.AddGoods({{"商品条码", "A"}, {"商品名称", "甲"}, {"商品类别", "饮料"}, {"单位", "瓶"}});
  f.AddGoods({{"商品条码", "B"}, {"商品名称", "乙"}, {"商品类别", "零食"}, {"单位", "包"}});
  f.AddStock({{"条码", "A"}, {"商品名称", "甲"}, {"进价", "2"}, {"售价", "5"}, {"数量", "100"}});
  f.AddStock({{"条码", "B"}, {"商品名称", "乙"}, {"进价", "3"}, {"售价", "4"}, {"数量", "100"}});
}

// One sale line: barcode, name, price, quantity; the subtotal is price × quantity.
inline sales::SoldLine Line(const QString &barcode, const QString &name, double price,
                            const QString &quantity) {
  return {barcode, name, "个", "", store::NumberText(price), quantity,
          store::NumberText(price * store::ReadDouble(quantity))};
}

// Stores a sale of lines at time with total (the lines' sum when empty); gives its number.
inline QString Sell(store::Database &db, const QList<sales::SoldLine> &lines,
                    const QDateTime &time = SaleTime, const QString &total = QString(),
                    std::function<void(sales::Sale &)> extra = {}) {
  sales::Sale sale;
  sale.time = time;
  sale.number = store::NextSaleNumber(db, time);
  double sum = 0;
  double pieces = 0;
  for (const sales::SoldLine &line : lines) {
    sum += store::ReadDouble(line.subtotal);
    pieces += store::ReadDouble(line.quantity);
  }
  sale.lines = lines;
  sale.totalQuantity = store::NumberText(pieces);
  sale.totalAmount = total.isEmpty() ? store::NumberText(sum) : total;
  if (extra) extra(sale);
  QString stored;
  const QString failure = sales::StoreSale(db, sale, &stored);
  if (!failure.isEmpty()) qFatal("cannot store the sale: %s", qPrintable(failure));
  return stored;
}

inline QString Return(store::Database &db, const QString &saleNumber, QMap<int, QString> quantities,
                      returns::ReturnOutcome *outcome = nullptr,
                      const QDateTime &time = ReturnTime) {
  return returns::StoreReturn(db, {saleNumber, time, QStringLiteral("店长"), quantities}, outcome);
}

inline QString Stock(store::Database &db, const QString &barcode) {
  return db.Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"), {barcode});
}

inline int Count(store::Database &db, const QString &table) {
  return int(db.RecordCount(table));
}

}  // namespace return_fixture
