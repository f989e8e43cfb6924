/*
 * Builds fixed, hand-computed shop data and sales, so that a test can compare what comes back from
 * a queue or a database with known values. StockShop puts rows into the fixture's database, while
 * the other functions only return values and touch no database. The sales name the barcodes and
 * the member that StockShop inserts, so it has to run first wherever a sale is to find its stock
 * or card. Amounts are decimal text in the sale and its lines, but whole hundredths in the
 * payments.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include "held/held_sale.h"
#include "sales/checkout.h"
#include "sales/sales_fixture_helper.h"
#include "store/separators.h"

// Shops and sales for the offline queue's tests: goods with stock, a member with stored
// value, and sales taken while the server was away.
namespace queued_sale {

// The 567 milliseconds make a comparison fail if a stored time comes back cut to whole seconds.
inline const QDateTime Noon(QDate(2019, 1, 5), QTime(12, 3, 4, 567));

// Two goods with stock, a third only in the catalogue, and member M01 with 100 on the card.
inline void StockShop(SalesFixture &f) {
  f.AddGoods({{"商品条码", "6901"}, {"商品名称", "铅笔"}, {"商品类别", "文具"}, {"单位", "支"}});
  f.AddGoods({{"商品条码", "6902"}, {"商品名称", "本子"}, {"商品类别", "文具"}, {"单位", "本"}});
  f.AddStock({{"条码", "6901"}, {"商品名称", "铅笔"}, {"数量", "10"}, {"进价", "1"}, {"售价", "2.5"}});
  // Two notebooks cover two calls' worth of CashSale; a third would need more than the stock
  // holds.
  f.AddStock({{"条码", "6902"}, {"商品名称", "本子"}, {"数量", "2"}, {"进价", "4"}, {"售价", "10"}});
  // The row goes straight into the table instead of through AddMember, so the card has no PIN
  // given and no registration is recorded.
  sales_fixture::Insert(f.Db(), "会员表",
                        {{"账号", "M01"}, {"姓名", "王"}, {"现金余额", "100"}, {"拥有积分", "0"},
                         {"消费总额", "0"}, {"使用次数", "0"}, {"有效性", store::TrueText}});
}

// The subtotal is taken as given, not computed, so callers must pass price times quantity. The
// unit stays empty, and the original price equals the price until a caller overwrites it for a
// reduced line.
inline sales::SoldLine Line(const QString &barcode, const QString &name, const QString &price,
                            const QString &quantity, const QString &subtotal) {
  sales::SoldLine line{barcode, name, QString(), QString(), price, quantity, subtotal};
  line.originalPrice = price;
  return line;
}

// A cash sale of the two stocked goods: 3 pencils and 1 notebook.
inline sales::Sale CashSale(int tillId = 1) {
  sales::Sale sale;
  sale.time = Noon;
  sale.lines = {Line("6902", "本子", "10", "1", "10"), Line("6901", "铅笔", "2.5", "3", "7.5")};
  sale.totalQuantity = QStringLiteral("4");
  sale.totalAmount = QStringLiteral("17.5");
  sale.savings = QStringLiteral("0");
  sale.operatorName = QStringLiteral("anna");
  sale.till = QStringLiteral("%1号收银台").arg(tillId);
  sale.tillId = tillId;
  // 17.50 due, 20.00 handed over, 2.50 change; the first figure must match totalAmount.
  sale.payments = {{payments::CashWay, 1750, 2000, 250}};
  return sale;
}

// A sale with every field the checkout stores from set to something it writes.
inline sales::Sale FullSale() {
  using discounts::CounterDiscount;
  using discounts::DiscountKind;
  sales::Sale sale;
  sale.number = QStringLiteral("2019010512L2001");
  sale.time = Noon;
  sales::SoldLine pencil = Line("6901", "铅笔", "2.25", "3", "6.75");
  pencil.unit = QStringLiteral("支");
  pencil.packingSize = QStringLiteral("HB");
  pencil.originalPrice = QStringLiteral("2.5");
  pencil.memberSaving = 250;
  pencil.promotion = QStringLiteral("开学特价");
  pencil.promotionSaving = 150;
  pencil.spendSavingShare = 120;
  // The rate is in ten-thousandths: 9000 turns the original 2.5 into the line's price of 2.25.
  pencil.discount = CounterDiscount{DiscountKind::LineRate, 9000, 0, QStringLiteral("老顾客"),
                                    QStringLiteral("anna"),
                                    operators::OwnerApproval{QStringLiteral("boss"), Noon.addSecs(-30)},
                                    300};
  pencil.discountSaving = 75;
  pencil.saleDiscountShare = 400;
  pencil.roundOffShare = 30;
  sales::SoldLine notebook = Line("6902", "本子", "10", "1", "10");
  notebook.unit = QStringLiteral("本");
  notebook.weighedUnit = QStringLiteral("kg");
  notebook.saleDiscountShare = 600;
  notebook.roundOffShare = 20;
  sale.lines = {notebook, pencil};
  sale.totalQuantity = QStringLiteral("4");
  // Subtotals 6.75 + 10 = 16.75, less 1.00 sale discount and 0.05 round-off, give 15.7. The lines'
  // shares are in thousandths and must add up to those two: 400 + 600 = 1000 and 30 + 20 = 50.
  sale.totalAmount = QStringLiteral("15.7");
  sale.operatorName = QStringLiteral("anna");
  sale.member = members::MemberCharge{QStringLiteral("M01"), QStringLiteral("15"), true,
                                      QStringLiteral("anna"), QStringLiteral("5.7"), true};
  // The two entries' savings, 0.45 and 1.05, add up to the charge's 1.5.
  sale.promotion = promotions::PromotionCharge{
      QStringLiteral("开学特价、满十减一"), QStringLiteral("1.5"),
      {{QStringLiteral("开学特价"), "6901", QStringLiteral("铅笔"), "3", "6.75", "0.45"},
       {QStringLiteral("满十减一"), QString(), QString(), QString(), "15.7", "1.05"}}};
  // 5.70 from the card, equal to the member charge's balance payment, plus 10.00 in cash make
  // 15.70.
  sale.payments = {{payments::StoredValueWay, 570, 570, 0}, {payments::CashWay, 1000, 2000, 1000}};
  sale.savings = QStringLiteral("2.95");
  sale.saleDiscount = CounterDiscount{DiscountKind::SaleAmount, 10000, 1000, QStringLiteral("满意"),
                                      QStringLiteral("anna"), std::nullopt, 0};
  sale.roundOff = CounterDiscount{DiscountKind::RoundOff, 10000, 50, QStringLiteral("抹零"),
                                  QStringLiteral("anna"), std::nullopt, 0};
  sale.approvals = {{Noon.addSecs(-30), QStringLiteral("anna"), QStringLiteral("boss"),
                     QStringLiteral("授权"), QString(), QStringLiteral("铅笔单价改为2.25")}};
  sale.heldSaleId = QStringLiteral("held-7");
  sale.till = QStringLiteral("2号收银台");
  sale.tillId = 2;
  return sale;
}

// The same sale as a till takes it offline: nothing paid from the card's stored value.
inline sales::Sale OfflineFullSale() {
  // Starting from FullSale keeps every other field identical. The member stays on the sale, but
  // all three stored-value fields are cleared together and cash takes over the whole 15.70, with
  // 4.30 change from 20.00.
  sales::Sale sale = FullSale();
  sale.member->payFromBalance = false;
  sale.member->balancePayment.clear();
  sale.member->cardShown = false;
  sale.payments = {{payments::CashWay, 1570, 2000, 430}};
  return sale;
}

// A held sale of one pencil at till, totalling total.
inline held::HeldSale HeldPencil(int till, const QString &total = QStringLiteral("2.5")) {
  // The total is set apart from the line, which stays one pencil at 2.5 whatever total is passed;
  // a distinct total serves to tell held sales apart.
  held::HeldSale sale;
  sale.tillId = till;
  sale.till = QStringLiteral("%1号收银台").arg(till);
  sale.heldAt = Noon;
  sale.totalAmount = total;
  sales::SaleLineState line;
  line.barcode = QStringLiteral("6901");
  line.name = QStringLiteral("铅笔");
  line.price = line.sellingPrice = QStringLiteral("2.5");
  line.quantity = QStringLiteral("1");
  sale.lines = {line};
  return sale;
}

}  // namespace queued_sale
