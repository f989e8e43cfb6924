#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "figures/cash_figures.h"
#include "members/member_records.h"
#include "members/member_return.h"
#include "members/stored_value.h"
#include "payments/payment.h"
#include "promotions/promotion_sale.h"
#include "promotions/saving_shares.h"
#include "store/exact_money.h"
#include "pricing/adjust_price.h"
#include "receipts/receipt.h"
#include "reorder/supplier_return.h"
#include "returns/take_back_sale.h"
#include "purchasing/confirm_purchase.h"
#include "sales/checkout.h"
#include "sales/split_on_demand.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"
#include "summary_checks_helper.h"
#include "stock_loss_world_helper.h"

// A small shop whose every stored document can be checked against the stock: goods that are
// sold and purchased, goods whose prices are adjusted, and parent goods that open into child
// units at the counter. The writes are the program's own checkout, purchase confirmation,
// price adjustment and split on demand.
namespace shop_world {

inline const QStringList TradedGoods = {"6900000000011", "6900000000028", "6900000000035",
                                        "6900000000042"};
inline const QStringList PricedGoods = {"6900000000103", "6900000000110", "6900000000127"};
inline constexpr int StartQuantity = 1000000;
inline constexpr int SplitPairs = 3000;
inline constexpr int ParentUnits = 100;
inline const QString StartPrice = QStringLiteral("5");
// Member cards, served at the counter and topped up; they start with nothing.
inline const QStringList MemberCards = {"K001", "K002", "K003"};

// Apples sold by weight, to the gram, at 12.80 a kilogram.
inline const QString WeighedBarcode = QStringLiteral("2100000000123");
inline const QString WeighedPrice = QStringLiteral("12.8");

inline QString NameOf(const QString &barcode) { return QStringLiteral("货品") + barcode.right(4); }
inline QString ParentBarcode(int k) { return QStringLiteral("P%1").arg(k, 5, 10, QLatin1Char('0')); }
inline QString ChildBarcode(int k) { return QStringLiteral("C%1").arg(k, 5, 10, QLatin1Char('0')); }

inline void AddStock(store::Database &db, const QString &barcode, int quantity) {
  db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"单位\", \"进价\", "
                         "\"售价\", \"批发价\", \"数量\") VALUES (?1, ?2, '个', '2', ?3, '4', ?4)"),
          {barcode, NameOf(barcode), StartPrice, store::IntegerText(quantity)});
}

// The starting stock and catalogue, written in one transaction.
inline QString Build(store::Database &db) {
  store::CreateTables(db, store::Now().date().year());
  return store::RunInTransaction(db, [&] {
    for (const QString &barcode : TradedGoods + PricedGoods) {
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                             "VALUES (?1, ?2, '个')"),
              {barcode, NameOf(barcode)});
      AddStock(db, barcode, StartQuantity);
    }
    for (int k = 0; k < SplitPairs; ++k) {
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\", "
                             "\"拆分数量\", \"条码\") VALUES (?1, ?2, '箱', '10', ?3)"),
              {ParentBarcode(k), NameOf(ParentBarcode(k)), ChildBarcode(k)});
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                             "VALUES (?1, ?2, '瓶')"),
              {ChildBarcode(k), NameOf(ChildBarcode(k))});
      AddStock(db, ParentBarcode(k), ParentUnits);
    }
    db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品条码\", \"商品名称\", \"单位\") "
                           "VALUES (?1, ?2, 'kg')"),
            {WeighedBarcode, NameOf(WeighedBarcode)});
    db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"单位\", \"进价\", "
                           "\"售价\", \"数量\") VALUES (?1, ?2, 'kg', '8', ?3, ?4)"),
            {WeighedBarcode, NameOf(WeighedBarcode), WeighedPrice, store::IntegerText(StartQuantity)});
    const QString weighedProblem = weighed::WriteWeighedGoods(
        db, WeighedBarcode, weighed::WeighedGoods{WeighedBarcode, weighed::WeightUnit::Kilogram, 123});
    if (!weighedProblem.isEmpty()) throw store::DbError(weighedProblem);
    for (const QString &card : MemberCards) {
      db.Exec(QStringLiteral("INSERT INTO \"会员表\" (\"会员类别\", \"账号\", \"姓名\", \"使用次数\", "
                             "\"充值总额\", \"消费总额\", \"现金余额\", \"拥有积分\", \"已使用积分\", "
                             "\"有效性\") VALUES ('普通会员', ?1, '顾客', '0', '0', '0', '0', '0', '0', '真')"),
              {card});
    }
  });
}

// Operations the shop can be driven with; each is the program's own routine.
enum class Operation {
  Checkout,
  PurchaseConfirmation,
  PriceAdjustment,
  SplitOnDemand,
  MemberSale,
  MemberTopUp,
  PromotionSale,
  PaidCheckout,
  Return,
  WeighedCheckout,
  SupplierReturn,
  WriteOff,
  StockTakePosting
};
inline constexpr int OperationCount = 13;

// The operator of the sales taken at the payment window: each of them must have its
// payments, adding up to its total.
inline const QString PaymentWindowOperator = QStringLiteral("收款台");

inline QString StoreRandomSale(store::Database &db, QRandomGenerator &rng, const QString &number) {
  sales::Sale sale;
  sale.number = number;
  sale.time = store::Now();
  int total = 0;
  const int lines = rng.bounded(1, 6);
  for (int i = 0; i < lines; ++i) {
    const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
    const int quantity = rng.bounded(1, 9);
    total += quantity;
    sale.lines.append({barcode, NameOf(barcode), QStringLiteral("个"), QString(), StartPrice,
                       store::IntegerText(quantity), store::IntegerText(quantity * 5)});
  }
  sale.totalQuantity = store::IntegerText(total);
  sale.totalAmount = store::IntegerText(total * 5);
  return sales::StoreSale(db, sale);
}

// A sale to a member card, paid from the stored value when the balance covers it.
inline QString StoreRandomMemberSale(store::Database &db, QRandomGenerator &rng,
                                     const QString &number) {
  sales::Sale sale;
  sale.number = number;
  sale.time = store::Now();
  const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
  const int quantity = rng.bounded(1, 9);
  sale.lines.append({barcode, NameOf(barcode), QStringLiteral("个"), QString(), StartPrice,
                     store::IntegerText(quantity), store::IntegerText(quantity * 5)});
  sale.totalQuantity = store::IntegerText(quantity);
  sale.totalAmount = store::IntegerText(quantity * 5);
  const QString card = MemberCards[rng.bounded(int(MemberCards.size()))];
  const double balance = store::ReadDouble(db.Scalar(
      QStringLiteral("SELECT \"现金余额\" FROM \"会员表\" WHERE \"账号\" = ?1"), {card}));
  sale.member = members::MemberCharge{card, store::IntegerText(quantity * 5),
                                      balance >= quantity * 5 && rng.bounded(2) == 1, QString()};
  const QString failure = sales::StoreSale(db, sale);
  // Another till may have spent the card's balance since it was read here: the sale is then
  // refused whole, as the cashier at the counter is told, and nothing is stored.
  return failure.startsWith(QStringLiteral("储值余额不足")) ? QString() : failure;
}

// A sale at a special price of 4 instead of 5, with 满20减2 once it reaches 20: the header's
// saving and the promotion records go in with the sale.
inline QString StoreRandomPromotionSale(store::Database &db, QRandomGenerator &rng,
                                        const QString &number) {
  sales::Sale sale;
  sale.number = number;
  sale.time = store::Now();
  QList<promotions::PromotedLine> promoted;
  int pieces = 0;
  const int lines = rng.bounded(1, 4);
  for (int i = 0; i < lines; ++i) {
    const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
    const int quantity = rng.bounded(1, 9);
    pieces += quantity;
    const QString subtotal = store::IntegerText(quantity * 4);
    sale.lines.append({barcode, NameOf(barcode), QStringLiteral("个"), QString(), QStringLiteral("4"),
                       store::IntegerText(quantity), subtotal});
    promotions::PricedLine priced;
    priced.price = QStringLiteral("4");
    priced.subtotal = subtotal;
    priced.promotion = QStringLiteral("特价");
    priced.kind = promotions::SpecialPrice;
    priced.saving = quantity;
    promoted.append({barcode, NameOf(barcode), store::IntegerText(quantity), priced});
  }
  std::optional<promotions::SpendSaving> spend;
  if (pieces * 4 >= 20) {
    QList<int> covered;
    QList<qint64> charges;
    for (int i = 0; i < sale.lines.size(); ++i) {
      covered.append(i);
      charges.append(store::ReadThousandths(sale.lines[i].subtotal));
    }
    spend = promotions::SpendSaving{QStringLiteral("满20减2"), 20, 2, pieces * 4.0, pieces, covered};
    const QList<qint64> shares = promotions::ShareOverLines(2000, charges, covered);
    for (int i = 0; i < sale.lines.size(); ++i) sale.lines[i].spendSavingShare = shares[i];
  }
  sale.totalQuantity = store::IntegerText(pieces);
  sale.totalAmount = store::IntegerText(pieces * 4 - (spend ? 2 : 0));
  sale.promotion = promotions::ChargeOf(promoted, spend);
  return sales::StoreSale(db, sale);
}

// A sale taken at the payment window: part cash with change, the rest in another way, and
// for a member now and then part from the stored value.
inline QString StoreRandomPaidSale(store::Database &db, QRandomGenerator &rng,
                                   const QString &number) {
  sales::Sale sale;
  sale.number = number;
  sale.time = store::Now();
  sale.operatorName = PaymentWindowOperator;
  const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
  const int quantity = rng.bounded(1, 9);
  sale.lines.append({barcode, NameOf(barcode), QStringLiteral("个"), QString(), StartPrice,
                     store::IntegerText(quantity), store::IntegerText(quantity * 5)});
  sale.totalQuantity = store::IntegerText(quantity);
  sale.totalAmount = store::IntegerText(quantity * 5);
  const qint64 total = quantity * 500;
  const qint64 cash = rng.bounded(qint64(1), total + 1);
  qint64 fromBalance = 0;
  if (rng.bounded(2) == 1) {
    const QString card = MemberCards[rng.bounded(int(MemberCards.size()))];
    const qint64 balance = payments::Cents(db.Scalar(
        QStringLiteral("SELECT \"现金余额\" FROM \"会员表\" WHERE \"账号\" = ?1"), {card}));
    fromBalance = qMin(balance, total - cash);
    sale.member = members::MemberCharge{card, store::IntegerText(quantity * 5), fromBalance > 0,
                                        PaymentWindowOperator, payments::MoneyTextOfCents(fromBalance)};
    if (fromBalance > 0) sale.payments.append({payments::StoredValueWay, fromBalance, fromBalance, 0});
  }
  const qint64 rest = total - cash - fromBalance;
  if (rest > 0) sale.payments.append({QStringLiteral("微信"), rest, rest, 0});
  sale.payments.prepend({payments::CashWay, cash, cash + 1000, 1000});
  const QString failure = sales::StoreSale(db, sale);
  // As with the member sale: another till may have spent the balance read here, and the sale
  // is refused whole.
  return failure.startsWith(QStringLiteral("储值余额不足")) ? QString() : failure;
}

// Takes back part or all of one of the last few sales (two tills often pick the same one).
// A sale with nothing left, or a line another till took back a moment ago, is refused as the
// return window would refuse it: that is no failure of the store.
// Weighings of apples, each a line of its own with its weight to the gram, and now and then
// goods by the piece beside them.
inline QString StoreRandomWeighedSale(store::Database &db, QRandomGenerator &rng,
                                      const QString &number) {
  sales::Sale sale;
  sale.number = number;
  sale.time = store::Now();
  qint64 charged = 0;
  const int lines = rng.bounded(1, 4);
  for (int i = 0; i < lines; ++i) {
    const qint64 grams = rng.bounded(1, 10000);
    const qint64 charge = weighed::ChargeOfWeight(store::ReadThousandths(WeighedPrice), grams);
    charged += charge;
    sales::SoldLine line{WeighedBarcode, NameOf(WeighedBarcode), QStringLiteral("kg"), QString(),
                         WeighedPrice, weighed::QuantityText(grams), store::ThousandthsText(charge)};
    line.weighedUnit = QStringLiteral("kg");
    sale.lines.append(line);
  }
  int pieces = 0;
  if (rng.bounded(2) == 1) {
    const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
    pieces = rng.bounded(1, 9);
    charged += pieces * 5000;
    sale.lines.append({barcode, NameOf(barcode), QStringLiteral("个"), QString(), StartPrice,
                       store::IntegerText(pieces), store::IntegerText(pieces * 5)});
  }
  // A weighing counts as one item.
  sale.totalQuantity = store::IntegerText(lines + pieces);
  sale.totalAmount = store::ThousandthsText(charged);
  return sales::StoreSale(db, sale);
}

inline QString StoreRandomReturn(store::Database &db, QRandomGenerator &rng) {
  const QDateTime now = store::Now();
  const store::Rows recent = db.Query(
      QStringLiteral("SELECT \"自动单号\" FROM %1 ORDER BY rowid DESC LIMIT 3")
          .arg(store::Quoted(store::YearTableName(now.date().year(), store::SalesSuffix))));
  if (recent.isEmpty()) return {};
  const QString number = recent[rng.bounded(int(recent.size()))][0];
  QString problem;
  const std::optional<returns::SaleForReturn> sale =
      returns::LoadSaleForReturn(db, number, now, &problem);
  if (!sale) return {};
  returns::ReturnRequest request{number, now, QStringLiteral("店长"), {}};
  for (const returns::ReturnableLine &line : sale->lines) {
    const qint64 left = line.Left() / 1000;
    if (left > 0 && rng.bounded(2) == 1) {
      request.quantities.insert(line.position, store::IntegerText(rng.bounded(qint64(1), left + 1)));
    }
  }
  if (request.quantities.isEmpty()) return {};
  const QString failure = returns::StoreReturn(db, request);
  const bool raced = failure.contains(QStringLiteral("已全部退货")) ||
                     failure.contains(QStringLiteral("最多还能退"));
  return raced ? QString() : failure;
}

inline QString StoreRandomTopUp(store::Database &db, QRandomGenerator &rng) {
  return members::TopUp(db, {MemberCards[rng.bounded(int(MemberCards.size()))],
                             store::NumberText(rng.bounded(1, 10000) / 100.0),
                             QStringLiteral("现金"), QString(), store::Now()});
}

inline QString StoreRandomPurchase(store::Database &db, QRandomGenerator &rng,
                                   const QString &number) {
  purchasing::PurchaseDocument document;
  document.autoNumber = number;
  document.supplier = QStringLiteral("鲜丰批发");
  const int lines = rng.bounded(1, 6);
  for (int i = 0; i < lines; ++i) {
    const QString barcode = TradedGoods[rng.bounded(int(TradedGoods.size()))];
    const int quantity = rng.bounded(1, 30);
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = barcode;
    line[purchasing::NameColumn] = NameOf(barcode);
    line[purchasing::UnitColumn] = QStringLiteral("个");
    line[purchasing::PriceColumn] = QStringLiteral("2");
    line[purchasing::RetailColumn] = StartPrice;
    line[purchasing::WholesaleColumn] = QStringLiteral("4");
    line[purchasing::QuantityColumn] = store::IntegerText(quantity);
    line[purchasing::LineTotalColumn] = store::IntegerText(quantity * 2);
    document.lines.append(line);
  }
  return purchasing::StorePurchase(db, document, store::Now());
}

// A piece or a few of a traded goods sent back to the supplier of the purchases, never more
// than is left of what was bought from it; with nothing left to send back, a purchase instead.
inline QString StoreRandomSupplierReturn(store::Database &db, QRandomGenerator &rng) {
  const QString supplier = QStringLiteral("鲜丰批发");
  QList<reorder::ReturnableGoods> left;
  for (const reorder::ReturnableGoods &goods : reorder::ReturnableFromSupplier(db, supplier)) {
    if (goods.Left() >= 1000) left.append(goods);
  }
  if (left.isEmpty()) return StoreRandomPurchase(db, rng, store::NextPurchaseNumber(db, store::Now()));
  const reorder::ReturnableGoods &goods = left[rng.bounded(int(left.size()))];
  reorder::SupplierReturnRequest request;
  request.supplier = supplier;
  request.time = store::Now();
  request.lines.append({goods.barcode, goods.name,
                        store::IntegerText(rng.bounded(1, int(std::min<qint64>(goods.Left() / 1000, 3)) + 1)),
                        rng.bounded(2) ? QString() : QStringLiteral("1.8")});
  return reorder::StoreSupplierReturn(db, request);
}

inline QString StoreRandomAdjustment(store::Database &db, QRandomGenerator &rng) {
  pricing::AdjustRequest request;
  request.barcode = PricedGoods[rng.bounded(int(PricedGoods.size()))];
  request.name = NameOf(request.barcode);
  request.oldSellingPrice = db.Scalar(
      QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1"), {request.barcode});
  request.newSellingPrice = store::NumberText(5 + rng.bounded(1, 10000) / 100.0);
  request.reason = 0;
  return pricing::AdjustPrice(db, request, store::Now());
}

// Opens the next parent whose child has no stock yet; false when every pair is open. Tills
// running at once all reach for the same next parent, so two of them open the same case at
// the same moment again and again: it must be opened once.
inline bool OpenNextParent(store::Database &db) {
  const QString child = db.Scalar(
      QStringLiteral("SELECT g.\"条码\" FROM \"商品基本信息\" g WHERE g.\"条码\" LIKE 'C%' AND NOT EXISTS "
                     "(SELECT 1 FROM \"库存表\" s WHERE s.\"条码\" = g.\"条码\") ORDER BY g.rowid LIMIT 1"));
  if (child.isEmpty()) return false;
  return sales::SplitOnDemand(db, child, [](const sales::StockRecord &) {
    return std::optional<QString>(QStringLiteral("1.5"));
  });
}

// One operation of a till, as its panel would run it, with the numbers its panels would show:
// empty when stored, else the reason it was not.
inline QString StoreOperation(store::Database &db, Operation operation, QRandomGenerator &rng) {
  try {
    switch (operation) {
      case Operation::Checkout:
        return StoreRandomSale(db, rng, store::NextSaleNumber(db, store::Now()));
      case Operation::PurchaseConfirmation:
        return StoreRandomPurchase(db, rng, store::NextPurchaseNumber(db, store::Now()));
      case Operation::PriceAdjustment:
        return StoreRandomAdjustment(db, rng);
      case Operation::SplitOnDemand:
        OpenNextParent(db);
        return {};
      case Operation::MemberSale:
        return StoreRandomMemberSale(db, rng, store::NextSaleNumber(db, store::Now()));
      case Operation::MemberTopUp:
        return StoreRandomTopUp(db, rng);
      case Operation::PromotionSale:
        return StoreRandomPromotionSale(db, rng, store::NextSaleNumber(db, store::Now()));
      case Operation::PaidCheckout:
        return StoreRandomPaidSale(db, rng, store::NextSaleNumber(db, store::Now()));
      case Operation::Return:
        return StoreRandomReturn(db, rng);
      case Operation::WeighedCheckout:
        return StoreRandomWeighedSale(db, rng, store::NextSaleNumber(db, store::Now()));
      case Operation::SupplierReturn:
        return StoreRandomSupplierReturn(db, rng);
      case Operation::WriteOff:
        return stock_loss_world::StoreRandomWriteOff(db, rng, TradedGoods);
      case Operation::StockTakePosting:
        return stock_loss_world::StoreRandomCountPosting(db, rng, TradedGoods);
    }
  } catch (const store::DbError &e) {
    return e.message();
  }
  return {};
}

// What a check found: the counts of whole documents, or the first broken rule.
struct Findings {
  QString broken;
  int sales = 0;
  int purchases = 0;
  int adjustments = 0;
  int openedParents = 0;
  int memberSales = 0;
  int topUps = 0;
  int promotionSales = 0;
  int paidSales = 0;
  int returns = 0;
  int supplierReturns = 0;
  int writeOffs = 0;
  int stockTakes = 0;
};

// The sum of an integer text column, in SQL both engines read.
inline QString Total(const QString &column) {
  return QStringLiteral("COALESCE(sum(CAST(%1 AS INTEGER)), 0)").arg(column);
}
// The items of sale lines: pieces, and one for each weighing.
inline QString ItemsTotal(const QString &lines) {
  return QStringLiteral("COALESCE(sum(CASE WHEN %1.\"条码\" = '%2' THEN 1 ELSE CAST(%1.\"数量\" AS "
                        "INTEGER) END), 0)")
      .arg(lines, WeighedBarcode);
}
// The sum of a quantity column's thousandths over the rows of a query.
inline qint64 ThousandthsTotal(store::Database &db, const QString &sql, const QVariantList &params) {
  qint64 total = 0;
  for (const store::Row &row : db.Query(sql, params)) total += store::ReadThousandths(row[0]);
  return total;
}

// Every document whole or absent, every document number its own, and the stock exactly what
// the stored documents say.
inline Findings Check(store::Database &db) {
  Findings f;
  const auto fail = [&f](const QString &why) {
    if (f.broken.isEmpty()) f.broken = why;
  };
  if (db.Kind() == store::Database::Engine::Sqlite) {
    const QString integrity = db.Scalar(QStringLiteral("PRAGMA integrity_check"));
    if (integrity != QStringLiteral("ok")) fail(QStringLiteral("integrity_check: ") + integrity);
  }

  const int year = store::Now().date().year();
  const QString saleTable = store::Quoted(store::YearTableName(year, store::SalesSuffix));
  const QString saleLines = store::Quoted(store::YearTableName(year, store::SaleLinesSuffix));
  const QString buyTable = store::Quoted(store::YearTableName(year, store::PurchasesSuffix));
  const QString buyLines = store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix));
  const QString adjustTable = store::Quoted(store::YearTableName(year, store::AdjustmentsSuffix));
  const QString returnTable = store::Quoted(store::YearTableName(year, store::ReturnsSuffix));
  const QString returnLines = store::Quoted(store::YearTableName(year, store::ReturnLinesSuffix));

  // Each document its own number, whichever till stored it.
  for (const auto &[headers, kind] : {std::pair{saleTable, QStringLiteral("sale")},
                                      std::pair{buyTable, QStringLiteral("purchase")}}) {
    const store::Rows counts = db.Query(
        QStringLiteral("SELECT count(*), count(DISTINCT \"自动单号\") FROM %1").arg(headers));
    if (counts[0][0] != counts[0][1]) {
      fail(QStringLiteral("%1 numbers: %2 documents share %3 numbers")
               .arg(kind, counts[0][0], counts[0][1]));
    }
  }

  // Each sale header with exactly its lines, and no line without its header.
  for (const store::Row &row : db.Query(
           QStringLiteral("SELECT h.\"自动单号\", h.\"项目数\", h.\"品类数\", count(d.rowid), %3 "
                          "FROM %1 h LEFT JOIN %2 d ON d.\"单号\" = h.\"自动单号\" "
                          "GROUP BY h.rowid, h.\"自动单号\", h.\"项目数\", h.\"品类数\"")
               .arg(saleTable, saleLines, ItemsTotal(QStringLiteral("d"))))) {
    ++f.sales;
    if (row[1] != row[3] || store::ReadInteger(row[2]) != int(row[4].toDouble())) {
      fail(QStringLiteral("sale %1: header says %2 lines / %3 pieces, stored %4 / %5")
               .arg(row[0], row[1], row[2], row[3], row[4]));
    }
  }
  const auto orphans = [&](const QString &lines, const QString &key, const QString &headers,
                           const QString &headerKey) {
    return db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 NOT IN (SELECT %4 FROM %3)")
                         .arg(lines, key, headers, headerKey))
        .toInt();
  };
  if (int n = orphans(saleLines, "\"单号\"", saleTable, "\"自动单号\"")) {
    fail(QStringLiteral("%1 sale lines without their sale").arg(n));
  }
  for (const store::Row &row : db.Query(
           QStringLiteral("SELECT h.\"自动单号\", h.\"品类数\", count(d.rowid) FROM %1 h LEFT JOIN "
                          "%2 d ON d.\"自动单号\" = h.\"自动单号\" "
                          "GROUP BY h.rowid, h.\"自动单号\", h.\"品类数\"")
               .arg(buyTable, buyLines))) {
    ++f.purchases;
    if (row[1] != row[2]) {
      fail(QStringLiteral("purchase %1: header says %2 lines, stored %3").arg(row[0], row[1], row[2]));
    }
  }
  if (int n = orphans(buyLines, "\"自动单号\"", buyTable, "\"自动单号\"")) {
    fail(QStringLiteral("%1 purchase lines without their purchase").arg(n));
  }

  // Adjustments numbered 1..n without a gap, and each price the last adjustment's.
  const store::Rows numbers = db.Query(
      QStringLiteral("SELECT count(*), min(CAST(\"单号\" AS INTEGER)), max(CAST(\"单号\" AS INTEGER)), "
                     "count(DISTINCT \"单号\") FROM %1")
          .arg(adjustTable));
  f.adjustments = numbers[0][0].toInt();
  if (f.adjustments > 0 && (numbers[0][1] != "1" || numbers[0][2].toInt() != f.adjustments ||
                            numbers[0][3].toInt() != f.adjustments)) {
    fail(QStringLiteral("adjustment numbers are not 1..%1").arg(f.adjustments));
  }
  for (const QString &barcode : PricedGoods) {
    const QString last = db.Scalar(
        QStringLiteral("SELECT \"新售价\" FROM %1 WHERE \"条码\" = ?1 ORDER BY rowid DESC LIMIT 1")
            .arg(adjustTable),
        {barcode});
    const QString price =
        db.Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1"), {barcode});
    if (price != (last.isEmpty() ? StartPrice : last)) {
      fail(QStringLiteral("price of %1 is %2, last adjustment says %3").arg(barcode, price, last));
    }
  }

  // An opened parent lost exactly one unit and its child holds the split units.
  for (const store::Row &row : db.Query(QStringLiteral(
           "SELECT p.\"条码\", p.\"数量\", (SELECT count(*) FROM \"库存表\" c WHERE c.\"条码\" = "
           "'C' || substr(p.\"条码\", 2)), (SELECT min(c.\"数量\") FROM \"库存表\" c WHERE "
           "c.\"条码\" = 'C' || substr(p.\"条码\", 2)) FROM \"库存表\" p WHERE p.\"条码\" LIKE 'P%'"))) {
    const int children = row[2].toInt();
    f.openedParents += children;
    if (children > 1 || row[1].toInt() != ParentUnits - children ||
        (children == 1 && row[3] != QStringLiteral("10"))) {
      fail(QStringLiteral("parent %1 holds %2 units with %3 child records of %4")
               .arg(row[0], row[1], row[2], row[3]));
    }
  }
  // Each sale's lines, less their shares of the savings on the whole sale, add up to its total,
  // as the receipt and the returns read them.
  const QString savingsTable = store::YearTableName(year, store::SaleSavingsSuffix);
  if (db.TableExists(savingsTable)) {
    QHash<QString, qint64> money;
    for (const store::Row &row : db.Query(
             QStringLiteral("SELECT \"单号\", \"单项合计\", \"满减分摊\", \"整单折让分摊\" FROM %1")
                 .arg(store::Quoted(savingsTable)))) {
      money[row[0]] += store::ReadThousandths(row[1]) - store::ReadThousandths(row[2]) -
                       store::ReadThousandths(row[3]);
    }
    for (const store::Row &row :
         db.Query(QStringLiteral("SELECT \"自动单号\", \"总金额\" FROM %1").arg(saleTable))) {
      const auto found = money.constFind(row[0]);
      if (found == money.constEnd()) {
        fail(QStringLiteral("sale %1 has no savings records").arg(row[0]));
      } else if (*found != store::ReadThousandths(row[1])) {
        fail(QStringLiteral("sale %1: total %2, its lines' money %3")
                 .arg(row[0], row[1], store::ThousandthsText(*found)));
      }
    }
  }
  // Each sale with a saving has promotion records adding up to it, and no record is left
  // without its sale.
  for (const store::Row &row : db.Query(
           QStringLiteral("SELECT h.\"自动单号\", h.\"优惠额度\", count(p.rowid) FROM %1 h LEFT JOIN "
                          "\"活动销售\" p ON p.\"单号\" = h.\"自动单号\" WHERE h.\"优惠额度\" <> '' "
                          "GROUP BY h.rowid, h.\"自动单号\", h.\"优惠额度\"")
               .arg(saleTable))) {
    ++f.promotionSales;
    store::MoneySum saving;
    for (const store::Row &record :
         db.Query(QStringLiteral("SELECT \"优惠\" FROM \"活动销售\" WHERE \"单号\" = ?1"), {row[0]})) {
      saving.Add(store::ReadDouble(record[0]));
    }
    if (row[2].toInt() == 0 || store::MoneyText(saving.Value()) != row[1]) {
      fail(QStringLiteral("promotion sale %1: header saves %2, %3 records save %4")
               .arg(row[0], row[1], row[2], store::MoneyText(saving.Value())));
    }
  }
  if (int n = orphans(QStringLiteral("\"活动销售\""), "\"单号\"", saleTable, "\"自动单号\"")) {
    fail(QStringLiteral("promotion sale records: %1 without their sale").arg(n));
  }
  // Each sale of the payment window with its payments, adding up to its total; no payment
  // without its sale.
  const QString paymentTable = store::Quoted(store::YearTableName(year, store::PaymentsSuffix));
  for (const store::Row &row : db.Query(
           QStringLiteral("SELECT \"自动单号\", \"总金额\" FROM %1 WHERE \"操作员\" = ?1").arg(saleTable),
           {PaymentWindowOperator})) {
    ++f.paidSales;
    qint64 paid = 0;
    for (const store::Row &p : db.Query(
             QStringLiteral("SELECT \"金额\" FROM %1 WHERE \"单号\" = ?1").arg(paymentTable), {row[0]})) {
      paid += payments::Cents(p[0]);
    }
    if (paid != payments::Cents(row[1])) {
      fail(QStringLiteral("sale %1 of %2 has payments of %3")
               .arg(row[0], row[1], payments::MoneyTextOfCents(paid)));
    }
  }
  // Refunds are payments of a return; until the first return there is no table of them.
  const bool returnsStored = db.TableExists(store::YearTableName(year, store::ReturnsSuffix));
  const int paymentsOfNoSale =
      returnsStored ? db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"单号\" NOT IN "
                                               "(SELECT \"自动单号\" FROM %2) AND \"单号\" NOT IN "
                                               "(SELECT \"自动单号\" FROM %3)")
                                    .arg(paymentTable, saleTable, returnTable))
                          .toInt()
                    : orphans(paymentTable, "\"单号\"", saleTable, "\"自动单号\"");
  if (paymentsOfNoSale > 0) fail(QStringLiteral("%1 payments without their sale").arg(paymentsOfNoSale));

  // Each return whole: its header with exactly its lines, numbered in its own series; no line
  // of a sale taken back beyond what was sold, over all its returns; the refunds of a paid
  // sale stored as its negative payments; no sale refunded beyond its total.
  {
    const store::Rows counts = db.Query(
        QStringLiteral("SELECT count(*), count(DISTINCT \"自动单号\") FROM %1").arg(returnTable));
    if (!counts.isEmpty() && counts[0][0] != counts[0][1]) {
      fail(QStringLiteral("return numbers: %1 returns share %2 numbers").arg(counts[0][0], counts[0][1]));
    }
  }
  for (const store::Row &row : db.Query(
           QStringLiteral("SELECT h.\"自动单号\", h.\"项目数\", h.\"品类数\", count(d.rowid), %3 "
                          "FROM %1 h LEFT JOIN %2 d ON d.\"单号\" = h.\"自动单号\" "
                          "GROUP BY h.rowid, h.\"自动单号\", h.\"项目数\", h.\"品类数\"")
               .arg(returnTable, returnLines, Total(QStringLiteral("d.\"数量\""))))) {
    ++f.returns;
    if (row[1] != row[3] || store::ReadInteger(row[2]) != int(row[4].toDouble())) {
      fail(QStringLiteral("return %1: header says %2 lines / %3 pieces, stored %4 / %5")
               .arg(row[0], row[1], row[2], row[3], row[4]));
    }
  }
  if (int n = orphans(returnLines, "\"单号\"", returnTable, "\"自动单号\"")) {
    fail(QStringLiteral("return lines: %1 without their return").arg(n));
  }
  for (const store::Row &sale : db.Query(
           QStringLiteral("SELECT DISTINCT \"原单号\" FROM %1").arg(returnLines))) {
    const store::Rows sold = db.Query(
        QStringLiteral("SELECT \"数量\" FROM %1 WHERE \"单号\" = ?1 ORDER BY rowid").arg(saleLines),
        {sale[0]});
    QMap<int, qint64> returned;
    for (const store::Row &line : db.Query(
             QStringLiteral("SELECT \"行号\", \"数量\" FROM %1 WHERE \"原单号\" = ?1").arg(returnLines),
             {sale[0]})) {
      returned[line[0].toInt()] += store::ReadThousandths(line[1]);
    }
    for (auto it = returned.cbegin(); it != returned.cend(); ++it) {
      if (it.key() < 1 || it.key() > sold.size() ||
          it.value() > store::ReadThousandths(sold[it.key() - 1][0])) {
        fail(QStringLiteral("return of sale %1: line %2 taken back %3 times, sold %4")
                 .arg(sale[0]).arg(it.key()).arg(it.value())
                 .arg(it.key() >= 1 && it.key() <= sold.size() ? sold[it.key() - 1][0] : "none"));
      }
    }
    const QString total = db.Scalar(
        QStringLiteral("SELECT \"总金额\" FROM %1 WHERE \"自动单号\" = ?1").arg(saleTable), {sale[0]});
    const bool paid = !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"单号\" = ?1").arg(paymentTable),
                                 {sale[0]}).isEmpty();
    qint64 refunded = 0;
    for (const store::Row &r : db.Query(
             QStringLiteral("SELECT \"自动单号\", \"总金额\" FROM %1 WHERE \"原单号\" = ?1").arg(returnTable),
             {sale[0]})) {
      refunded += payments::Cents(r[1]);
      if (!paid) continue;
      qint64 back = 0;
      for (const store::Row &p : db.Query(
               QStringLiteral("SELECT \"金额\" FROM %1 WHERE \"单号\" = ?1").arg(paymentTable), {r[0]})) {
        back -= payments::Cents(p[0]);
      }
      if (back != payments::Cents(r[1])) {
        fail(QStringLiteral("return %1 of %2 has refunds of %3")
                 .arg(r[0], r[1], payments::MoneyTextOfCents(back)));
      }
    }
    if (refunded > payments::Cents(total)) {
      fail(QStringLiteral("return of sale %1: %2 refunded of %3")
               .arg(sale[0], payments::MoneyTextOfCents(refunded), total));
    }
  }

  // Each return to the supplier whole: its header's count and quantity are its lines'.
  const QString goodsBackTable = store::Quoted(store::YearTableName(year, store::SupplierReturnsSuffix));
  const QString goodsBackLines =
      store::Quoted(store::YearTableName(year, store::SupplierReturnLinesSuffix));
  for (const store::Row &r : db.Query(QStringLiteral("SELECT \"自动单号\", \"品类数\", \"数量\", \"总金额\" "
                                                     "FROM %1 ORDER BY rowid").arg(goodsBackTable))) {
    const store::Rows lines = db.Query(
        QStringLiteral("SELECT count(*), %2 FROM %1 WHERE \"单号\" = ?1").arg(goodsBackLines, Total(QStringLiteral("\"数量\""))),
        {r[0]});
    const qint64 money = ThousandthsTotal(
        db, QStringLiteral("SELECT \"小计\" FROM %1 WHERE \"单号\" = ?1").arg(goodsBackLines), {r[0]});
    if (lines[0][0] != r[1] || store::ReadInteger(lines[0][1]) != store::ReadInteger(r[2]) ||
        money != store::ReadThousandths(r[3])) {
      fail(QStringLiteral("supplier return %1 has %2 lines of %3 for %4, its header says %5 of %6 for %7")
               .arg(r[0], lines[0][0], lines[0][1], store::ThousandthsText(money), r[1], r[2], r[3]));
    }
    ++f.supplierReturns;
  }
  if (db.Scalar(QStringLiteral("SELECT count(*) FROM %1 l WHERE NOT EXISTS (SELECT 1 FROM %2 h "
                               "WHERE h.\"自动单号\" = l.\"单号\")").arg(goodsBackLines, goodsBackTable)) != QStringLiteral("0") &&
      db.TableExists(store::YearTableName(year, store::SupplierReturnLinesSuffix))) {
    fail(QStringLiteral("supplier return lines without their header"));
  }

  const stock_loss_world::Losses losses = stock_loss_world::CheckLossDocuments(db, year, fail);
  f.writeOffs = losses.writeOffs;
  f.stockTakes = losses.stockTakes;

  // Traded goods: the start, less what the stored sales took, plus what the purchases brought
  // and the returns took back, less what went back to the supplier.
  for (const QString &barcode : TradedGoods) {
    const int sold = int(db.Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE \"条码\" = ?1")
                                       .arg(saleLines, Total(QStringLiteral("\"数量\""))),
                                   {barcode})
                             .toDouble());
    const int bought = int(db.Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE \"条码\" = ?1")
                                         .arg(buyLines, Total(QStringLiteral("\"数量\""))),
                                     {barcode})
                               .toDouble());
    const int returned = int(db.Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE \"条码\" = ?1")
                                           .arg(returnLines, Total(QStringLiteral("\"数量\""))),
                                       {barcode})
                                 .toDouble());
    const int sentBack = int(db.Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE \"条码\" = ?1")
                                           .arg(goodsBackLines, Total(QStringLiteral("\"数量\""))),
                                       {barcode})
                                 .toDouble());
    const int stock = db.Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"),
                                {barcode})
                          .toInt();
    // Less what was written off, moved by what the posted counts found.
    const int lost = stock_loss_world::StockChangeOf(db, year, barcode);
    if (stock != StartQuantity - sold + bought + returned - sentBack + lost) {
      fail(QStringLiteral("stock of %1 is %2, documents say %3")
               .arg(barcode)
               .arg(stock)
               .arg(StartQuantity - sold + bought + returned - sentBack + lost));
    }
  }

  // The weighed goods: the start less every weight sold, plus the weights taken back, to
  // the gram.
  {
    const qint64 sold = ThousandthsTotal(
        db, QStringLiteral("SELECT \"数量\" FROM %1 WHERE \"条码\" = ?1").arg(saleLines), {WeighedBarcode});
    const qint64 returned = ThousandthsTotal(
        db, QStringLiteral("SELECT \"数量\" FROM %1 WHERE \"条码\" = ?1").arg(returnLines),
        {WeighedBarcode});
    const qint64 stock = store::ReadThousandths(
        db.Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"), {WeighedBarcode}));
    if (stock != qint64(StartQuantity) * 1000 - sold + returned) {
      fail(QStringLiteral("stock of %1 is %2 kg, documents say %3 kg")
               .arg(WeighedBarcode, store::ThousandthsText(stock),
                    store::ThousandthsText(qint64(StartQuantity) * 1000 - sold + returned)));
    }
  }

  // Each member's counters are what its stored sales and records add up to.
  const QString records = store::Quoted(store::YearTableName(year, store::MemberRecordsSuffix));
  for (const QString &card : MemberCards) {
    store::MoneySum spent, topUps, paid;
    qint64 points = 0;
    int uses = 0;
    for (const store::Row &row :
         db.Query(QStringLiteral("SELECT \"总金额\", \"本单积分\" FROM %1 WHERE \"客户卡号\" = ?1")
                      .arg(saleTable),
                  {card})) {
      spent.Add(store::ReadDouble(row[0]));
      points += row[1].toLongLong();
      ++uses;
    }
    for (const store::Row &row :
         db.Query(QStringLiteral("SELECT \"总金额\", \"退还积分\" FROM %1 WHERE \"客户卡号\" = ?1")
                      .arg(returnTable),
                  {card})) {
      spent.Add(-store::ReadDouble(row[0]));
      points -= row[1].toLongLong();
    }
    for (const store::Row &row :
         db.Query(QStringLiteral("SELECT \"类别\", \"金额\", \"单号\" FROM %1 WHERE \"账号\" = ?1")
                      .arg(records),
                  {card})) {
      if (row[0] == members::StoredValueRefundKind) {
        paid.Add(store::ReadDouble(row[1]));
        if (db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"自动单号\" = ?1 AND "
                                     "\"客户卡号\" = ?2").arg(returnTable),
                      {row[2], card}) != QStringLiteral("1")) {
          fail(QStringLiteral("member %1 refunded by return %2, which is not stored").arg(card, row[2]));
        }
      } else if (row[0] == members::TopUpKind) {
        topUps.Add(store::ReadDouble(row[1]));
        ++f.topUps;
      } else if (row[0] == members::StoredValuePaymentKind) {
        paid.Add(-store::ReadDouble(row[1]));
        if (db.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"自动单号\" = ?1 AND "
                                     "\"客户卡号\" = ?2").arg(saleTable),
                      {row[2], card}) != QStringLiteral("1")) {
          fail(QStringLiteral("member %1 paid for sale %2, which is not stored").arg(card, row[2]));
        }
      }
    }
    f.memberSales += uses;
    store::MoneySum balance = topUps;
    balance.Add(paid.Value());
    const store::Row stored = db.Query(
        QStringLiteral("SELECT \"拥有积分\", \"消费总额\", \"使用次数\", \"现金余额\", \"充值总额\" "
                       "FROM \"会员表\" WHERE \"账号\" = ?1"),
        {card}).value(0);
    const QStringList expected = {store::IntegerText(points), store::MoneyText(spent.Value()),
                                  store::IntegerText(uses), store::MoneyText(balance.Value()),
                                  store::MoneyText(topUps.Value())};
    if (stored != expected) {
      fail(QStringLiteral("member %1 holds %2, sales and records say %3")
               .arg(card, stored.join(QLatin1Char('/')), expected.join(QLatin1Char('/'))));
    }
  }
  // Every sale's receipt, read back from the books, says its stored total, and its lines less
  // their savings add up to it.
  for (const store::Row &row :
       db.Query(QStringLiteral("SELECT \"自动单号\", \"总金额\" FROM %1").arg(saleTable))) {
    const std::optional<receipts::Receipt> receipt = receipts::ReceiptForStoredSale(db, row[0], true);
    if (!receipt) {
      fail(QStringLiteral("sale %1 has no receipt").arg(row[0]));
    } else if (store::ReadThousandths(receipt->total) != store::ReadThousandths(row[1]) ||
               receipts::LinesAfterSavings(*receipt) != store::ReadThousandths(row[1])) {
      fail(QStringLiteral("sale %1 of %2: its receipt says %3, its lines %4")
               .arg(row[0], row[1], receipt->total,
                    store::ThousandthsText(receipts::LinesAfterSavings(*receipt))));
    }
  }
  // The cash the day's cash-up expects is the cash the payment and member records took in
  // and gave back, and the drawers' floats less their paid-outs.
  {
    const QDate today = store::Now().date();
    const figures::CashFigures cash = figures::CashOfDay(db, today, store::AllTills, QString());
    const auto ofToday = [&today](const QString &time) {
      return store::ReadDateTime(time).date() == today;
    };
    qint64 recorded = 0;
    for (const store::Row &p : db.Query(
             QStringLiteral("SELECT \"金额\", \"时间\" FROM %1 WHERE \"方式\" = ?1").arg(paymentTable),
             {payments::CashWay})) {
      if (ofToday(p[1])) recorded += payments::Cents(p[0]);
    }
    const QString memberRecords = store::YearTableName(year, store::MemberRecordsSuffix);
    if (db.TableExists(memberRecords)) {
      for (const store::Row &r : db.Query(
               QStringLiteral("SELECT \"金额\", \"时间\" FROM %1 WHERE \"类别\" = ?1 AND "
                              "\"支付方式\" = ?2")
                   .arg(store::Quoted(memberRecords)),
               {members::TopUpKind, payments::CashWay})) {
        if (ofToday(r[1])) recorded += payments::Cents(r[0]);
      }
    }
    const QString drawer = store::YearTableName(year, store::CashDrawerSuffix);
    if (db.TableExists(drawer)) {
      for (const store::Row &r : db.Query(
               QStringLiteral("SELECT \"类别\", \"金额\", \"时间\" FROM %1").arg(store::Quoted(drawer)))) {
        if (ofToday(r[2])) recorded += (r[0] == store::PaidOutKind ? -1 : 1) * payments::Cents(r[1]);
      }
    }
    if (cash.cashExpectedCents != recorded) {
      fail(QStringLiteral("cash-up expects %1 in cash, the records hold %2")
               .arg(payments::MoneyTextOfCents(cash.cashExpectedCents),
                    payments::MoneyTextOfCents(recorded)));
    }
  }
  // The summaries were written in each document's own transaction: after any kill they still
  // cover every stored document and give the figures a fresh walk over the lines gives.
  if (summaries::SummariesNeedRebuild(db)) fail(QStringLiteral("summaries do not cover the documents"));
  const QString summaryProblem =
      summary_checks::YearMismatch(db, year, false, {store::Now().date()});
  if (!summaryProblem.isEmpty()) fail(QStringLiteral("summaries: ") + summaryProblem);
  return f;
}

}  // namespace shop_world
