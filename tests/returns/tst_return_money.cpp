#include <QtTest>

#include "members/member.h"
#include "members/member_fixture_helper.h"
#include "members/member_lookup.h"
#include "members/member_return.h"
#include "members/stored_value.h"
#include "payments/payment.h"
#include "return_fixture_helper.h"
#include "returns/refund_plan.h"
#include "returns/sale_for_return.h"
#include "sale_savings_helper.h"

using namespace return_fixture;
using Quantities = QMap<int, QString>;

Q_DECLARE_METATYPE(Quantities)

namespace {

// "A 100 1": barcode, price charged, quantity.
QList<sales::SoldLine> Lines(const QStringList &lineTexts) {
  QList<sales::SoldLine> lines;
  for (const QString &lineText : lineTexts) {
    const QStringList p = lineText.split(' ');
    lines.append(Line(p[0], p[0] == "A" ? "甲" : "乙", store::ReadDouble(p[1]), p[2]));
  }
  return lines;
}

// "100 0 0 10 0": 原价, 会员优惠, 活动优惠, 满减分摊, 整单折让分摊.
QList<sale_savings::LineSavings> Savings(const QStringList &lineTexts) {
  QList<sale_savings::LineSavings> savings;
  for (const QString &lineText : lineTexts) {
    const QStringList p = lineText.split(' ');
    savings.append({p[0], p[1], p[2], p[2] == "0" ? QString() : QStringLiteral("饮料八折"), p[3],
                    p.value(4, "0")});
  }
  return savings;
}

QStringList WayCents(const QList<returns::WayRefund> &refunds) {
  QStringList ways;
  for (const returns::WayRefund &r : refunds)
    ways.append(QStringLiteral("%1=%2").arg(r.way).arg(r.cents));
  return ways;
}

// A 满100减10 on drinks: the drink A at 100 and the snack B at 50, 140 together; the 满减
// covered only the drink. Paid as given; a member sale of M1 when paid is not empty or the
// member charge is given.
QString SellDrinkAndSnack(store::Database &db, std::function<void(sales::Sale &)> extra = {}) {
  const QString sale = Sell(db, Lines({"A 100 1", "B 50 1"}), SaleTime, "140", extra);
  sale_savings::Write(db, sale, Savings({"100 0 0 10", "50 0 0 0"}));
  return sale;
}

}  // namespace

class ReturnMoneyTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(ReturnTime); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  // A line comes back at what was charged for it less its own share of the savings on the
  // whole sale; a line the 满减 did not cover, at its charge. The return that completes the
  // sale gives back what is left.
  void refundsByLine_data() {
    QTest::addColumn<QStringList>("sold");     // barcode, price charged, quantity
    QTest::addColumn<QStringList>("savings");  // per line, see Savings
    QTest::addColumn<QString>("total");
    QTest::addColumn<QList<Quantities>>("returnsMade");
    QTest::addColumn<QStringList>("refunds");
    const QStringList drinkAndSnack{"A 100 1", "B 50 1"};
    const QStringList spendOnDrink{"100 0 0 10", "50 0 0 0"};
    QTest::newRow("snack outside the 满减") << drinkAndSnack << spendOnDrink << "140"
                                            << QList<Quantities>{{{2, "1"}}} << QStringList{"50"};
    QTest::newRow("drink under the 满减") << drinkAndSnack << spendOnDrink << "140"
                                          << QList<Quantities>{{{1, "1"}}} << QStringList{"90"};
    QTest::newRow("snack, then the drink completes")
        << drinkAndSnack << spendOnDrink << "140" << QList<Quantities>{{{2, "1"}}, {{1, "1"}}}
        << QStringList{"50", "90"};
    QTest::newRow("member-priced line the 满减 did not count")
        << QStringList{"A 90 1", "B 100 1"} << QStringList{"100 10 0 0", "100 0 0 10"} << "180"
        << QList<Quantities>{{{1, "1"}}, {{2, "1"}}} << QStringList{"90", "90"};
    QTest::newRow("promoted line beside a 满减")
        << QStringList{"A 8 2", "B 50 1"} << QStringList{"10 0 4 0", "50 0 0 5"} << "61"
        << QList<Quantities>{{{1, "1"}}} << QStringList{"8"};
    QTest::newRow("partial returns, then the completing one")
        << QStringList{"A 50 2", "B 10 3"} << QStringList{"50 0 0 10", "10 0 0 0"} << "120"
        << QList<Quantities>{{{1, "1"}}, {{2, "1"}}, {{1, "1"}, {2, "2"}}}
        << QStringList{"45", "10", "65"};
    QTest::newRow("a share that does not divide by the quantity")
        << QStringList{"A 10 3", "B 10 1"} << QStringList{"10 0 0 1", "10 0 0 0"} << "39"
        << QList<Quantities>{{{1, "1"}}, {{1, "1"}}, {{1, "1"}, {2, "1"}}}
        << QStringList{"9.67", "9.67", "19.66"};
    QTest::newRow("a discount on the whole sale, shared unevenly")
        << drinkAndSnack << QStringList{"100 0 0 0 3", "50 0 0 0 2"} << "145"
        << QList<Quantities>{{{2, "1"}}} << QStringList{"48"};
  }
  void refundsByLine() {
    QFETCH(QStringList, sold);
    QFETCH(QStringList, savings);
    QFETCH(QString, total);
    QFETCH(QList<Quantities>, returnsMade);
    QFETCH(QStringList, refunds);
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), Lines(sold), SaleTime, total);
    sale_savings::Write(f.Db(), sale, Savings(savings));
    for (const Quantities &q : returnsMade) QCOMPARE(Return(f.Db(), sale, q), QString());
    QCOMPARE(f.Column("2019退货单", "总金额"), refunds);
  }

  // Points come off in full, also when the member spent them: the card then owes them, the
  // return window says so before confirming, and the next sale's points pay them off.
  void spentPointsComeBack() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    const QString sale = SellDrinkAndSnack(f.Db(), [](sales::Sale &s) {
      s.member = members::MemberCharge{"M1", "140", false, "小王"};
    });
    QCOMPARE(members::RedeemPoints(f.Db(), {"M1", "100", "店长", SaleTime.addSecs(60)}), QString());
    QString problem;
    const auto loaded = returns::LoadSaleForReturn(f.Db(), sale, ReturnTime, &problem);
    QVERIFY(loaded);
    const returns::ReturnedQuantities drink{{1, 1000}};
    QCOMPARE(returns::PointsToTakeBack(*loaded, drink), qint64(90));
    QCOMPARE(
        returns::PointsText(*loaded, 90),
        QStringLiteral("扣回积分90（会员现有40积分，退货后欠50积分，以后消费所得积分先抵扣）"));
    QCOMPARE(returns::PointsText(*loaded, 40), QStringLiteral("扣回积分40"));

    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}, &outcome), QString());
    QCOMPARE(outcome.points, qint64(90));
    QCOMPARE(f.Column("2019退货单", "退还积分"), QStringList({"90"}));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1").value(0), QString("-50"));
    QCOMPARE(members::MemberListCells(*members::MemberByCard(f.Db(), "M1")).value(4),
             QStringLiteral("-50（欠）"));
    Sell(f.Db(), Lines({"B 60 1"}), ReturnTime.addSecs(60), QString(), [](sales::Sale &s) {
      s.member = members::MemberCharge{"M1", "60", false, "小王"};
    });
    QCOMPARE(member_fixture::Counters(f.Db(), "M1").value(0), QString("10"));
    // The rest of the first sale: its last 50 points, again in full.
    QCOMPARE(Return(f.Db(), sale, {{2, "1"}}, &outcome), QString());
    QCOMPARE(outcome.points, qint64(50));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1").value(0), QString("-40"));
  }

  // A card switched off since the sale: what was paid in other ways goes back, the card's
  // part is refused with what must wait, and nothing of a refused return is written.
  void switchedOffCardWaitsForItsPart() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    QCOMPARE(members::TopUp(f.Db(), {"M1", "100", "现金", "", SaleTime.addSecs(-60)}), QString());
    const QString sale = SellDrinkAndSnack(f.Db(), [](sales::Sale &s) {
      s.member = members::MemberCharge{"M1", "140", true, "小王", "80"};
      s.payments = {{payments::CashWay, 6000, 6000, 0}, {payments::StoredValueWay, 8000, 8000, 0}};
    });
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"140", "0", "20", "100", "140", "1"}));
    f.Db().Exec("UPDATE \"会员表\" SET \"有效性\" = '假'");

    // The snack's 50 fits in the cash paid: it goes back in cash, the card keeps its books.
    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{2, "1"}}, &outcome), QString());
    QCOMPARE(WayCents(outcome.refunds), QStringList({"现金=5000"}));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"90", "0", "20", "100", "90", "1"}));
    QVERIFY(!f.Column("2019会员流水", "类别").contains(members::StoredValueRefundKind));

    // The drink's 90 needs 80 of the card: refused, nothing written.
    const QStringList counters = member_fixture::Counters(f.Db(), "M1");
    const int payments = Count(f.Db(), "2019收款");
    const int memberRecords = Count(f.Db(), "2019会员流水");
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}),
             returns::CardSwitchedOffRefund.arg("M1", "90", "80", "10"));
    QCOMPARE(returns::CardSwitchedOffRefund.arg("M1", "90", "80", "10"),
             QStringLiteral("会员卡M1已停用：本次应退90元，其中80元须退回会员储值，要等会员卡恢复"
                            "使用后才能退；用其他方式付款的部分现在最多可退10元。"));
    QCOMPARE(Count(f.Db(), "2019退货单"), 1);
    QCOMPARE(Count(f.Db(), "2019退货详单"), 1);
    QCOMPARE(Count(f.Db(), "2019收款"), payments);
    QCOMPARE(Count(f.Db(), "2019会员流水"), memberRecords);
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"), counters);
    QCOMPARE(Stock(f.Db(), "A"), QString("99"));

    // Switched on again, the card takes its part back.
    f.Db().Exec("UPDATE \"会员表\" SET \"有效性\" = '真'");
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}, &outcome), QString());
    QCOMPARE(WayCents(outcome.refunds), QStringList({"会员储值=8000", "现金=1000"}));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1"),
             QStringList({"0", "0", "100", "100", "0", "1"}));
  }

  // A one-click member sale not paid from the card goes back in full while the card is off.
  void switchedOffCardWithoutStoredValue() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    const QString sale =
        Sell(f.Db(), {Line("A", "甲", 5, "2")}, SaleTime, QString(), [](sales::Sale &s) {
          s.member = members::MemberCharge{"M1", "10", false, ""};
        });
    f.Db().Exec("UPDATE \"会员表\" SET \"有效性\" = '假'");
    returns::ReturnOutcome outcome;
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}, &outcome), QString());
    QCOMPARE(WayCents(outcome.refunds), QStringList({"未记收款方式=500"}));
    QCOMPARE(Stock(f.Db(), "A"), QString("99"));
    QCOMPARE(member_fixture::Counters(f.Db(), "M1").value(0), QString("5"));
  }

  // A one-click sale paid from a switched-off card: its stored value must wait.
  void switchedOffCardOneClickStoredValue() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    QCOMPARE(members::TopUp(f.Db(), {"M1", "100", "现金", "", SaleTime.addSecs(-60)}), QString());
    const QString sale =
        Sell(f.Db(), {Line("A", "甲", 5, "2")}, SaleTime, QString(), [](sales::Sale &s) {
          s.member = members::MemberCharge{"M1", "10", true, ""};
        });
    f.Db().Exec("UPDATE \"会员表\" SET \"有效性\" = '假'");
    QCOMPARE(Return(f.Db(), sale, {{1, "1"}}),
             returns::CardSwitchedOffRefund.arg("M1", "5", "5", "0"));
    QCOMPARE(Count(f.Db(), "2019退货单"), 0);
    QCOMPARE(Stock(f.Db(), "A"), QString("98"));
  }
};

QTEST_GUILESS_MAIN(ReturnMoneyTest)
#include "tst_return_money.moc"
