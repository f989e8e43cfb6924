/*
 * Follows a payment from the text typed at the till to the stored record. TakePayment turns text
 * into a Payment or a reason, and Cents turns a total into whole cents. StoreSale then writes the
 * sale with its payments and member charge, and StoredPayments reads the payments back. The later
 * tests make a write or a charge fail and check that no part of the sale remains.
 */
#include <QtTest>

#include "members/member_fixture_helper.h"
#include "members/stored_value.h"
#include "payments/payment.h"
#include "sales/checkout.h"
#include "sales/sales_fixture_helper.h"

using namespace payments;

namespace {

// The year selects the 2019 tables, and the single-digit month, day, hour and second show that the
// stored time text is not padded with zeros.
const QDateTime SaleTime(QDate(2019, 1, 5), QTime(9, 40, 7));

// paid is taken as it comes, without a check against total; an empty list stands for a sale made
// without the payment window.
sales::Sale PaidSale(const QString &number, const QString &total, QList<Payment> paid) {
  sales::Sale sale{number, "1", total, SaleTime, {{"A", "甲", "", "", total, "1", total}}};
  sale.operatorName = QStringLiteral("小王");
  sale.payments = paid;
  sale.savings = QStringLiteral("1.5");
  return sale;
}

}  // namespace

class PaymentsTest : public QObject {
  Q_OBJECT
 private slots:
  // What the cashier types in 实收 against what is open: the payment or the reason.
  void takePayment_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("due");
    QTest::addColumn<bool>("settleAll");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("change");
    QTest::addColumn<QString>("problem");
    // due, amount and change are cents while typed is yuan: 10000 − 3750 = 6250 change. The amount
    // is what was due, not what was handed over.
    QTest::newRow("cash with change") << "现金" << "100" << qint64(3750) << true << qint64(3750)
                                      << qint64(6250) << "";
    QTest::newRow("cash exact") << "现金" << "37.5" << qint64(3750) << true << qint64(3750)
                                << qint64(0) << "";
    // Full-width digits are read like plain ones: 5000 − 3750 = 1250.
    QTest::newRow("full-width digits") << "现金" << "５０" << qint64(3750) << true << qint64(3750)
                                       << qint64(1250) << "";
    QTest::newRow("cash short") << "现金" << "37.49" << qint64(3750) << true << qint64(0)
                                << qint64(0) << "现金实收37.49元，少于应收37.5元。";
    // 37.50 and 37.5 are both 3750 cents, so the match is by value and not by text.
    QTest::newRow("wechat exact") << "微信" << "37.50" << qint64(3750) << true << qint64(3750)
                                  << qint64(0) << "";
    // 微信 gives no change: the 250 cents too much are refused, where cash would return them.
    QTest::newRow("wechat more") << "微信" << "40" << qint64(3750) << true << qint64(0)
                                 << qint64(0) << "微信应收37.5元，实收须正好等于应收。";
    QTest::newRow("card less") << "银行卡" << "30" << qint64(3750) << true << qint64(0)
                               << qint64(0) << "银行卡应收37.5元，实收须正好等于应收。";
    // With settleAll false a smaller amount is accepted and 1750 cents stay open.
    QTest::newRow("part cash") << "现金" << "20" << qint64(3750) << false << qint64(2000)
                               << qint64(0) << "";
    // A part must be strictly less than what is open; an amount equal to it is refused here and
    // belongs to the settleAll case.
    QTest::newRow("part that settles") << "支付宝" << "37.5" << qint64(3750) << false << qint64(0)
                                       << qint64(0) << "部分收款须少于未收的37.5元；收齐请按回车确认。";
    QTest::newRow("empty") << "现金" << "" << qint64(3750) << true << qint64(0) << qint64(0)
                           << "金额“”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("letters") << "现金" << "abc" << qint64(3750) << true << qint64(0) << qint64(0)
                             << "金额“abc”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("negative") << "现金" << "-5" << qint64(3750) << true << qint64(0) << qint64(0)
                              << "金额“-5”无效：请输入大于0的数，最多两位小数。";
    // Many number parsers would read this as a billion, so being a parseable number is not enough.
    QTest::newRow("exponent") << "现金" << "1e9" << qint64(3750) << true << qint64(0) << qint64(0)
                              << "金额“1e9”无效：请输入大于0的数，最多两位小数。";
    // A third decimal is refused rather than rounded, unlike in Cents, which rounds stored totals.
    QTest::newRow("beyond cents") << "现金" << "37.505" << qint64(3750) << true << qint64(0)
                                  << qint64(0) << "金额“37.505”无效：请输入大于0的数，最多两位小数。";
    // Zero is well formed, so it gets a different message from text that cannot be read.
    QTest::newRow("zero") << "现金" << "0" << qint64(3750) << true << qint64(0) << qint64(0)
                          << "金额必须大于0。";
    // One cent above the limit.
    QTest::newRow("too large") << "现金" << "1000000.01" << qint64(3750) << true << qint64(0)
                               << qint64(0) << "金额不能超过1000000元。";
    // The amount is exactly what is due, so only the way can be the cause.
    QTest::newRow("unknown way") << "支票" << "37.5" << qint64(3750) << true << qint64(0)
                                 << qint64(0) << "请选择收款方式。";
  }
  void takePayment() {
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(qint64, due);
    QFETCH(bool, settleAll);
    QFETCH(qint64, amount);
    QFETCH(qint64, change);
    QFETCH(QString, problem);
    QString reason;
    const std::optional<Payment> p = TakePayment(way, typed, due, settleAll, &reason);
    // Compared before the early return, so accepted payments also prove that reason stays empty.
    QCOMPARE(reason, problem);
    QCOMPARE(p.has_value(), problem.isEmpty());
    if (!p) return;
    QCOMPARE(p->way, way);
    QCOMPARE(p->amountCents, amount);
    QCOMPARE(p->changeCents, change);
    QCOMPARE(p->receivedCents, amount + change);
  }

  void centsOfTotals_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("plain") << "37.5" << qint64(3750);
    // 370.5 cents round up to 371.
    QTest::newRow("three decimals round") << "3.705" << qint64(371);
    // 0.29 × 100 is slightly below 29 in binary floating point, so cutting off the decimals would
    // give 28.
    QTest::newRow("float noise") << "0.29" << qint64(29);
    // Text that is no number counts as 0; the caller gets no error from Cents.
    QTest::newRow("letters") << "abc" << qint64(0);
    // Far beyond what a qint64 can hold, so the result is 0 and not an overflowed value.
    QTest::newRow("infinite") << "1e39" << qint64(0);
  }
  void centsOfTotals() {
    QFETCH(QString, total);
    QFETCH(qint64, cents);
    QCOMPARE(Cents(total), cents);
  }

  // The payments land with the sale in <year>收款, one record per way, the savings once.
  void paymentsAreStoredWithTheSale() {
    SalesFixture f;
    const sales::Sale sale =
        PaidSale("20190105090001", "37.5", {{CashWay, 2000, 5000, 3000}, {"微信", 1750, 1750, 0}});
    // StoreSale reports the number the sale was stored under; the records are compared with that
    // one, not with the number asked for.
    QString stored;
    QCOMPARE(sales::StoreSale(f.Db(), sale, &stored), QString());
    // Amount, received and change are stored in yuan, and 20 + 17.5 = 37.5. Only the first record
    // carries the savings, so adding up the column counts 1.5 once.
    QCOMPARE(f.All("2019收款"),
             store::Rows({{stored, "现金", "20", "50", "30", "2019年1月5日9时40分7秒", "小王", "1.5"},
                          {stored, "微信", "17.5", "17.5", "0", "2019年1月5日9时40分7秒", "小王",
                           ""}}));
    QString savings;
    const QList<Payment> back = StoredPayments(f.Db(), stored, &savings);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].changeCents, qint64(3000));
    QCOMPARE(back[1].way, QStringLiteral("微信"));
    QCOMPARE(savings, QStringLiteral("1.5"));
  }

  // A sale without the payment window writes no payment table at all.
  void oneClickSaleWritesNoPayments() {
    SalesFixture f;
    QCOMPARE(sales::StoreSale(f.Db(), PaidSale("20190105090001", "5", {})), QString());
    QVERIFY(!f.Db().TableExists("2019收款"));
    // Reading from a year without a payment table gives an empty list rather than a failure.
    QCOMPARE(StoredPayments(f.Db(), "20190105090001").size(), 0);
  }

  // A payment record that cannot be written takes the whole sale back with it.
  void failedPaymentWriteStoresNothing() {
    SalesFixture f;
    // A fresh year has no payment table, so it is created before FailWrites names it; the check at
    // the end also reads it.
    store::EnsurePaymentsTable(f.Db(), 2019);
    FailWrites(f.Db(), "2019收款", "INSERT", "disk full");
    const QString failure = sales::StoreSale(
        f.Db(), PaidSale("20190105090001", "5", {{CashWay, 500, 500, 0}}));
    QVERIFY(failure.contains("disk full"));
    QCOMPARE(f.All("2019出库单").size(), 0);
    QCOMPARE(f.All("2019出库详单").size(), 0);
    QCOMPARE(f.All("2019收款").size(), 0);
  }

  // Part paid from the stored value: the balance and the member record take that part only.
  void storedValuePartTakesOnlyItsPart() {
    SalesFixture f;
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    QCOMPARE(members::TopUp(f.Db(), {"M1", "30", "现金", "小王", member_fixture::Moment}),
             QString());
    sales::Sale sale = PaidSale("20190105090001", "50",
                                {{StoredValueWay, 3000, 3000, 0}, {CashWay, 2000, 2000, 0}});
    sale.member = members::MemberCharge{"M1", "50", true, "小王", "20"};
    QString stored;
    QCOMPARE(sales::StoreSale(f.Db(), sale, &stored), QString());
    const QStringList counters = member_fixture::Counters(f.Db(), "M1");
    QCOMPARE(counters[2], QStringLiteral("10"));  // 30 − 20: only what the window said
    QCOMPARE(counters[4], QStringLiteral("50"));  // the whole sale counts as spending
    // The sale's record is the last one, written after the top-up, and its column 8 holds the
    // stored sale number.
    const store::Rows records = f.All("2019会员流水");
    QCOMPARE(records.last()[2], QStringLiteral("储值消费"));
    QCOMPARE(records.last()[3], QStringLiteral("20"));
    QCOMPARE(records.last()[8], stored);
  }

  // The balance is checked again in the sale's transaction: a part above it stores nothing.
  void storedValuePartAboveBalanceStoresNothing() {
    SalesFixture f;
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    QCOMPARE(members::TopUp(f.Db(), {"M1", "10", "现金", "小王", member_fixture::Moment}),
             QString());
    sales::Sale sale = PaidSale("20190105090001", "50", {{StoredValueWay, 2000, 2000, 0}});
    // The charge asks for 20 while the top-up left only 10 on the card.
    sale.member = members::MemberCharge{"M1", "50", true, "小王", "20"};
    QCOMPARE(sales::StoreSale(f.Db(), sale), QStringLiteral("储值余额不足：会员卡余额10元，本单20元。"));
    QCOMPARE(f.All("2019出库单").size(), 0);
    QVERIFY(f.All("2019收款").isEmpty());
  }
};

QTEST_GUILESS_MAIN(PaymentsTest)
#include "tst_payments.moc"
