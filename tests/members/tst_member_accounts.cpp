/*
 * Checks what happens to a member's points and stored money through top-ups, redemptions and
 * sales. Each of these changes the counters in 会员表; top-ups, redemptions and payments from the
 * balance also leave a record in the yearly table 2019会员流水. A sale goes through sales::StoreSale,
 * which handles the member part together with the header, lines and stock, so a refused member
 * refuses the whole sale. The functions return an empty string on success and the reason
 * otherwise. The report at the end adds up the sales and records of a period.
 */
#include <QtTest>

#include "member_fixture_helper.h"
#include "members/member_report.h"
#include "members/member_sale.h"
#include "members/stored_value.h"
#include "sales/checkout.h"

using namespace members;
using member_fixture::Counters;
using member_fixture::Form;
using member_fixture::Moment;

namespace {

// The year in the name is that of Moment, since records are kept in one table for each year.
const QString RecordsTable = QStringLiteral("2019会员流水");

// A one-line sale of amount at Moment, as a member sale of card when card is given.
sales::Sale MemberSale(const QString &number, const QString &amount, const QString &card,
                       const QString &points, bool payFromBalance) {
  // One pencil with the whole amount as its price, so the line and the header agree for whatever
  // amount is given.
  sales::Sale sale{number, "1", amount, Moment, {{"A", "铅笔", "", "", amount, "1", amount}}, {}};
  // Without a card the member part stays unset, which makes it a normal sale.
  if (!card.isEmpty()) sale.member = MemberCharge{card, points, payFromBalance, QString()};
  return sale;
}

}  // namespace

class MemberAccountsTest : public QObject {
  Q_OBJECT
 private slots:
  void topUpRaisesBalanceAndIsRecorded() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    QCOMPARE(TopUp(f.Db(), {"A1", "100", "微信", "", Moment}), QString());
    QCOMPARE(TopUp(f.Db(), {"A1", "0.1", "现金", "", Moment}), QString());
    QCOMPARE(TopUp(f.Db(), {"A1", "0.2", "现金", "", Moment}), QString());
    // 拥有积分, 已使用积分, 现金余额, 充值总额, 消费总额, 使用次数: money summed exactly.
    QCOMPARE(Counters(f.Db(), "A1"), QStringList({"0", "0", "100.3", "100.3", "0", "0"}));
    const store::Rows records = f.All(RecordsTable);
    QCOMPARE(records.size(), 3);
    // The record keeps the balance after the top-up at index 5. The receipt number at index 8
    // begins with the date and hour of Moment, 2019010509.
    QCOMPARE(records[0].mid(0, 9), QStringList({"A1", "2019年1月5日9时40分7秒", "充值", "100", "",
                                                "100", "", "微信", "2019010509C0001"}));
    // The balances follow the order of the top-ups: 100, then 100.1, then 100.3. Neither 0.1 nor
    // 0.2 has an exact binary form, so plain floating point sums could drift.
    QCOMPARE(records[2].value(5), QStringLiteral("100.3"));
  }

  void badTopUpChangesNothing_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    // An exponent is refused as a form of writing, before its size matters, so the message is not
    // the one for too large amounts.
    QTest::newRow("1e9") << "A1" << "1e9" << "现金" << "金额“1e9”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("negative") << "A1" << "-10" << "现金" << "金额“-10”无效：请输入大于0的数，最多两位小数。";
    // Zero is well formed and passes the check of the text, then fails the check of the value with
    // a message of its own.
    QTest::newRow("zero") << "A1" << "0" << "现金" << "金额必须大于0。";
    QTest::newRow("three decimals") << "A1" << "1.234" << "现金" << "金额“1.234”无效：请输入大于0的数，最多两位小数。";
    QTest::newRow("too large") << "A1" << "200000" << "现金" << "金额不能超过100000元。";
    QTest::newRow("no payment way") << "A1" << "10" << "" << PaymentWayUnknown;
    QTest::newRow("unknown card") << "B9" << "10" << "现金" << MemberUnknown.arg("B9");
    QTest::newRow("switched off") << "OFF" << "10" << "现金" << MemberSwitchedOff.arg("OFF");
  }
  void badTopUpChangesNothing() {
    QFETCH(QString, card);
    QFETCH(QString, amount);
    QFETCH(QString, way);
    QFETCH(QString, reason);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    member_fixture::Register(f.Db(), Form("OFF"));
    // Validity is set by rowid, which is looked up by card first. The lookup can be dereferenced
    // because the member was registered just above.
    QCOMPARE(SetMemberValidity(f.Db(), MemberByCard(f.Db(), "OFF")->rowid, false), QString());
    QCOMPARE(TopUp(f.Db(), {card, amount, way, "", Moment}), reason);
    // Index 2 is the balance. It is read for A1 in every case, also when the top-up named another
    // card.
    QCOMPARE(Counters(f.Db(), "A1").value(2), QStringLiteral("0"));
    QCOMPARE(f.Db().RecordCount(RecordsTable), 0);
  }

  void redemptionLowersPointsAndIsRecorded() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    // There is no condition because A1 is the only member. The balance of 8.5 is there to show
    // that redeeming points leaves money alone.
    f.Db().Exec("UPDATE \"会员表\" SET \"拥有积分\" = '120', \"现金余额\" = '8.5'");
    QCOMPARE(RedeemPoints(f.Db(), {"A1", "100", "", Moment}), QString());
    // 120 held less 100 redeemed leaves 20, and the 100 moves to the used points.
    QCOMPARE(Counters(f.Db(), "A1").mid(0, 3), QStringList({"20", "100", "8.5"}));
    // The points stand at index 4 and the amount at index 3 is empty, while the unchanged balance
    // is still recorded.
    QCOMPARE(f.All(RecordsTable).value(0).mid(0, 9),
             QStringList({"A1", "2019年1月5日9时40分7秒", "积分兑换", "", "100", "8.5", "", "", ""}));
    // More than held, or not a whole positive number: refused, nothing changes.
    QCOMPARE(RedeemPoints(f.Db(), {"A1", "21", "", Moment}), PointsShort.arg("20", "21"));
    QCOMPARE(RedeemPoints(f.Db(), {"A1", "-1", "", Moment}),
             QStringLiteral("积分“-1”无效：请输入大于0的整数。"));
    QCOMPARE(RedeemPoints(f.Db(), {"A1", "1.5", "", Moment}),
             QStringLiteral("积分“1.5”无效：请输入大于0的整数。"));
    QCOMPARE(Counters(f.Db(), "A1").mid(0, 2), QStringList({"20", "100"}));
    // Only the first redemption left a record; the three refused ones did not.
    QCOMPARE(f.Db().RecordCount(RecordsTable), 1);
  }

  void memberSaleFillsHeaderAndChangesMember() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090001", "17.5", "A1", "17", false)),
             QString());
    // Columns 7 and 8 of the sale header take the card and the points.
    QCOMPARE(f.All("2019出库单").value(0).mid(7, 2), QStringList({"A1", "17"}));
    // The sale adds its 17 points, 17.5 to 消费总额 and one use. The balance stays 0 because the sale
    // was not paid from it.
    QCOMPARE(Counters(f.Db(), "A1"), QStringList({"17", "0", "0", "0", "17.5", "1"}));
    QCOMPARE(f.Column("会员表", "最后使用日期"), QStringList({"2019年1月5日9时40分7秒"}));
    // Paid otherwise: no stored-value record.
    QCOMPARE(f.Db().RecordCount(RecordsTable), 0);
    // A normal sale leaves the member columns empty.
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090002", "3", "", "", false)), QString());
    QCOMPARE(f.All("2019出库单").value(1).mid(7, 2), QStringList({"", ""}));
  }

  void paymentFromStoredValue() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    QCOMPARE(TopUp(f.Db(), {"A1", "20", "现金", "", Moment}), QString());
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090001", "17.5", "A1", "17", true)),
             QString());
    // 20 less 17.5 leaves 2.5, while 充值总额 keeps the 20 that was once paid in.
    QCOMPARE(Counters(f.Db(), "A1"), QStringList({"17", "0", "2.5", "20", "17.5", "1"}));
    // The last column links the record to the sale by its number, where a top-up has its receipt
    // number.
    QCOMPARE(f.All(RecordsTable).value(1).mid(0, 9),
             QStringList({"A1", "2019年1月5日9时40分7秒", "储值消费", "17.5", "", "2.5", "", "",
                          "20190105090001"}));
    // Exactly the balance is allowed, down to zero and no further.
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090002", "2.5", "A1", "2", true)),
             QString());
    QCOMPARE(Counters(f.Db(), "A1").value(2), QStringLiteral("0"));
  }

  // A balance that does not cover the sale refuses the whole sale: no header, no lines, no
  // stock change, the member unchanged.
  void shortBalanceRefusesTheSale() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    // The pencil is put in stock so that a sale going through would lower the quantity from 10.
    f.AddStock({{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "17.5"}, {"数量", "10"}});
    // One cent less than the price, the smallest shortfall that must still be refused.
    QCOMPARE(TopUp(f.Db(), {"A1", "17.49", "现金", "", Moment}), QString());
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090001", "17.5", "A1", "17", true)),
             BalanceShort.arg("17.49", "17.5"));
    QCOMPARE(f.Db().RecordCount("2019出库单"), 0);
    QCOMPARE(f.Db().RecordCount("2019出库详单"), 0);
    QCOMPARE(f.Column("库存表", "数量"), QStringList({"10"}));
    QCOMPARE(Counters(f.Db(), "A1"), QStringList({"0", "0", "17.49", "17.49", "0", "0"}));
    // The one record left is the top-up.
    QCOMPARE(f.Db().RecordCount(RecordsTable), 1);
  }

  void switchedOffOrUnknownMemberRefusesTheSale_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("reason");
    QTest::newRow("switched off") << "A1" << MemberSwitchedOff.arg("A1");
    QTest::newRow("unknown") << "B9" << MemberUnknown.arg("B9");
  }
  void switchedOffOrUnknownMemberRefusesTheSale() {
    QFETCH(QString, card);
    QFETCH(QString, reason);
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1"));
    // A1 is switched off in both cases; B9 is never registered, so it tests the missing member.
    QCOMPARE(SetMemberValidity(f.Db(), MemberByCard(f.Db(), "A1")->rowid, false), QString());
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090001", "5", card, "5", false)), reason);
    QCOMPARE(f.Db().RecordCount("2019出库单"), 0);
    // A1 is checked in the unknown case too, so a charge to the wrong member would be noticed.
    QCOMPARE(Counters(f.Db(), "A1"), QStringList({"0", "0", "0", "0", "0", "0"}));
  }

  void pointsEarned_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("perYuan");
    QTest::addColumn<qint64>("points");
    QTest::newRow("whole yuan only") << "17.5" << 1 << qint64(17);
    // The amount is cut to whole yuan before multiplying: 17.5 becomes 17 and gives 34 points,
    // where 17.5 times 2 would give 35.
    QTest::newRow("two per yuan") << "17.5" << 2 << qint64(34);
    QTest::newRow("below a yuan") << "0.99" << 1 << qint64(0);
    QTest::newRow("switched off") << "100" << 0 << qint64(0);
    // Negative amounts and texts that are no number earn nothing and raise no error.
    QTest::newRow("negative") << "-5" << 1 << qint64(0);
    QTest::newRow("letters") << "abc" << 1 << qint64(0);
  }
  void pointsEarned() {
    QFETCH(QString, amount);
    QFETCH(int, perYuan);
    QFETCH(qint64, points);
    QCOMPARE(PointsEarned(amount, perYuan), points);
  }

  void memberPrice_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("memberPrice");
    // At 100 the price text is returned unchanged, so its last zero survives. A computed price
    // loses it, as the 9.5 in the next case shows.
    QTest::newRow("full price keeps the text") << "2.50" << 100 << "2.50";
    QTest::newRow("95 %") << "10" << 95 << "9.5";
    // 95 % of 2.5 is 2.375, which lies exactly between two cents and goes up to 2.38.
    QTest::newRow("rounded half up") << "2.5" << 95 << "2.38";
    QTest::newRow("98 % of 1.99") << "1.99" << 98 << "1.95";
    // 98 % of 3.33 is 3.2634, so the part below half a cent is dropped.
    QTest::newRow("rounded down") << "3.33" << 98 << "3.26";
  }
  void memberPrice() {
    QFETCH(QString, price);
    QFETCH(int, rate);
    QFETCH(QString, memberPrice);
    QCOMPARE(MemberPrice(price, rate), memberPrice);
  }

  void reportAddsUpThePeriod() {
    SalesFixture f;
    member_fixture::Register(f.Db(), Form("A1", "张三"));
    member_fixture::Register(f.Db(), Form("B2", "李四"));
    QCOMPARE(TopUp(f.Db(), {"A1", "50", "现金", "", Moment}), QString());
    // Forty days after 5 January is 14 February, outside the first period and inside the last one.
    QCOMPARE(TopUp(f.Db(), {"A1", "10", "现金", "", Moment.addDays(40)}), QString());
    // The top-up of 50 has to come first, because this sale is paid from the balance.
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090001", "12.5", "A1", "12", true)), QString());
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090002", "3", "B2", "3", false)), QString());
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090003", "0.5", "A1", "0", false)), QString());
    // A sale without a card must not appear in the report, neither as a member nor in the totals.
    QCOMPARE(sales::StoreSale(f.Db(), MemberSale("20190105090004", "9", "", "", false)), QString());
    QCOMPARE(RedeemPoints(f.Db(), {"A1", "5", "", Moment}), QString());
    const MemberReport report = MakeMemberReport(f.Db(), QDate(2019, 1, 1), QDate(2019, 1, 31));
    QCOMPARE(report.members.size(), 2);
    // The two sales of A1 add up to 12.5 + 0.5 = 13, with 12 + 0 points. How a sale was paid makes
    // no difference here.
    QCOMPARE(MemberReportCells(report.members[0]), QStringList({"A1", "张三", "2", "13", "12"}));
    QCOMPARE(MemberReportCells(report.members[1]), QStringList({"B2", "李四", "1", "3", "3"}));
    // Only the 12.5 paid from the balance counts as 储值消费. The points are 12 from A1 and 3 from B2,
    // and the February top-up of 10 is left out of the 50.
    QCOMPARE(MemberReportTotalsText(report),
             QStringLiteral("充值总额 50元　储值消费 12.5元　发放积分 15　兑换积分 5"));
    // A period without member business; and one reaching into a year without tables.
    QVERIFY(MakeMemberReport(f.Db(), QDate(2019, 1, 6), QDate(2019, 1, 31)).members.isEmpty());
    // The period runs past the end of 2019, so the report has to cope with a year that has no
    // tables and still count the top-up of February.
    const MemberReport later = MakeMemberReport(f.Db(), QDate(2019, 2, 1), QDate(2020, 3, 1));
    QCOMPARE(later.topUps, 10.0);
    QCOMPARE(later.pointsIssued, qint64(0));
  }
};

QTEST_GUILESS_MAIN(MemberAccountsTest)
#include "tst_member_accounts.moc"
