#pragma once

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "purchasing/add_purchase_line.h"
#include "purchasing/confirm_purchase.h"
#include "returns/take_back_sale.h"
#include "sales/checkout.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/value_text.h"

// A shop filled through the program's own checkout and purchase confirmation, from a seeded
// random stream: several years of sales and purchases over many goods and categories, member
// and promotion sales, goods sold without a stock record, goods split by the piece under their
// own barcode, one barcode shared by two goods, goods with two stock records, and purchase
// prices that change from month to month, and, when asked, goods taken back.
namespace generated_shop {

struct Goods {
  QString barcode;
  QString name;
  QString category;
  QString price;  // selling price
  bool stocked = true;
  bool selfBarcode = false;
};

inline QList<Goods> MakeGoods(QRandomGenerator &random, int count) {
  const QStringList categories = {"饮料", "零食", "日用", "粮油", "烟酒", "文具", "冷冻", ""};
  QList<Goods> goods;
  for (int k = 0; k < count; ++k) {
    Goods g;
    g.barcode = QStringLiteral("69%1").arg(k, 6, 10, QLatin1Char('0'));
    g.name = QStringLiteral("商品%1").arg(k);
    g.category = categories[k % categories.size()];
    g.price = store::NumberText(double(random.bounded(50, 5000)) / 100.0);
    g.stocked = k % 9 != 4;      // unpriced goods: sold without a stock record
    g.selfBarcode = k % 13 == 6;  // counted by the piece in 自拆分
    goods.append(g);
  }
  // One barcode carries two goods of different names.
  goods[1].barcode = goods[0].barcode;
  return goods;
}

inline void WriteCatalogueAndStock(store::Database &db, const QList<Goods> &goods) {
  const QString error = store::RunInTransaction(db, [&] {
    for (int k = 0; k < goods.size(); ++k) {
      const Goods &g = goods[k];
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\", \"商品条码\", \"商品名称\", "
                             "\"单位\", \"拆分数量\", \"条码\") VALUES (?1, ?2, ?3, '个', ?4, ?5)"),
              {g.category, g.barcode, g.name, g.selfBarcode ? QStringLiteral("6") : QString(),
               g.selfBarcode ? QStringLiteral("自条码") : QString()});
      if (!g.stocked) continue;
      // Every seventh goods has a second stock record: the profit meets it twice.
      const int records = k % 7 == 3 ? 2 : 1;
      for (int r = 0; r < records; ++r) {
        db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"条码\", \"商品名称\", \"单位\", "
                               "\"进价\", \"售价\", \"数量\") VALUES (?1, ?2, ?3, '个', ?4, ?5, '100000')"),
                {g.category, g.barcode, g.name,
                 store::NumberText(store::RoundTo(store::ReadAmount(g.price) * 0.7, 2) + r),
                 g.price});
      }
    }
    for (const QString card : {"K001", "K002"}) {
      db.Exec(QStringLiteral("INSERT INTO \"会员表\" (\"会员类别\", \"账号\", \"姓名\", \"使用次数\", "
                             "\"充值总额\", \"消费总额\", \"现金余额\", \"拥有积分\", \"已使用积分\", "
                             "\"有效性\") VALUES ('普通会员', ?1, '顾客', '0', '0', '0', '0', '0', '0', '真')"),
              {card});
    }
  });
  if (!error.isEmpty()) throw store::DbError(error);
}

inline QDateTime RandomMoment(QRandomGenerator &random, int year) {
  const QDate day = QDate(year, 1, 1).addDays(random.bounded(QDate(year, 1, 1).daysInYear()));
  return QDateTime(day, QTime(random.bounded(24), random.bounded(60), random.bounded(60)));
}

inline sales::Sale MakeSale(QRandomGenerator &random, const QList<Goods> &goods,
                            const QDateTime &moment) {
  sales::Sale sale;
  sale.time = moment;
  sale.number = QStringLiteral("0");
  double total = 0;
  int quantitySum = 0;
  const int lines = random.bounded(1, 6);
  const bool member = random.bounded(5) == 0;
  for (int i = 0; i < lines; ++i) {
    const Goods &g = goods[random.bounded(int(goods.size()))];
    sales::SoldLine line;
    line.barcode = g.barcode;
    line.name = g.name;
    line.unit = QStringLiteral("个");
    // A member pays a tenth less, to the cent.
    const double price = member ? store::RoundTo(store::ReadAmount(g.price) * 0.9, 2)
                                : double(store::ReadAmount(g.price));
    const int quantity = random.bounded(1, 6);
    line.price = store::NumberText(price);
    line.quantity = store::IntegerText(quantity);
    line.subtotal = store::NumberText(store::RoundTo(price * quantity, 2));
    total += store::RoundTo(price * quantity, 2);
    quantitySum += quantity;
    sale.lines.append(line);
  }
  sale.totalQuantity = store::IntegerText(quantitySum);
  sale.totalAmount = store::NumberText(store::RoundTo(total, 2));
  if (member) sale.member = members::MemberCharge{random.bounded(2) ? "K001" : "K002", "5", false, ""};
  if (random.bounded(4) == 0) {
    sale.promotion = promotions::PromotionCharge{QStringLiteral("满减"),
                                                 store::NumberText(random.bounded(1, 300) / 100.0), {}};
  }
  return sale;
}

inline purchasing::PurchaseDocument MakePurchase(QRandomGenerator &random, const QList<Goods> &goods,
                                                 int serial) {
  purchasing::PurchaseDocument document;
  document.autoNumber = QStringLiteral("0");
  document.supplier = QStringLiteral("供货商%1").arg(random.bounded(5));
  document.manualNumber = QStringLiteral("M%1").arg(serial);
  const int lines = random.bounded(1, 4);
  for (int i = 0; i < lines; ++i) {
    const Goods &g = goods[random.bounded(int(goods.size()))];
    if (purchasing::FindPurchaseLine(document.lines, g.barcode, g.name) >= 0) continue;
    // A purchase price that moves from purchase to purchase.
    const QString price = store::NumberText(
        store::RoundTo(store::ReadAmount(g.price) * (0.5 + random.bounded(40) / 100.0), 2));
    purchasing::PurchaseLine line = purchasing::NewPurchaseLine(
        {g.barcode, g.name, price, g.price, QString(), store::IntegerText(random.bounded(1, 50))});
    line[purchasing::CategoryColumn] = g.category;
    document.lines.append(line);
  }
  return document;
}

// Half an hour after the sale, its first line taken back in part: a quantity of one.
inline QString ReturnPartOf(store::Database &db, const QString &saleNumber,
                            const QDateTime &saleMoment) {
  const QDateTime moment = saleMoment.addSecs(30 * 60);
  if (moment.date().year() != saleMoment.date().year()) return {};
  return returns::StoreReturn(db, {saleNumber, moment, QStringLiteral("店长"), {{1, QStringLiteral("1")}}});
}

// Sales and purchases at random moments of years, written in the order of their moments.
// With returnEvery, about one sale in that many without a member is partly taken back (drawn
// from a stream of its own, so the shop is otherwise the same). The documents are stored by
// tills 1 to tills in turn.
inline QString Fill(store::Database &db, quint32 seed, const QList<int> &years, int salesPerYear,
                    int purchasesPerYear, int goodsCount, int returnEvery = 0, int tills = 1) {
  QRandomGenerator random(seed);
  QRandomGenerator returnDraws(seed + 1);
  const QList<Goods> goods = MakeGoods(random, goodsCount);
  WriteCatalogueAndStock(db, goods);
  struct Event {
    QDateTime moment;
    bool sale;
  };
  QList<Event> events;
  for (const int year : years) {
    for (int i = 0; i < salesPerYear; ++i) events.append({RandomMoment(random, year), true});
    for (int i = 0; i < purchasesPerYear; ++i) events.append({RandomMoment(random, year), false});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event &a, const Event &b) { return a.moment < b.moment; });
  int serial = 0;
  int turn = 0;
  for (const Event &event : events) {
    QString error;
    const int till = 1 + turn++ % tills;
    if (event.sale) {
      sales::Sale sale = MakeSale(random, goods, event.moment);
      sale.tillId = till;
      QString stored;
      error = sales::StoreSale(db, sale, &stored);
      if (error.isEmpty() && returnEvery > 0 && !sale.member &&
          returnDraws.bounded(returnEvery) == 0) {
        error = ReturnPartOf(db, stored, event.moment);
      }
    } else {
      purchasing::PurchaseDocument document = MakePurchase(random, goods, ++serial);
      document.tillId = till;
      if (document.lines.isEmpty()) continue;
      error = purchasing::StorePurchase(db, document, event.moment);
    }
    if (!error.isEmpty()) return error;
  }
  return {};
}

}  // namespace generated_shop
