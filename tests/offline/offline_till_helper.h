#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "sales/checkout.h"
#include "store/database.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

// A small shop on the server for the offline tills of the tests: a few goods at prices with
// cents, each with plenty of stock, and the sales a till takes of them while its server is
// away. The driver (offline_till_driver.cpp) and the tests share it, so the test knows what
// every sale the driver queued holds from the one line the driver writes about it.
namespace offline_till {

struct Goods {
  QString barcode;
  QString price;
};

inline const QList<Goods> ShopGoods = {{"6900000000011", "5"},
                                       {"6900000000028", "3.5"},
                                       {"6900000000035", "12.8"},
                                       {"6900000000042", "0.99"}};
inline constexpr int StartQuantity = 1000000;

inline QString NameOf(const QString &barcode) {
  return QStringLiteral("离线货品") + barcode.right(4);
}

// The goods and their stock, in one transaction.
inline QString Build(store::Database &db, int year) {
  store::CreateTables(db, year);
  return store::RunInTransaction(db, [&] {
    for (const Goods &goods : ShopGoods) {
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                             "VALUES (?1, ?2, '个')"),
              {goods.barcode, NameOf(goods.barcode)});
      db.Exec(
          QStringLiteral(
              "INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"单位\", \"进价\", "
              "\"售价\", \"批发价\", \"数量\") VALUES (?1, ?2, '个', '0.5', ?3, ?3, ?4)"),
          {goods.barcode, NameOf(goods.barcode), goods.price, store::IntegerText(StartQuantity)});
    }
  });
}

// What a sale holds, barcode by barcode: the pieces sold.
using Pieces = QHash<QString, qint64>;

// A sale's lines as one word, "barcode*pieces,barcode*pieces", newest line first.
inline QString LinesWord(const sales::Sale &sale) {
  QStringList words;
  for (const sales::SoldLine &line : sale.lines) words.append(line.barcode + '*' + line.quantity);
  return words.join(',');
}
inline Pieces ReadLinesWord(const QString &word) {
  Pieces pieces;
  for (const QString &line : word.split(',', Qt::SkipEmptyParts)) {
    const qsizetype star = line.indexOf('*');
    pieces[line.left(star)] += line.mid(star + 1).toLongLong();
  }
  return pieces;
}

// A cash sale of one to four lines taken at moment by the till, its totals exact.
inline sales::Sale RandomSale(QRandomGenerator &rng, const QDateTime &moment, int tillId) {
  sales::Sale sale;
  sale.time = moment;
  sale.tillId = tillId;
  sale.till = QStringLiteral("收银台%1").arg(tillId);
  qint64 amount = 0;
  qint64 pieces = 0;
  const int lines = rng.bounded(1, 5);
  for (int i = 0; i < lines; ++i) {
    const Goods &goods = ShopGoods[rng.bounded(int(ShopGoods.size()))];
    const int quantity = rng.bounded(1, 6);
    const qint64 subtotal = store::ReadThousandths(goods.price) * quantity;
    amount += subtotal;
    pieces += quantity;
    sales::SoldLine line{goods.barcode,
                         NameOf(goods.barcode),
                         QStringLiteral("个"),
                         QString(),
                         goods.price,
                         store::IntegerText(quantity),
                         store::ThousandthsText(subtotal)};
    line.originalPrice = goods.price;
    sale.lines.prepend(line);
  }
  sale.totalQuantity = store::IntegerText(pieces);
  sale.totalAmount = store::ThousandthsText(amount);
  sale.savings = QStringLiteral("0");
  return sale;
}

}  // namespace offline_till
