/*
 * Builds sales for the figures tests in the order a till would: RingUp prices each line, applies
 * the best spend-and-save promotion over the whole sale and fills in totals, savings, member
 * charge and payment; Store then writes the result through the checkout. AddGoods has to put the
 * goods and their stock into the fixture's database first. Money is summed as whole thousandths
 * and paid in cents, so no sum here is kept in floating point.
 */
#pragma once

#include <QtTest>
#include <optional>

#include "members/member_sale.h"
#include "payments/payment.h"
#include "promotions/line_pricing.h"
#include "promotions/promotion.h"
#include "promotions/promotion_fixture_helper.h"
#include "promotions/promotion_sale.h"
#include "promotions/saving_shares.h"
#include "sales/checkout.h"
#include "sales/line_savings.h"
#include "sales/sale_totals.h"
#include "sales/sales_fixture_helper.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/value_text.h"

// Sales rung up the way the sale grid prices them (member rate, line promotions, 满减 and
// their shares) and stored through the checkout, so the figures are read from what a till
// really writes.
namespace figures_day {

struct Goods {
  QString barcode;
  QString name;
  QString category;
  QString price;
};

inline const Goods Cola{"D1", "可乐", "饮料", "100"};
inline const Goods Tea{"D2", "绿茶", "饮料", "3.5"};
inline const Goods Chips{"S1", "薯片", "零食", "50"};
inline const Goods Nuts{"S2", "坚果", "零食", "199.99"};
inline const QList<Goods> AllGoods{Cola, Tea, Chips, Nuts};

// Goods and stock records get the same barcode, name and category. The stock price equals
// Goods::price, which RingUp uses without looking at the stock.
inline void AddGoods(SalesFixture &f) {
  for (const Goods &g : AllGoods) {
    f.AddGoods({{"商品条码", g.barcode}, {"商品名称", g.name}, {"商品类别", g.category}});
    f.AddStock({{"商品类别", g.category}, {"条码", g.barcode}, {"商品名称", g.name},
                {"进价", "1"}, {"售价", g.price}, {"数量", "1000"}});
  }
}

struct Item {
  Goods goods;
  QString quantity;
};

// RingUp passes ratePercent on even when card is empty, and adds a member charge only when there
// is a card. A test of a member's sale therefore sets both.
struct Customer {
  QString card;         // empty: no member
  int ratePercent = 100;
};

// The promotions in force for a line, as the counter offers them.
inline QList<const promotions::Promotion *> Offers(const QList<promotions::Promotion> &all,
                                                   const Goods &g, const QDateTime &time) {
  // The pointers lead into all, so that list must outlive the result and stay unchanged while it
  // is used.
  QList<const promotions::Promotion *> offers;
  for (const promotions::Promotion &p : all) {
    // A spend-and-save promotion is offered whatever the goods, because RingUp settles it later
    // over the whole sale; the other kinds must cover this barcode or category.
    if (p.RunsAt(time) && (p.kind == promotions::SpendAndSave || promotions::Covers(p, g.barcode, g.category))) {
      offers.append(&p);
    }
  }
  return offers;
}

// The sale as the grid would hand it to the checkout, paid in one way.
inline sales::Sale RingUp(store::Database &db, const QList<Item> &items, const QDateTime &time,
                          const QList<promotions::Promotion> &all, const Customer &customer = {},
                          const QString &way = payments::CashWay,
                          const QString &operatorName = QStringLiteral("张三")) {
  sales::Sale sale;
  sale.time = time;
  sale.number = store::NextSaleNumber(db, time);
  sale.operatorName = operatorName;
  // spendLines and charges get one entry per item in the order of sale.lines, which lets the
  // shares below be assigned by index. promoted holds only lines with a promotion.
  QList<promotions::SpendLine> spendLines;
  QList<promotions::PromotedLine> promoted;
  QList<qint64> charges;
  QStringList subtotals;
  qint64 pieces = 0;
  for (const Item &item : items) {
    const promotions::PricedLine priced = promotions::BestLinePrice(
        item.goods.price, item.quantity, customer.ratePercent, Offers(all, item.goods, time));
    sales::SoldLine line{item.goods.barcode, item.goods.name, "个", "", priced.price,
                         item.quantity, priced.subtotal};
    // Splits what the customer saved on the line into a member part and a promotion part, so that
    // the two can be reported separately.
    const sales::LineSavings s = sales::SavingsOfLine(
        item.goods.price, priced.price, item.quantity, priced.subtotal, priced.memberPrice,
        !priced.promotion.isEmpty(), store::ReadThousandths(store::NumberText(priced.saving)));
    line.originalPrice = s.originalPrice;
    line.memberSaving = s.member;
    line.promotion = priced.promotion;
    line.promotionSaving = s.promotion;
    sale.lines.append(line);
    spendLines.append({item.goods.barcode, item.goods.category, priced.subtotal, item.quantity,
                       priced.memberPrice});
    if (!priced.promotion.isEmpty()) {
      promoted.append({item.goods.barcode, item.goods.name, item.quantity, priced});
    }
    charges.append(store::ReadThousandths(priced.subtotal));
    subtotals.append(priced.subtotal);
    pieces += store::ReadInteger(item.quantity);
  }
  QList<const promotions::Promotion *> running;
  for (const promotions::Promotion &p : all) {
    if (p.RunsAt(time)) running.append(&p);
  }
  // Chosen after the line prices, because it works on the subtotals as already reduced by member
  // rate and line promotions.
  const std::optional<promotions::SpendSaving> spend = promotions::BestSpendSaving(spendLines, running);
  qint64 saved = 0;
  if (spend) {
    const QList<qint64> shares = promotions::ShareOverLines(
        store::ReadThousandths(store::NumberText(spend->saving)), charges, spend->covered);
    for (int k = 0; k < sale.lines.size(); ++k) sale.lines[k].spendSavingShare = shares[k];
    // The saving joins the subtotals as a negative amount: lines of 100 and 50 with 20 off are
    // totalled from 100, 50 and -20, which is 130.
    subtotals.append(store::NumberText(-spend->saving));
  }
  // Must follow the shares above. The three savings are added in thousandths and rounded to cents
  // once, on the sum, so line roundings don't pile up.
  for (const sales::SoldLine &line : sale.lines) {
    saved += line.memberSaving + line.promotionSaving + line.spendSavingShare;
  }
  sale.promotion = promotions::ChargeOf(promoted, spend);
  sale.totalAmount = sales::SaleTotalAmountText(subtotals);
  sale.totalQuantity = store::IntegerText(pieces);
  sale.savings = store::ThousandthsText(store::RoundedToCents(saved));
  if (!customer.card.isEmpty()) {
    members::MemberCharge charge;
    charge.card = customer.card;
    // One point per whole yuan paid: the cast cuts off the fraction, so 199.99 gives 199 points.
    charge.points = store::IntegerText(qint64(store::ReadDouble(sale.totalAmount)));
    charge.operatorName = operatorName;
    sale.member = charge;
  }
  const qint64 cents = payments::Cents(sale.totalAmount);
  // Paid exactly: the amount due and the amount handed over are equal and the change is 0.
  sale.payments = {{way, cents, cents, 0}};
  return sale;
}

inline QString Store(store::Database &db, const sales::Sale &sale) {
  QString stored;
  const QString failure = sales::StoreSale(db, sale, &stored);
  // qFatal ends the test program, so no figures are read from a day that lacks one of its sales.
  if (!failure.isEmpty()) qFatal("cannot store the sale: %s", qPrintable(failure));
  return stored;
}

// A promotion of kind on goods ("类别:…" for a category), running through 2019.
inline promotions::Promotion Promotion(const QString &name, const QString &kind,
                                       const QString &goods, const QString &value,
                                       const QString &saving = QString()) {
  promotions::Promotion p = promotion_fixture::Make(name, kind, goods, value, saving);
  // Start and creation time are pinned to 2019 so that the result doesn't depend on the day the
  // test runs; the end stays as Make sets it.
  p.start = QDate(2019, 1, 1);
  p.created = QDateTime(QDate(2019, 1, 1), QTime(8, 0));
  return p;
}

}  // namespace figures_day
