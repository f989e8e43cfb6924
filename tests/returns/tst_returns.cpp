#include <QtTest>

#include "members/member_fixture_helper.h"
#include "members/member_return.h"
#include "members/stored_value.h"
#include "payments/cash_up.h"
#include "payments/payment.h"
#include "return_fixture_helper.h"
#include "returns/put_back_stock.h"
#include "returns/sale_for_return.h"
#include "store/document_numbers.h"

using namespace return_fixture;
using Quantities = QMap<int, QString>;

// Lets the type travel through QFETCH and the data tables as a QVariant. The alias is needed
// because the macro would take the comma in QMap<int, QString> as the start of a second argument.
Q_DECLARE_METATYPE(Quantities)

class ReturnsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every data row as well as every test. The expected return numbers, the stored 录入时间
  // and the refusal naming 2019 as this year all depend on this time.
  void init() { store::PinClockForTesting(ReturnTime); }
  // Also runs when a failed check has left the test early, so the pinned time does not outlast its
  // test.
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  // One or more returns of a sale of A×3 and B×2 (23 yuan): the refunds, the stock back and
  // what is left to return after them.
  void returnsOfOneSale_data() {
    QTest::addColumn<QList<Quantities>>("returnsMade");
    QTest::addColumn<QStringList>("refunds");
    QTest::addColumn<QStringList>("stock");  // A, B
    QTest::addColumn<QList<qint64>>("left");  // thousandths per line; empty: fully returned
    // 3×5 + 2×4 = 23, and both goods are back at the 100 they had before the sale.
    QTest::newRow("whole sale") << QList<Quantities>{{{1, "3"}, {2, "2"}}} << QStringList{"23"}
                                << QStringList{"100", "100"} << QList<qint64>{};
    // A stands at 100 − 3 + 1 = 98 and B at 100 − 2 = 98; of A 3 − 1 = 2 are left, written as 2000
    // thousandths.
    QTest::newRow("one line in part") << QList<Quantities>{{{1, "1"}}} << QStringList{"5"}
                                      << QStringList{"98", "98"} << QList<qint64>{2000, 2000};
    // The second refund is 2×5 + 2×4 = 18, which with the first 5 makes up the 23 paid.
    QTest::newRow("second return takes the rest")
        << QList<Quantities>{{{1, "1"}}, {{1, "2"}, {2, "2"}}} << QStringList{"5", "18"}
        << QStringList{"100", "100"} << QList<qint64>{};
    // The digit here is the full-width １ of a Chinese input method, which has to count as 1: B
    // goes from 98 to 99 and one of its two stays returnable.
    QTest::newRow("full-width quantity") << QList<Quantities>{{{2, "１"}}} << QStringList{"4"}
                                         << QStringList{"97", "99"} << QList<qint64>{3000, 1000};
  }
  void returnsOfOneSale() {
    QFETCH(QList<Quantities>, returnsMade);
    QFETCH(QStringList, refunds);
    QFETCH(QStringList, stock);
    QFETCH(QList<qint64>, left);
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "2")});
    QStringList numbers;
    for (const Quantities &q : returnsMade) {
      returns::ReturnOutcome outcome;
      QCOMPARE(Return(f.Db(), sale, q, &outcome), QString());
      numbers.append(outcome.number);
    }
    const QString returns = store::YearTableName(2019, store::ReturnsSuffix);
    QCOMPARE(f.Column(returns, "总金额"), refunds);
    QCOMPARE(f.Column(returns, "自动单号"), numbers);
    // Every return of the sale has to carry the sale's number, however many there are, so the
    // expected column is that number repeated.
    QCOMPARE(f.Column(returns, "原单号"), QStringList(refunds.size(), sale));
    QCOMPARE(f.Column(returns, "操作员"), QStringList(refunds.size(), "店长"));
    // Numbered in a series of their own, dated like a sale number.
    for (int i = 0; i < numbers.size(); ++i) {
      // The counter is padded with zeros to four digits, so the first return is 2019030510T0001.
      // It starts at 1 although a sale was already numbered in the same hour.
      QCOMPARE(numbers[i], QStringLiteral("2019030510T%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    }
    QCOMPARE(QStringList({Stock(f.Db(), "A"), Stock(f.Db(), "B")}), stock);

    QString problem;
    const auto after = returns::LoadSaleForReturn(f.Db(), sale, ReturnTime, &problem);
    // With nothing left the sale is not loaded at all, and the reason arrives through problem; an
    // empty list of lines would be the wrong expectation here.
    if (left.isEmpty()) {
      QVERIFY(!after);
      QCOMPARE(problem, returns::SaleFullyReturned.arg(sale));
      return;
    }
    QVERIFY(after);
    QList<qint64> leftNow;
    // Left() is already net of the earlier returns, in thousandths, and the lines come in the
    // order of the sale.
    for (const returns::ReturnableLine &line : after->lines) leftNow.append(line.Left());
    QCOMPARE(leftNow, left);
  }

  // The return's lines copy the sale's goods with the returned quantity and its value.
  void returnLinesCopyTheSale() {
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "2")});
    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{2, "1"}}, &outcome), QString());
    const store::Rows lines = f.Db().Query(
        "SELECT \"单号\", \"原单号\", \"行号\", \"商品类别\", \"条码\", \"商品名称\", \"单价\", "
        "\"数量\", \"单项合计\", \"自拆分\" FROM \"2019退货详单\" ORDER BY rowid");
    // 行号 stays the line's number in the sale, 2, although it is the only line of this return; that
    // is what ties it to the line sold. 自拆分 is empty because B was sold in whole units.
    QCOMPARE(lines, store::Rows({{outcome.number, sale, "2", "零食", "B", "乙", "4", "1", "4", ""}}));
    const store::Rows header = f.Db().Query(
        "SELECT \"品类数\", \"项目数\", \"录入时间\", \"客户卡号\", \"退还积分\" FROM \"2019退货单\"");
    // Both counts cover the returned goods, not the sale's two lines. The card and the points stay
    // empty, not 0, for a sale without a member.
    QCOMPARE(header, store::Rows({{"1", "1", store::DateTimeText(ReturnTime), "", ""}}));
    QCOMPARE(returns::ReturnDoneText(outcome),
             QStringLiteral("提示：退货成功，退货单号%1，应退4元（按原付款方式退4元）。").arg(outcome.number));
  }

  // Every refused return leaves everything as it was, and says why.
  // A sale a till took offline keeps its offline number on the server: the customer quotes
  // it from the receipt, and the return finds it by that number.
  void offlineSaleIsReturnedByItsOfflineNumber() {
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "2")}, SaleTime, QString(),
                              [](sales::Sale &s) { s.number = QStringLiteral("2019030510L3001"); });
    QCOMPARE(sale, QStringLiteral("2019030510L3001"));
    QString problem;
    const auto loaded = returns::LoadSaleForReturn(f.Db(), sale, ReturnTime, &problem);
    QVERIFY2(loaded, qPrintable(problem));
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}), QString());
    QCOMPARE(Stock(f.Db(), "A"), QStringLiteral("99"));
  }

  // Every refused return leaves everything as it was, and says why.
  void refused_data() {
    QTest::addColumn<QString>("number");  // "sale": the stored sale; "old": last year's
    QTest::addColumn<Quantities>("quantities");
    QTest::addColumn<QString>("problem");  // %1: the sale number, %2: a goods name
    QTest::newRow("no number") << "" << Quantities{{1, "1"}} << returns::SaleNumberMissing;
    QTest::newRow("unknown number") << "2019030510999" << Quantities{{1, "1"}}
                                    << returns::SaleUnknown.arg("2019030510999");
    QTest::newRow("not a sale number") << "abc\"; DROP" << Quantities{{1, "1"}}
                                       << returns::SaleUnknown.arg("abc\"; DROP");
    QTest::newRow("unknown number of another year")
        << "2017010110001" << Quantities{{1, "1"}} << returns::SaleUnknown.arg("2017010110001");
    // The %1 stays open here because the sale gets its number only when the test runs; refused()
    // fills it in.
    QTest::newRow("last year's sale")
        << "old" << Quantities{{1, "1"}}
        << QStringLiteral("销售单%1是2018年的销售，只能退今年（2019年）的销售。");
    QTest::newRow("nothing ticked") << "sale" << Quantities{} << returns::NothingTicked;
    QTest::newRow("zero") << "sale" << Quantities{{1, "0"}} << returns::QuantityZero.arg("甲");
    QTest::newRow("negative") << "sale" << Quantities{{1, "-1"}}
                              << returns::QuantityNegative.arg("甲");
    // A was sold as a whole 3, so 1.5 is refused; the same kind of quantity passes in
    // fractionalGoods, where 2.5 was sold.
    QTest::newRow("fractional for whole goods")
        << "sale" << Quantities{{1, "1.5"}} << returns::QuantityFractional.arg("甲");
    QTest::newRow("not a number") << "sale" << Quantities{{2, "两个"}}
                                  << returns::QuantityNotNumber.arg("乙", "两个");
    // The text takes the goods, what is left and what was asked for, in that order: 3 left, 4
    // asked.
    QTest::newRow("above what was sold")
        << "sale" << Quantities{{1, "4"}} << returns::QuantityAboveLeft.arg("甲", "3", "4");
    // A×1 alone would be accepted. B×3 exceeds the 2 sold and must stop the whole return, so that
    // A's stock does not move either.
    QTest::newRow("one good line, one bad")
        << "sale" << Quantities{{1, "1"}, {2, "3"}} << returns::QuantityAboveLeft.arg("乙", "2", "3");
  }
  void refused() {
    QFETCH(QString, number);
    QFETCH(Quantities, quantities);
    QFETCH(QString, problem);
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "2")});
    // Documents are kept in tables by year, so those of 2018 have to exist before the sale of 31
    // December can be stored.
    store::CreateTables(f.Db(), 2018);
    const QString old = Sell(f.Db(), {Line("A", "甲", 5, "1")},
                             QDateTime(QDate(2018, 12, 31), QTime(20, 0)));
    // The data rows are built before any sale exists, so they name the sale by a word that is
    // exchanged for its number here.
    if (number == "sale") number = sale;
    if (number == "old") number = old;
    // Taken after both sales, so a difference later can only come from the refused return.
    const QString before = Stock(f.Db(), "A") + "/" + Stock(f.Db(), "B");
    QCOMPARE(Return(f.Db(), number, quantities),
             problem.contains("%1") ? problem.arg(number) : problem);
    QCOMPARE(Count(f.Db(), "2019退货单"), 0);
    QCOMPARE(Count(f.Db(), "2019退货详单"), 0);
    QCOMPARE(Stock(f.Db(), "A") + "/" + Stock(f.Db(), "B"), before);
  }

  // Over several returns a line never goes back beyond what was sold, and a sale that has
  // nothing left is refused as a whole.
  void neverBeyondWhatWasSold() {
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3")});
    QCOMPARE(Return(f.Db(), sale, {{1, "2"}}), QString());
    // 3 sold less 2 returned leaves 1, so asking for 2 again is refused even though 2 is below
    // what was sold.
    QCOMPARE(Return(f.Db(), sale, {{1, "2"}}), returns::QuantityAboveLeft.arg("甲", "1", "2"));
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}), QString());
    // With no line left the refusal is about the sale and no longer about the quantity of 甲.
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}), returns::SaleFullyReturned.arg(sale));
    QCOMPARE(Stock(f.Db(), "A"), QString("100"));
    // Two rows only: the two refused attempts in between left none.
    QCOMPARE(f.Column("2019退货单", "总金额"), QStringList({"10", "5"}));
  }

  // Goods sold by weight take fractions back; the money follows the quantity.
  void fractionalGoods() {
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 8, "2.5")});
    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{1, "0.5"}}, &outcome), QString());
    // 0.5 × 8 = 4 yuan, and 2.5 − 0.5 = 2 stay returnable, which is why the full 2.5 is refused
    // next.
    QCOMPARE(outcome.refundCents, qint64(400));
    QCOMPARE(Return(f.Db(), sale, {{1, "2.5"}}), returns::QuantityAboveLeft.arg("甲", "2", "2.5"));
    QCOMPARE(Return(f.Db(), sale, {{1, "2"}}, &outcome), QString());
    QCOMPARE(outcome.refundCents, qint64(1600));
  }

  // A sale whose total is below its lines (a saving on the whole sale) gives back the
  // returned goods' share of what was paid, and the returns add up to the total.
  void refundsShareTheSaving() {
    SalesFixture f;
    AddGoods(f);
    // The lines come to 2×5 + 5×4 = 30 while 27 was paid, so each yuan of goods gives back 0.90.
    const QString sale =
        Sell(f.Db(), {Line("A", "甲", 5, "2"), Line("B", "乙", 4, "5")}, SaleTime, "27");
    returns::ReturnOutcome first, second;
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}, &first), QString());
    QCOMPARE(first.refundCents, qint64(450));  // 5 of 30, of 27
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}, {2, "5"}}, &second), QString());
    // What is left of the total: 2700 − 450 = 2250 cents.
    QCOMPARE(second.refundCents, qint64(2250));
  }

  // A member's sale paid from the stored value: the points and spending come off the card
  // and the money goes back onto it, with its record.
  void memberSaleReversed() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    // Dated a minute before the sale, since the card needs a balance to pay the 30 from.
    QCOMPARE(members::TopUp(f.Db(), {"M1", "100", "现金", "", SaleTime.addSecs(-60)}), QString());
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "2"), Line("B", "乙", 4, "5")},
                              SaleTime, QString(), [](sales::Sale &s) {
                                s.member = members::MemberCharge{"M1", "30", true, "小王"};
                              });
    // Among the counters the first is the points, the third the balance and the fifth the
    // spending: 100 − 30 leaves 70 on the card.
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"30", "0", "70", "100", "30", "1"}));
    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{2, "5"}}, &outcome), QString());
    QCOMPARE(outcome.refundCents, qint64(2000));
    QCOMPARE(outcome.points, qint64(20));
    QCOMPARE(outcome.refunds.size(), 1);
    QCOMPARE(outcome.refunds[0].way, payments::StoredValueWay);
    // B×5 is worth 20: points and spending fall from 30 to 10 and the balance rises from 70 to 90.
    // The 100 topped up and the last counter do not move, as a refund is not a top-up.
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"10", "0", "90", "100", "10", "1"}));
    QCOMPARE(f.Column("2019会员流水", "类别").last(), members::StoredValueRefundKind);
    // The record carries the number of the return, not that of the sale.
    QCOMPARE(f.Column("2019会员流水", "单号").last(), outcome.number);
    QCOMPARE(f.Column("2019会员流水", "余额").last(), QString("90"));
    QCOMPARE(f.Column("2019退货单", "退还积分"), QStringList({"20"}));
    // The rest of the sale: what is left of the points and the money, exactly.
    QCOMPARE(Return(f.Db(), sale, {{1, "2"}}, &outcome), QString());
    // 20 and 10 add up to the 30 points the sale gave.
    QCOMPARE(outcome.points, qint64(10));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"0", "0", "100", "100", "0", "1"}));
  }

  // Money back by the sale's payment ways: the card first, then the other ways, cash last,
  // none beyond what it paid; refunds stored as negative payments of the return.
  void refundFollowsPaymentWays_data() {
    QTest::addColumn<QList<payments::Payment>>("paid");
    QTest::addColumn<QList<Quantities>>("returnsMade");
    QTest::addColumn<QStringList>("refunds");  // way=cents of the last return
    // 3000 handed over less 700 change is the 2300 paid; a refund is measured against that amount,
    // not against the cash handed over.
    QTest::newRow("cash only") << QList<payments::Payment>{{payments::CashWay, 2300, 3000, 700}}
                               << QList<Quantities>{{{1, "1"}}} << QStringList{"现金=500"};
    // Of the 1500 due, 微信 gives back all of its 1000 and cash the other 500, although cash comes
    // first in the sale's payments.
    QTest::newRow("other way before cash")
        << QList<payments::Payment>{{payments::CashWay, 1300, 1300, 0}, {"微信", 1000, 1000, 0}}
        << QList<Quantities>{{{1, "3"}}} << QStringList{"微信=1000", "现金=500"};
    // The first return used up 微信 and 500 of the cash, so the 800 for B×2 comes from the remaining
    // 1300 − 500 = 800.
    QTest::newRow("second return after the other way is used up")
        << QList<payments::Payment>{{payments::CashWay, 1300, 1300, 0}, {"微信", 1000, 1000, 0}}
        << QList<Quantities>{{{1, "3"}}, {{2, "2"}}} << QStringList{"现金=800"};
  }
  void refundFollowsPaymentWays() {
    QFETCH(QList<payments::Payment>, paid);
    QFETCH(QList<Quantities>, returnsMade);
    QFETCH(QStringList, refunds);
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "2")},
                              SaleTime, QString(), [&](sales::Sale &s) {
                                s.payments = paid;
                                s.operatorName = "小王";
                              });
    returns::ReturnOutcome outcome;
    // outcome is overwritten on each pass, so the checks below see the last return only.
    for (const Quantities &q : returnsMade) QCOMPARE(Return(f.Db(), sale, q, &outcome), QString());
    QStringList got;
    for (const returns::WayRefund &r : outcome.refunds) got.append(QStringLiteral("%1=%2").arg(r.way).arg(r.cents));
    QCOMPARE(got, refunds);
    QStringList stored;
    // The refunds are looked up under the return's own number; the minus sign turns the stored
    // negative amounts back into the refunds expected.
    for (const payments::Payment &p : payments::StoredPayments(f.Db(), outcome.number)) {
      stored.append(QStringLiteral("%1=%2").arg(p.way).arg(-p.amountCents));
    }
    QCOMPARE(stored, refunds);
  }

  // The day's cash-up counts the returns and the cash that went back out of the drawer.
  void cashUpNetsReturns() {
    SalesFixture f;
    AddGoods(f);
    const auto paidSale = [&](QList<payments::Payment> paid) {
      return Sell(f.Db(), {Line("A", "甲", 5, "2")}, SaleTime, QString(), [&](sales::Sale &s) {
        s.payments = paid;
        s.operatorName = "小王";
      });
    };
    const QString cashSale = paidSale({{payments::CashWay, 1000, 1000, 0}});
    const QString wechatSale = paidSale({{"微信", 1000, 1000, 0}});
    // Sold without any payment given, so its 4 yuan must show up under 未记收款方式 instead of being
    // taken for cash.
    const QString unrecorded = Sell(f.Db(), {Line("B", "乙", 4, "1")});
    QCOMPARE(Return(f.Db(), cashSale, {{1, "1"}}), QString());
    QCOMPARE(Return(f.Db(), wechatSale, {{1, "2"}}), QString());
    QCOMPARE(Return(f.Db(), unrecorded, {{1, "1"}}), QString());
    const payments::CashUp c = payments::MakeCashUp(f.Db(), ReturnTime.date(), "全部");
    QCOMPARE(c.saleCount, 3);
    QCOMPARE(c.returnCount, 3);
    // 500 + 1000 + 400 over the three returns.
    QCOMPARE(c.refundCents, qint64(1900));
    // 1000 taken in cash less 500 given back. The 微信 money and the unrecorded 4 yuan do not touch
    // the drawer.
    QCOMPARE(c.cashExpectedCents, qint64(500));
    QStringList ways;
    for (const payments::WayTotal &w : c.ways) ways.append(QStringLiteral("%1=%2").arg(w.way).arg(w.cents));
    // The takings by way stay gross; the refunds are listed separately below and not subtracted
    // here.
    QCOMPARE(ways, QStringList({"现金=1000", "微信=1000", "未记收款方式=400"}));
    QStringList refunds;
    for (const payments::WayTotal &w : c.cash.refunds) refunds.append(QStringLiteral("%1=%2").arg(w.way).arg(w.cents));
    QCOMPARE(refunds, QStringList({"现金=500", "微信=1000", "未记收款方式=400"}));
    QVERIFY(payments::CashUpRows(c).contains(QStringList({"退货金额", "19"})));
  }

  // Goods sold by the piece go back as the checkout took them: pieces out of 自拆分, whole
  // units borrowed back into 数量 when the pieces run below nothing.
  void piecesBackInStock_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("perUnit");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QStringList>("after");  // 数量, 自拆分
    // 自拆分 counts the pieces already taken out of the open unit, so a return lowers it: 3 − 2 = 1.
    QTest::newRow("pieces of the open unit") << "5" << "3" << 10 << "2" << QStringList{"5", "1"};
    QTest::newRow("all pieces of the open unit") << "5" << "3" << 10 << "3" << QStringList{"5", "0"};
    // 1 − 8 = −7 is below nothing, so one unit of 10 goes back into 数量: 4 becomes 5 and −7 becomes
    // 3.
    QTest::newRow("a unit back") << "4" << "1" << 10 << "8" << QStringList{"5", "3"};
    // 0 − 20 = −20 takes two units of 10, so borrowing once would not be enough.
    QTest::newRow("two units back") << "3" << "0" << 10 << "20" << QStringList{"5", "0"};
    // Without a unit size there is nothing to convert with, so the pieces stay at 3 − 4 = −1 and
    // 数量 is unchanged.
    QTest::newRow("no unit size") << "5" << "3" << 0 << "4" << QStringList{"5", "-1"};
  }
  void piecesBackInStock() {
    QFETCH(QString, units);
    QFETCH(QString, pieces);
    QFETCH(int, perUnit);
    QFETCH(QString, returned);
    QFETCH(QStringList, after);
    SalesFixture f;
    f.AddStock({{"条码", "S"}, {"商品名称", "散装"}, {"进价", "1"}, {"数量", units}, {"自拆分", pieces}});
    // Called directly, without a sale, so the starting stock can be set freely for each row.
    returns::PutBackInStock(f.Db(), true, "S", "散装", returned, perUnit);
    QCOMPARE(f.Db().Query("SELECT \"数量\", \"自拆分\" FROM \"库存表\"").value(0), after);
  }

  // A sale of goods sold by the piece and its return leave the stock as it was.
  void selfBarcodeSaleAndReturn() {
    SalesFixture f;
    f.AddGoods({{"商品条码", "S"}, {"商品名称", "散装"}, {"拆分数量", "10"}, {"条码", "自条码"}});
    f.AddStock({{"条码", "S"}, {"商品名称", "散装"}, {"进价", "1"}, {"数量", "5"}, {"自拆分", "7"}});
    const QString sale = Sell(f.Db(), {Line("S", "散装", 1, "6")});
    // 7 + 6 = 13 pieces fill one unit of 10: 数量 drops to 4 and 3 pieces remain taken. The return
    // goes the other way, 3 − 6 = −3, to 5 and 7.
    QCOMPARE(f.Db().Query("SELECT \"数量\", \"自拆分\" FROM \"库存表\"").value(0), QStringList({"4", "3"}));
    QCOMPARE(Return(f.Db(), sale, {{1, "6"}}), QString());
    QCOMPARE(f.Db().Query("SELECT \"数量\", \"自拆分\" FROM \"库存表\"").value(0), QStringList({"5", "7"}));
    // A quantity sold by the piece is kept in 自拆分 and 数量 stays empty, in the return's lines as
    // well.
    QCOMPARE(f.Column("2019退货详单", "自拆分"), QStringList({"6"}));
    QCOMPARE(f.Column("2019退货详单", "数量"), QStringList({""}));
  }

  // The choice of today's sales: newest first, today's only.
  void salesOfTheDay() {
    SalesFixture f;
    AddGoods(f);
    const QString yesterday = Sell(f.Db(), {Line("A", "甲", 5, "1")}, SaleTime.addDays(-1));
    const QString first = Sell(f.Db(), {Line("A", "甲", 5, "1")});
    // A minute later than the first, so that newest first has a definite order.
    const QString second = Sell(f.Db(), {Line("B", "乙", 4, "1")}, SaleTime.addSecs(60));
    QStringList numbers;
    for (const returns::SaleChoice &c : returns::SalesOfDay(f.Db(), SaleTime.date())) {
      numbers.append(c.number);
    }
    QCOMPARE(numbers, QStringList({second, first}));
    QVERIFY(!numbers.contains(yesterday));
  }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ReturnsTest)
#include "tst_returns.moc"
