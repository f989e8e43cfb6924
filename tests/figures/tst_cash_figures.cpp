/*
 * Checks the cash a drawer should hold at the end of a day: floats plus cash sales and cash
 * top-ups, less cash refunds and paid-outs. BuildDay stores one day at two tills through the same
 * functions the program uses, and the tests read it back by till, by operator, as cash-up rows and
 * as document tills. Further tests cover drawer entries and till names, with the input they turn
 * down. Each test makes its own SalesFixture, so nothing is shared but the constants and helpers
 * at the top. Amounts are typed as text in yuan, but figures and payments are in cents.
 */
#include <QtTest>

#include "figures/cash_figures.h"
#include "members/member_fixture_helper.h"
#include "members/stored_value.h"
#include "operators/action_records.h"
#include "payments/cash_drawer.h"
#include "payments/cash_up.h"
#include "returns/return_fixture_helper.h"
#include "store/document_tills.h"
#include "store/till_name.h"

using namespace return_fixture;

namespace {

// The expected numbers and rows below spell this day out as 5 March 2019, so they depend on
// SaleTime keeping that date.
const QDate Day = SaleTime.date();
const QString Front = QStringLiteral("前台");
const QString Back = QStringLiteral("后台");

QDateTime At(int hour, int minute) { return QDateTime(Day, QTime(hour, minute)); }

// Sets till, operator and payments on the sale that Sell prepares. Paid amounts are cents in the
// order due, handed over, change; the amounts due must add up to the lines, e.g. 2 pieces at 5
// yuan are 1000. Returns the sale's number, which a return needs.
QString SellAt(store::Database &db, const QList<sales::SoldLine> &lines, const QDateTime &time,
               const QString &till, const QString &who, const QList<payments::Payment> &paid) {
  return Sell(db, lines, time, QString(), [&](sales::Sale &s) {
    s.till = till;
    s.operatorName = who;
    s.payments = paid;
  });
}

// The card is M1 throughout, so that member has to be registered before the first top-up.
void TopUpAt(store::Database &db, const QString &amount, const QString &way, const QString &who,
             const QDateTime &time, const QString &till) {
  const QString failure = members::TopUp(db, {"M1", amount, way, who, time, till});
  if (!failure.isEmpty()) qFatal("cannot top up: %s", qPrintable(failure));
}

// Records either a paid-out or an opening float. It stops the program on failure, so tests of bad
// input call the record functions directly.
void Drawer(store::Database &db, bool paidOut, const QString &till, const QString &who,
            const QString &amount, const QDateTime &time, const QString &reason = QString()) {
  const payments::DrawerEntry entry{time, till, who, amount, reason};
  const QString failure =
      paidOut ? payments::RecordPaidOut(db, entry) : payments::RecordOpeningFloat(db, entry);
  if (!failure.isEmpty()) qFatal("cannot record the drawer: %s", qPrintable(failure));
}

// A day at two tills: 小王 at 前台, 小李 at 后台, sales in cash and other ways, top-ups in
// cash and 微信, a return refunded in cash, a float at each till (后台 brings in more later), a
// paid-out at 前台, a sale stored before tills were named and a sale of the day before.
//   前台: 200 + 10 + 100 − 5 − 30 = 275
//   后台: (150 + 50) + (5 + 5) + 30 = 240
//   未记收银台: 5
void BuildDay(SalesFixture &f) {
  store::Database &db = f.Db();
  AddGoods(f);
  member_fixture::Register(db, member_fixture::Form("M1"));
  using payments::CashWay;
  Drawer(db, false, Front, "小王", "200", At(8, 0));
  Drawer(db, false, Back, "小李", "150", At(8, 5));
  // The customer hands over 20 for 10 and gets 10 back, so the drawer gains 1000 cents and not
  // 2000. The number is kept for the return at 11:00.
  const QString cashSale =
      SellAt(db, {Line("A", "甲", 5, "2")}, At(9, 0), Front, "小王", {{CashWay, 1000, 2000, 1000}});
  SellAt(db, {Line("B", "乙", 4, "5")}, At(9, 10), Front, "小王", {{"微信", 2000, 2000, 0}});
  // 15 + 4 = 19 yuan paid in two ways: only the 5 in cash count for the drawer, the 14 by 支付宝 do
  // not.
  SellAt(db, {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "1")}, At(9, 20), Back, "小李",
         {{CashWay, 500, 500, 0}, {"支付宝", 1400, 1400, 0}});
  SellAt(db, {Line("A", "甲", 5, "1")}, At(9, 30), Back, "小李", {{CashWay, 500, 500, 0}});
  // An empty till name stands for a sale from before tills were named; its 5 yuan turn up under
  // 未记收银台.
  SellAt(db, {Line("A", "甲", 5, "1")}, At(9, 40), QString(), "小王", {{CashWay, 500, 500, 0}});
  // Cash at the same till one day earlier: if the day were not checked, 前台 would show 45 yuan too
  // much.
  SellAt(db, {Line("A", "甲", 5, "9")}, At(9, 0).addDays(-1), Front, "小王",
         {{CashWay, 4500, 4500, 0}});
  TopUpAt(db, "100", CashWay, "小王", At(10, 0), Front);
  // A top-up paid by 微信 is listed among the top-ups but adds nothing to the cash.
  TopUpAt(db, "50", "微信", "小李", At(10, 5), Back);
  TopUpAt(db, "30", CashWay, "小李", At(10, 10), Back);
  QCOMPARE(returns::StoreReturn(db, {cashSale, At(11, 0), "小王", {{1, "1"}}, Front}), QString());
  Drawer(db, true, Front, "小王", "30", At(12, 0), "买冰块");
  // A second float at the same till is added to the first, 150 + 50 = 200, and doesn't replace it.
  Drawer(db, false, Back, "小李", "50", At(13, 0));
}

QStringList Ways(const QList<figures::WayFigure> &ways) {
  QStringList out;
  // Writes one way of paying as way=cents×count, so that "现金=1000×2" means two payments of 10 yuan
  // in total.
  for (const figures::WayFigure &w : ways) out.append(QStringLiteral("%1=%2×%3").arg(w.way).arg(w.cents).arg(w.count));
  return out;
}

}  // namespace

class CashFiguresTest : public QObject {
  Q_OBJECT
 private slots:
  // Each drawer and the shop's total to the cent, by till and by operator.
  void cashExpectedOfEachDrawer_data() {
    QTest::addColumn<QString>("till");
    QTest::addColumn<QString>("who");
    // The column is qint64, and QTest wants the streamed type to match it exactly. That is why the
    // numbers in the rows are wrapped in qint64().
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<qint64>("floatCents");
    QTest::addColumn<qint64>("paidOut");
    QTest::addColumn<QStringList>("sales");
    QTest::addColumn<QStringList>("refunds");
    QTest::addColumn<QStringList>("topUps");
    // 20000 float + 1000 sales + 10000 top-up - 500 refund - 3000 paid out = 27500. The 2000 by 微信
    // appear under sales but not in the sum.
    QTest::newRow("前台") << Front << "" << qint64(27500) << qint64(20000) << qint64(3000)
                        << QStringList{"现金=1000×1", "微信=2000×1"} << QStringList{"现金=500×1"}
                        << QStringList{"现金=10000×1"};
    // 20000 in two floats + 1000 in two sales + 3000 top-up = 24000; nothing was refunded or paid
    // out here.
    QTest::newRow("后台, floats add up")
        << Back << "" << qint64(24000) << qint64(20000) << qint64(0)
        << QStringList{"现金=1000×2", "支付宝=1400×1"} << QStringList{}
        << QStringList{"现金=3000×1", "微信=5000×1"};
    QTest::newRow("before tills were named")
        << store::UnrecordedTill << "" << qint64(500) << qint64(0) << qint64(0)
        << QStringList{"现金=500×1"} << QStringList{} << QStringList{};
    // All tills together: 40000 + 2500 + 13000 - 500 - 3000 = 52000. The four cash sales include
    // the one without a till but not the one of the day before.
    QTest::newRow("the shop") << store::AllTills << "" << qint64(52000) << qint64(40000)
                              << qint64(3000)
                              << QStringList{"现金=2500×4", "微信=2000×1", "支付宝=1400×1"}
                              << QStringList{"现金=500×1"}
                              << QStringList{"现金=13000×2", "微信=5000×1"};
    // An empty till means all tills, and 全部 means all operators just as an empty operator does, so
    // the figures equal those of the row above.
    QTest::newRow("empty till is the shop")
        << "" << "全部" << qint64(52000) << qint64(40000) << qint64(3000)
        << QStringList{"现金=2500×4", "微信=2000×1", "支付宝=1400×1"} << QStringList{"现金=500×1"}
        << QStringList{"现金=13000×2", "微信=5000×1"};
    // 小王 has 1000 at 前台 and 500 without a till, so the cash sales are 1500 in two. 20000 + 1500 +
    // 10000 - 500 - 3000 = 28000.
    QTest::newRow("one operator at every till")
        << store::AllTills << "小王" << qint64(28000) << qint64(20000) << qint64(3000)
        << QStringList{"现金=1500×2", "微信=2000×1"} << QStringList{"现金=500×1"}
        << QStringList{"现金=10000×1"};
    // Till and operator must both match: 小李 worked only at 后台, so nothing is left at 前台.
    QTest::newRow("an operator at another till")
        << Front << "小李" << qint64(0) << qint64(0) << qint64(0) << QStringList{} << QStringList{}
        << QStringList{};
    // An unknown till gives zeros and empty lists, not a failure.
    QTest::newRow("a till of nothing") << "三号台" << "" << qint64(0) << qint64(0) << qint64(0)
                                       << QStringList{} << QStringList{} << QStringList{};
  }
  void cashExpectedOfEachDrawer() {
    QFETCH(QString, till);
    QFETCH(QString, who);
    QFETCH(qint64, expected);
    QFETCH(qint64, floatCents);
    QFETCH(qint64, paidOut);
    QFETCH(QStringList, sales);
    QFETCH(QStringList, refunds);
    QFETCH(QStringList, topUps);
    SalesFixture f;
    BuildDay(f);
    const figures::CashFigures c = figures::CashOfDay(f.Db(), Day, till, who);
    QCOMPARE(Ways(c.sales), sales);
    QCOMPARE(Ways(c.refunds), refunds);
    QCOMPARE(Ways(c.topUps), topUps);
    QCOMPARE(c.floatCents, floatCents);
    QCOMPARE(c.paidOutCents, paidOut);
    QCOMPARE(c.cashExpectedCents, expected);
    // The stored result must equal the one CashExpected works out again from the parts of the same
    // figures.
    QCOMPARE(figures::CashExpected(c), expected);
  }

  // The shop's total lists each drawer, and they add up to it.
  void theShopListsEachDrawer() {
    SalesFixture f;
    BuildDay(f);
    const figures::CashFigures shop = figures::CashOfDay(f.Db(), Day, store::AllTills, "");
    QStringList drawers;
    qint64 sum = 0;
    // The drawers are compared as one list, so their order counts too, with the documents without
    // a till last. 27500 + 24000 + 500 must give the shop's 52000.
    for (const figures::TillCash &d : shop.drawers) {
      drawers.append(QStringLiteral("%1=%2").arg(d.till).arg(d.cashExpectedCents));
      sum += d.cashExpectedCents;
    }
    QCOMPARE(drawers, QStringList({"前台=27500", "后台=24000", "未记收银台=500"}));
    QCOMPARE(sum, shop.cashExpectedCents);
    QCOMPARE(figures::TillsOfDay(f.Db(), Day), QStringList({"前台", "后台", "未记收银台"}));
    // The list of drawers belongs to the shop's total; the figures of a single till leave it
    // empty.
    QVERIFY(figures::CashOfDay(f.Db(), Day, Front, "").drawers.isEmpty());
    // The day before: one sale at 前台, nothing else.
    const figures::CashFigures before = figures::CashOfDay(f.Db(), Day.addDays(-1), "", "");
    // Only the 9 pieces at 5 yuan count on that day, and none of the later floats or top-ups.
    QCOMPARE(before.cashExpectedCents, qint64(4500));
    QCOMPARE(figures::TillsOfDay(f.Db(), Day.addDays(-1)), QStringList({"前台"}));
  }

  // The cash-up window's rows of one till: the sales by way, refunds, top-ups, the drawer.
  void cashUpRowsOfATill() {
    SalesFixture f;
    BuildDay(f);
    // The operator comes before the till in the arguments, unlike in CashOfDay.
    const payments::CashUp c = payments::MakeCashUp(f.Db(), Day, "全部", Front);
    // The whole table is compared, with order and blank separator rows. Sales are 10 + 20 = 30 in
    // two documents, and the cents of the figures appear as yuan, 27500 as 275.
    QCOMPARE(payments::CashUpRows(c), store::Rows({{"日期", "2019-03-05"},
                                                   {"收银台", "前台"},
                                                   {"操作员", "全部"},
                                                   {"销售笔数", "2"},
                                                   {"退货笔数", "1"},
                                                   {"销售金额", "30"},
                                                   {"退货金额", "5"},
                                                   {"", ""},
                                                   {"现金", "10（1笔）"},
                                                   {"微信", "20（1笔）"},
                                                   {"", ""},
                                                   {"现金退款", "5（1笔）"},
                                                   {"现金充值", "100（1笔）"},
                                                   {"", ""},
                                                   {"备用金", "200"},
                                                   {"取款", "30（1笔）"},
                                                   {"应有现金", "275"},
                                                   {"优惠金额", "0"},
                                                   {"发放积分", "0"}}));
    // Without a till the cash-up covers the shop and adds a row for each drawer: 275 + 240 + 5 =
    // 520.
    const store::Rows shop = payments::CashUpRows(payments::MakeCashUp(f.Db(), Day, "全部"));
    QVERIFY(shop.contains(QStringList({"收银台", "全部收银台"})));
    QVERIFY(shop.contains(QStringList({"应有现金", "520"})));
    QVERIFY(shop.contains(QStringList({"应有现金（前台）", "275"})));
    QVERIFY(shop.contains(QStringList({"应有现金（后台）", "240"})));
    QVERIFY(shop.contains(QStringList({"应有现金（未记收银台）", "5"})));
  }

  // Every document names its till; top-ups get numbers of their own.
  void documentsNameTheirTill() {
    SalesFixture f;
    BuildDay(f);
    const QHash<QString, QString> tills = store::ReadDocumentTills(f.Db(), SalesFixture::Year);
    QStringList sales = f.Column("2019出库单", "自动单号");
    // Five sales of the day and the one of the day before, listed in the order BuildDay stored
    // them; the indexes below rely on that order.
    QCOMPARE(sales.size(), 6);
    QCOMPARE(tills.value(sales[0]), Front);
    QCOMPARE(tills.value(sales[2]), Back);
    // The sale without a till has no entry at all, rather than an entry with an empty name.
    QVERIFY(!tills.contains(sales[4]));
    const QString returned = f.Column("2019退货单", "自动单号").value(0);
    QCOMPARE(tills.value(returned), Front);
    const QStringList topUps = sales_fixture::Column(f.Db(), "2019会员流水", "单号",
                                                     QStringLiteral("\"类别\" = ?1"), {"充值"});
    // The top-up numbers start with date and hour, 2019030510 for the three made between 10:00 and
    // 10:10, and count on through both tills.
    QCOMPARE(topUps, QStringList({"2019030510C0001", "2019030510C0002", "2019030510C0003"}));
    QCOMPARE(tills.value(topUps[0]), Front);
    QCOMPARE(tills.value(topUps[1]), Back);
    // Five sales with a till, one return and three top-ups make nine. The sale without a till has
    // no row, and the drawer entries are not documents of this table.
    QCOMPARE(f.Db().RecordCount("2019单据收银台"), qint64(9));
  }

  // A float and a paid-out as stored: exact amounts, the till and operator, the paid-out also
  // in 操作记录; whether a till has its float that day.
  void drawerRecordsAsStored() {
    SalesFixture f;
    Drawer(f.Db(), false, Front, "小王", "199.99", At(8, 0));
    // The trailing zero and the blanks around the reason are meant to go: 12.5 and 买冰块 are
    // expected in the table and in the action record.
    Drawer(f.Db(), true, Front, "小王", "12.50", At(12, 0), " 买冰块 ");
    QCOMPARE(f.All("2019钱箱"),
             store::Rows({{"2019年3月5日8时", "前台", "小王", "备用金", "199.99", ""},
                          {"2019年3月5日12时", "前台", "小王", "取款", "12.5", "买冰块"}}));
    const QList<operators::ActionRecord> actions = operators::ListActionRecords(f.Db());
    // Two drawer entries but one action: the opening float leaves no action record.
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions[0].action, QStringLiteral("取款"));
    QCOMPARE(actions[0].operatorName, QStringLiteral("小王"));
    QCOMPARE(actions[0].details, QStringLiteral("前台取款12.5元：买冰块"));
    QVERIFY(payments::OpeningFloatRecorded(f.Db(), Day, Front));
    QVERIFY(!payments::OpeningFloatRecorded(f.Db(), Day, Back));
    QVERIFY(!payments::OpeningFloatRecorded(f.Db(), Day.addDays(1), Front));
    // A year for which nothing was stored answers no instead of failing.
    QVERIFY(!payments::OpeningFloatRecorded(f.Db(), QDate(2031, 1, 1), Front));
  }

  // Bad amounts and reasons: the reason, and nothing stored anywhere.
  void badDrawerInputStoresNothing_data() {
    QTest::addColumn<bool>("paidOut");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("problem");
    // The message quotes the input as typed, blanks included, so the rows below fill it with the
    // raw amount.
    const QString invalid = QStringLiteral("金额“%1”无效：请输入大于0的数，最多两位小数。");
    for (const bool paidOut : {false, true}) {
      const char *kind = paidOut ? "取款" : "备用金";
      // A paid-out needs a reason. With a valid one given, the amount is the only thing wrong in
      // these rows, and the message must be about it.
      const QString reason = paidOut ? QStringLiteral("找零") : QString();
      QTest::addRow("%s: empty", kind) << paidOut << "" << reason << invalid.arg("");
      QTest::addRow("%s: blanks", kind) << paidOut << "  " << reason << invalid.arg("  ");
      QTest::addRow("%s: negative", kind) << paidOut << "-50" << reason << invalid.arg("-50");
      QTest::addRow("%s: letters", kind) << paidOut << "abc" << reason << invalid.arg("abc");
      QTest::addRow("%s: digits and letters", kind) << paidOut << "20元" << reason << invalid.arg("20元");
      QTest::addRow("%s: beyond cents", kind) << paidOut << "10.005" << reason << invalid.arg("10.005");
      QTest::addRow("%s: exponent", kind) << paidOut << "1e3" << reason << invalid.arg("1e3");
      // Zero and too large an amount are readable numbers, so they get messages of their own. The
      // limit itself is 1000000 yuan, tested with one cent more.
      QTest::addRow("%s: zero", kind) << paidOut << "0" << reason << QStringLiteral("金额必须大于0。");
      QTest::addRow("%s: too much", kind) << paidOut << "1000000.01" << reason
                                          << QStringLiteral("金额不能超过1000000元。");
    }
    QTest::newRow("取款: no reason") << true << "20" << "" << QStringLiteral("请填写取款原因。");
    QTest::newRow("取款: blank reason") << true << "20" << "   " << QStringLiteral("请填写取款原因。");
    // One character over the limit of 100.
    QTest::newRow("取款: reason too long") << true << "20" << QString(101, QChar(0x4E00))
                                         << QStringLiteral("取款原因最多100个字。");
  }
  void badDrawerInputStoresNothing() {
    QFETCH(bool, paidOut);
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    QFETCH(QString, problem);
    SalesFixture f;
    const payments::DrawerEntry entry{At(8, 0), Front, "小王", amount, reason};
    // The record functions report a problem as text and don't stop, so the result can be compared
    // with the expected message.
    QCOMPARE(paidOut ? payments::RecordPaidOut(f.Db(), entry)
                     : payments::RecordOpeningFloat(f.Db(), entry),
             problem);
    QCOMPARE(f.Db().RecordCount("2019钱箱"), qint64(0));
    // A refused paid-out must not leave an action record either, or the log would tell of money
    // that was never taken.
    QVERIFY(operators::ListActionRecords(f.Db()).isEmpty());
  }

  // Full-width digits typed on a Chinese keyboard are an amount like any other.
  void fullWidthAmountIsRead() {
    SalesFixture f;
    // The decimal point is full-width as well as the digits; the stored amount has plain
    // characters.
    Drawer(f.Db(), false, Front, "小王", "１２０．５", At(8, 0));
    QCOMPARE(f.Column("2019钱箱", "金额"), QStringList({"120.5"}));
  }

  void tillNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    // An empty problem means that the name is accepted. Blanks around a name do no harm, but a
    // name of blanks alone counts as empty.
    QTest::newRow("plain") << "二号台" << "";
    QTest::newRow("blanks around") << "  二号台 " << "";
    // Twenty characters are the longest name allowed; the row with 21 is the first one refused.
    QTest::newRow("twenty") << QString(20, QChar(0x53F0)) << "";
    QTest::newRow("empty") << "" << "请输入本机收银台名称。";
    QTest::newRow("blanks") << "   " << "请输入本机收银台名称。";
    QTest::newRow("too long") << QString(21, QChar(0x53F0)) << "收银台名称最多20个字。";
    // The cash-up uses this name and the next for its own rows. A till called the same couldn't be
    // told from the shop's total or from the documents without a till.
    QTest::newRow("the shop's total") << "全部收银台" << "“全部收银台”是日结使用的名称，请换一个收银台名称。";
    QTest::newRow("documents of before") << "未记收银台" << "“未记收银台”是日结使用的名称，请换一个收银台名称。";
  }
  void tillNames() {
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(store::TillNameProblem(name), problem);
  }

  // config.ini without a name, with one, and with one no longer allowed.
  void tillNameOfConfig() {
    SalesFixture f;
    // The configuration is written to a temporary directory, which is removed at the end of the
    // test.
    QTemporaryDir run;
    const store::Shop shop{f.Db(), run.path()};
    // With no name configured the default 1号收银台 is used, so there is always a till name to read.
    QCOMPARE(store::ReadTillName(shop), QStringLiteral("1号收银台"));
    QVERIFY(store::WriteTillName(shop, " 二号台 "));
    QCOMPARE(store::ReadTillName(shop), QStringLiteral("二号台"));
    // Writes the entry directly and not through WriteTillName, as if the file had been edited by
    // hand. Reading must then refuse the reserved name and fall back to the default.
    QVERIFY(shop.WriteConfig("选项", "收银台名称", "全部收银台"));
    QCOMPARE(store::ReadTillName(shop), QStringLiteral("1号收银台"));
  }
};

QTEST_GUILESS_MAIN(CashFiguresTest)
#include "tst_cash_figures.moc"
