/*
 * Builds one shift with known sales, returns, top-ups and drawer records, then checks its report,
 * the counted cash, the stored records, the logins that start or take over a shift, and the
 * owner's list. MakeShiftReport gathers the figures for a till, an operator and a span of time;
 * the count has to be set on that report before StoreShift accepts it and gives it a number.
 * ReadShifts brings stored shifts back by the day they ended. BeginShift and ShiftStart work on
 * the shift open at a till, which StoreShift closes.
 */
#include <QtTest>

#include "members/member_fixture_helper.h"
#include "members/stored_value.h"
#include "payments/cash_drawer.h"
#include "returns/return_fixture_helper.h"
#include "shifts/shift_records.h"
#include "shifts/shift_report.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/till_name.h"

using namespace return_fixture;

namespace {

// The expected rows, document numbers and yearly table names below spell out 2019-03-05, so they
// have to change together with SaleTime.
const QDate Day = SaleTime.date();
const QString Front = QStringLiteral("前台");
const QString Back = QStringLiteral("后台");
const QString Wang = QStringLiteral("小王");
const QString Li = QStringLiteral("小李");

// A moment on Day; tests that cross midnight build their QDateTime themselves.
QDateTime At(int hour, int minute, int second = 0) {
  return QDateTime(Day, QTime(hour, minute, second));
}
// Both ends belong to the shift: a record at 09:00:00 or 12:00:00 counts, one at 08:59:59 or
// 12:00:01 does not.
const QDateTime Start = At(9, 0);
const QDateTime End = At(12, 0);

// Sets the till, operator and payments through the callback that Sell runs on its sale, and
// returns the sale's number, which a later return refers to. Prices in lines are in yuan but
// payments in cents: three of A at 5 are paid with 1500.
QString SellAt(store::Database &db, const QList<sales::SoldLine> &lines, const QDateTime &time,
               const QString &till, const QString &who, const QList<payments::Payment> &paid) {
  return Sell(db, lines, time, QString(), [&](sales::Sale &s) {
    s.till = till;
    s.operatorName = who;
    s.payments = paid;
  });
}

// Books to 小王 at 前台 and to member M1, who has to be registered first. A failure ends the whole run
// through qFatal, so no test goes on with half a shift.
void TopUpAt(store::Database &db, const QString &amount, const QString &way,
             const QDateTime &time) {
  const QString failure = members::TopUp(db, {"M1", amount, way, Wang, time, Front});
  if (!failure.isEmpty()) qFatal("cannot top up: %s", qPrintable(failure));
}

// Records a paid-out or an opening float, depending on paidOut; both take the same entry, with the
// amount as text in yuan.
void Drawer(store::Database &db, bool paidOut, const QString &amount, const QDateTime &time) {
  const payments::DrawerEntry entry{time, Front, Wang, amount, QStringLiteral("买零钱袋")};
  const QString failure =
      paidOut ? payments::RecordPaidOut(db, entry) : payments::RecordOpeningFloat(db, entry);
  if (!failure.isEmpty()) qFatal("cannot record the drawer: %s", qPrintable(failure));
}

// 小王's shift at 前台 from 09:00:00 to 12:00:00, and what lies around it: a float of
// 200.50, sales in cash (with change), 微信 and cash with 支付宝, a return of the cash sale
// and one of the 微信 sale, top-ups in cash and 微信, a paid-out of 30.25; a sale on each
// edge of the shift's time, 小李's sale at the same till and 小王's at another.
//   cash expected = 200.50 + (15 + 2.35 + 5) − 5 + 100 − 30.25 = 287.60
void BuildShift(SalesFixture &f) {
  store::Database &db = f.Db();
  AddGoods(f);
  member_fixture::Register(db, member_fixture::Form("M1"));
  using payments::CashWay;
  SellAt(db, {Line("A", "甲", 5, "1")}, At(8, 59, 59), Front, Wang, {{CashWay, 500, 500, 0}});
  // The float is recorded at the very start of the shift, so it also checks that the first second
  // counts for drawer records.
  Drawer(db, false, "200.50", Start);
  // The customer hands over 20.00 and gets 5.00 back; the report counts the 15.00 that stays in
  // the drawer.
  const QString cash =
      SellAt(db, {Line("A", "甲", 5, "3")}, At(9, 10), Front, Wang, {{CashWay, 1500, 2000, 500}});
  const QString weChat =
      SellAt(db, {Line("B", "乙", 4, "2")}, At(9, 20), Front, Wang, {{"微信", 800, 800, 0}});
  // One sale paid in two ways: 2.35 + 6.65 = 9.00. It adds one to the sales but one to each way of
  // paying, so the report has 4 sales against 3 + 1 + 1 = 5 payments.
  SellAt(db, {Line("A", "甲", 5, "1"), Line("B", "乙", 4, "1")}, At(9, 30), Front, Wang,
         {{CashWay, 235, 235, 0}, {"支付宝", 665, 665, 0}});
  // This sale has the right till and the wrong operator, the next one the reverse, so a report
  // that filtered by only one of the two would come out too high.
  SellAt(db, {Line("A", "甲", 5, "1")}, At(9, 40), Front, Li, {{CashWay, 500, 500, 0}});
  SellAt(db, {Line("A", "甲", 5, "1")}, At(9, 45), Back, Wang, {{CashWay, 500, 500, 0}});
  // One of the three pieces goes back, 5.00 in cash, which lowers the expected cash. The 4.00
  // returned to 微信 below does not touch the drawer.
  QCOMPARE(returns::StoreReturn(db, {cash, At(10, 0), Wang, {{1, "1"}}, Front}), QString());
  QCOMPARE(returns::StoreReturn(db, {weChat, At(10, 10), Wang, {{1, "1"}}, Front}), QString());
  TopUpAt(db, "100", CashWay, At(10, 30));
  TopUpAt(db, "50", "微信", At(10, 35));
  Drawer(db, true, "30.25", At(11, 0));
  SellAt(db, {Line("A", "甲", 5, "1")}, End, Front, Wang, {{CashWay, 500, 500, 0}});
  SellAt(db, {Line("A", "甲", 5, "1")}, End.addSecs(1), Front, Wang, {{CashWay, 500, 500, 0}});
}

// The report's rows before the count.
const store::Rows ShiftRows{{"收银台", "前台"},
                            {"交班人", "小王"},
                            {"开始时间", "2019-03-05 09:00:00"},
                            {"结束时间", "2019-03-05 12:00:00"},
                            {"", ""},
                            {"销售笔数", "4"},
                            {"销售金额", "37.00"},
                            {"退货笔数", "2"},
                            {"退货金额", "9.00"},
                            {"", ""},
                            {"现金", "22.35（3笔）"},
                            {"微信", "8.00（1笔）"},
                            {"支付宝", "6.65（1笔）"},
                            {"", ""},
                            {"现金退款", "5.00（1笔）"},
                            {"微信退款", "4.00（1笔）"},
                            {"现金充值", "100.00（1笔）"},
                            {"微信充值", "50.00（1笔）"},
                            {"", ""},
                            {"备用金", "200.50"},
                            {"取款", "30.25（1笔）"},
                            {"应有现金", "287.60"}};

// Makes the report and sets the count without storing anything, so a test can still look at it or
// change it. Without further arguments it is the shift BuildShift lays out.
shifts::ShiftReport Counted(store::Database &db, qint64 cents, const QString &who = Wang,
                            const QString &till = Front, const QDateTime &start = Start,
                            const QDateTime &end = End) {
  shifts::ShiftReport r = shifts::MakeShiftReport(db, till, who, start, end);
  r.countedCents = cents;
  return r;
}

// Takes the report by value: StoreShift writes the new number into this copy, and the caller gets
// it as the result while its own report stays as it was.
QString Store(store::Database &db, shifts::ShiftReport report) {
  const QString failure = shifts::StoreShift(db, report);
  if (!failure.isEmpty()) qFatal("cannot store the shift: %s", qPrintable(failure));
  return report.number;
}

// Keeps the order of the list, which the owner's list test depends on.
QStringList Numbers(const QList<shifts::ShiftReport> &shifts) {
  QStringList numbers;
  for (const shifts::ShiftReport &s : shifts) numbers.append(s.number);
  return numbers;
}

}  // namespace

class ShiftRecordsTest : public QObject {
  Q_OBJECT
 private slots:
  // The shift's own documents, top-ups and drawer records to the cent: the other operator's,
  // the other till's and those a second outside the shift stay out.
  void theReportOfAShift() {
    SalesFixture f;
    BuildShift(f);
    const shifts::ShiftReport r = shifts::MakeShiftReport(f.Db(), Front, Wang, Start, End);
    QCOMPARE(shifts::ShiftReportRows(r), ShiftRows);
    // 20050 + 2235 − 500 + 10000 − 3025 = 28760 cents.
    QCOMPARE(r.CashExpectedCents(), qint64(28760));
    // Its cash is the cash-up's arithmetic, not a second sum.
    QCOMPARE(figures::CashExpected(r.cash), qint64(28760));
  }

  // The count and its difference, stored with the figures and read back as they were shown.
  void aCountedShiftIsStoredWhole_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("storedDifference");
    // 290.00 − 287.60 = 2.40. The report shows the size of the difference with a word for its
    // direction; the table keeps a signed number without trailing zeros, so 长款 2.40 is stored as
    // 2.4 and 短款 0.01 as -0.01.
    QTest::newRow("长款") << "290"
                          << "290.00"
                          << "长款 2.40"
                          << "2.4";
    QTest::newRow("短款 to the cent") << "287.59"
                                      << "287.59"
                                      << "短款 0.01"
                                      << "-0.01";
    QTest::newRow("even") << "287.6"
                          << "287.60"
                          << "无长短款"
                          << "0";
    // Zero is a real count, not a missing one: the whole expected sum is then short.
    QTest::newRow("an empty drawer") << "0"
                                     << "0.00"
                                     << "短款 287.60"
                                     << "-287.6";
  }
  void aCountedShiftIsStoredWhole() {
    QFETCH(QString, typed);
    QFETCH(QString, counted);
    QFETCH(QString, difference);
    QFETCH(QString, storedDifference);
    SalesFixture f;
    BuildShift(f);
    store::Database &db = f.Db();
    QString problem;
    const std::optional<qint64> cents = shifts::ReadCountedCash(typed, &problem);
    QVERIFY2(cents, qPrintable(problem));
    const QString number = Store(db, Counted(db, *cents));
    // The number is made of the day and hour the shift ended, the letter J and a serial: 20190305,
    // 12, J, 0001.
    QCOMPARE(number, QStringLiteral("2019030512J0001"));
    // The count is turned from cents into thousandths for ThousandthsText: 28759 cents become
    // 287590, written 287.59.
    QCOMPARE(f.All("2019交班记录"),
             store::Rows(
                 {{number, "前台", "小王", "2019年3月5日9时", "2019年3月5日12时", "4", "37", "2",
                   "9", "287.6", store::ThousandthsText(*cents * 10), storedDifference, "", ""}}));
    // One row per kind and way of paying, with its number of records and its sum. Sales by 小李 or
    // at the other till would show here as higher counts.
    QCOMPARE(f.All("2019交班明细"), store::Rows({{number, "销售", "现金", "3", "22.35"},
                                                 {number, "销售", "微信", "1", "8"},
                                                 {number, "销售", "支付宝", "1", "6.65"},
                                                 {number, "退款", "现金", "1", "5"},
                                                 {number, "退款", "微信", "1", "4"},
                                                 {number, "充值", "现金", "1", "100"},
                                                 {number, "充值", "微信", "1", "50"},
                                                 {number, "备用金", "现金", "1", "200.5"},
                                                 {number, "取款", "现金", "1", "30.25"}}));
    // Read back, the owner sees the report the cashier saw, with the count.
    const QList<shifts::ShiftReport> stored = shifts::ReadShifts(db, Day, Day);
    QCOMPARE(stored.size(), 1);
    // The stored report has the same rows as before the count, with its number in front and the
    // count and difference at the end.
    store::Rows expected{{"交班单号", number}};
    expected += ShiftRows;
    expected.append({"实点现金", counted});
    expected.append({"差额", difference});
    QCOMPARE(shifts::ShiftReportRows(stored[0]), expected);
  }

  // Typed counts: digits with at most two decimals, full-width digits too, 0 for an empty
  // drawer; anything else is said and nothing is read.
  void theCountedCashTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("problem");
    // A message with a place for the typed text, so the expected problem quotes exactly what was
    // entered.
    const QString invalid = shifts::CountedCashInvalid;
    QTest::newRow("whole") << "300" << qint64(30000) << "";
    QTest::newRow("cents") << " 287.05 " << qint64(28705) << "";
    QTest::newRow("full-width") << "２８７．６" << qint64(28760) << "";
    QTest::newRow("zero") << "0.00" << qint64(0) << "";
    // 1000000 yuan is the highest count accepted, 100000000 cents; one cent more is refused in the
    // last row with a message of its own.
    QTest::newRow("the largest") << "1000000" << qint64(100000000) << "";
    // -1 stands for nothing read. Empty and blank input get the message for a missing count, not
    // the one for an invalid count.
    QTest::newRow("empty") << "" << qint64(-1) << shifts::CountedCashMissing;
    QTest::newRow("blank") << "   " << qint64(-1) << shifts::CountedCashMissing;
    QTest::newRow("letters") << "三百" << qint64(-1) << invalid.arg("三百");
    QTest::newRow("with unit") << "300元" << qint64(-1) << invalid.arg("300元");
    QTest::newRow("negative") << "-5" << qint64(-1) << invalid.arg("-5");
    QTest::newRow("three decimals") << "10.125" << qint64(-1) << invalid.arg("10.125");
    QTest::newRow("exponent") << "1e3" << qint64(-1) << invalid.arg("1e3");
    QTest::newRow("two points") << "1.2.3" << qint64(-1) << invalid.arg("1.2.3");
    // Two decimals are allowed, so this text is well formed and fails on its size alone.
    QTest::newRow("above the largest") << "1000000.01" << qint64(-1) << shifts::CountedCashTooLarge;
  }
  void theCountedCashTyped() {
    QFETCH(QString, typed);
    QFETCH(qint64, cents);
    QFETCH(QString, problem);
    QString said;
    const std::optional<qint64> read = shifts::ReadCountedCash(typed, &said);
    QCOMPARE(read.value_or(-1), cents);
    // On success the problem is expected to stay empty, as it was before the call.
    QCOMPARE(said, problem);
  }

  // A report without a count stores nothing.
  void anUncountedShiftStoresNothing() {
    SalesFixture f;
    BuildShift(f);
    // Made directly and not through Counted, so that no count is set.
    shifts::ShiftReport r = shifts::MakeShiftReport(f.Db(), Front, Wang, Start, End);
    QCOMPARE(shifts::StoreShift(f.Db(), r), shifts::CountedCashNeeded);
    QVERIFY(r.number.isEmpty());
    // The refusal comes before anything is written: not even the year's tables are created.
    QVERIFY(!f.Db().TableExists("2019交班记录"));
    QVERIFY(!f.Db().TableExists("2019交班明细"));
  }

  // A login starts the operator's shift; a second login of the same operator while it is
  // open keeps its start (a restart), unless it began on another day more than the kept
  // hours ago; another operator starts anew.
  void aLoginStartsOrKeepsTheShift_data() {
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<QDateTime>("start");
    QTest::newRow("restart mid-shift") << At(9, 0) << Wang << At(11, 30) << At(9, 0);
    // Fourteen hours later but on the same day, so the start is kept; the limit on hours matters
    // only once the day has changed.
    QTest::newRow("a long day") << At(7, 0) << Wang << At(21, 0) << At(7, 0);
    // Another day but three hours later, so the shift goes on. The next row is 23 hours later on
    // another day and starts anew: both conditions have to hold.
    QTest::newRow("over midnight")
        << At(22, 0) << Wang << QDateTime(Day.addDays(1), QTime(1, 0)) << At(22, 0);
    QTest::newRow("the next morning") << At(9, 0) << Wang << QDateTime(Day.addDays(1), QTime(8, 0))
                                      << QDateTime(Day.addDays(1), QTime(8, 0));
    QTest::newRow("another operator") << At(9, 0) << Li << At(11, 30) << At(11, 30);
  }
  void aLoginStartsOrKeepsTheShift() {
    QFETCH(QDateTime, first);
    QFETCH(QString, again);
    QFETCH(QDateTime, second);
    QFETCH(QDateTime, start);
    SalesFixture f;
    store::Database &db = f.Db();
    // An empty text means the login was recorded; a failure would come back as its message.
    QCOMPARE(shifts::BeginShift(db, Front, Wang, first), QString());
    QCOMPARE(shifts::ShiftStart(db, Front, Wang).value_or(QDateTime()), first);
    QCOMPARE(shifts::BeginShift(db, Front, again, second), QString());
    QCOMPARE(shifts::ShiftStart(db, Front, again).value_or(QDateTime()), start);
    // The new operator's shift replaces the old one on that till, so 小王 no longer has a start
    // there.
    if (again != Wang) QVERIFY(!shifts::ShiftStart(db, Front, Wang));
    // Each till keeps its own shift.
    QVERIFY(!shifts::ShiftStart(db, Back, again));
    // One row per till: the second login changes the existing row and adds none.
    QCOMPARE(f.All("当班").size(), 1);
  }

  // The shift handed over waits for the next login on its till, which names who took over;
  // a later login changes it no more, and a login at another till not at all.
  void theNextLoginTakesOver() {
    SalesFixture f;
    BuildShift(f);
    store::Database &db = f.Db();
    QCOMPARE(shifts::BeginShift(db, Front, Wang, Start), QString());
    // Storing the shift also closes it, so 小王 has no open shift at the till afterwards.
    const QString number = Store(db, Counted(db, 28760));
    QVERIFY(!shifts::ShiftStart(db, Front, Wang));
    // This login comes first in time but at the other till; if tills were mixed up, 小李 would be
    // named as the one who took over.
    QCOMPARE(shifts::BeginShift(db, Back, Li, At(12, 2)), QString());
    QCOMPARE(shifts::BeginShift(db, Front, QStringLiteral("老板"), At(12, 5)), QString());
    QCOMPARE(shifts::BeginShift(db, Front, Li, At(13, 0)), QString());
    // The login at 12:05 is the one recorded, not the one at 13:00. Stored times leave out minutes
    // that are zero, so this one ends in 5分 where a full hour ends in 时.
    QCOMPARE(db.Query("SELECT \"接班人\", \"接班时间\" FROM \"2019交班记录\""),
             store::Rows({{"老板", "2019年3月5日12时5分"}}));
    // value(0) gives an empty report when the list is empty, so a missing shift fails the
    // comparison below instead of reading past the end.
    const shifts::ShiftReport stored = shifts::ReadShifts(db, Day, Day).value(0);
    QCOMPARE(stored.number, number);
    QCOMPARE(stored.successor, QStringLiteral("老板"));
    QVERIFY(shifts::ShiftReportRows(stored).contains(QStringList({"接班人", "老板"})));
    // 小王 signing in again after handing over starts a new shift.
    QCOMPARE(shifts::BeginShift(db, Front, Wang, At(14, 0)), QString());
    QCOMPARE(shifts::ShiftStart(db, Front, Wang).value_or(QDateTime()), At(14, 0));
  }

  // The owner's list: newest first, by the days the shifts ended, per till and per operator.
  void theOwnersList_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("till");
    QTest::addColumn<QString>("who");
    // Places in the list of stored shifts, counted from 1; the test puts the real numbers in for
    // them.
    QTest::addColumn<QStringList>("numbers");
    const QDate next = Day.addDays(1);
    QTest::newRow("every shift") << Day << next << ""
                                 << "" << QStringList{"3", "2", "1"};
    // The names for all tills and all operators filter nothing, just like the empty texts in the
    // first row.
    QTest::newRow("the shop, everyone")
        << Day << next << store::AllTills << figures::AllOperators << QStringList{"3", "2", "1"};
    QTest::newRow("one till") << Day << next << Front << "" << QStringList{"3", "1"};
    QTest::newRow("one operator") << Day << next << "" << Wang << QStringList{"2", "1"};
    QTest::newRow("till and operator") << Day << next << Front << Wang << QStringList{"1"};
    // The third shift begins on Day and ends the next morning, so it is found under the next day.
    QTest::newRow("one day") << next << next << ""
                             << "" << QStringList{"3"};
    QTest::newRow("days without shifts") << next.addDays(1) << next.addDays(9) << ""
                                         << "" << QStringList{};
    // A reversed range gives an empty list, not an error.
    QTest::newRow("last before first") << next << Day << ""
                                       << "" << QStringList{};
  }
  void theOwnersList() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, till);
    QFETCH(QString, who);
    QFETCH(QStringList, numbers);
    SalesFixture f;
    BuildShift(f);
    store::Database &db = f.Db();
    const QDateTime tomorrow(Day.addDays(1), QTime(9, 0));
    // The shifts end at 12:00, at 18:00 and at 9:00 the next day, so newest first is 3, 2, 1. The
    // counts do not matter here, since the test compares numbers, tills and operators.
    const QStringList stored{Store(db, Counted(db, 28760)),
                             Store(db, Counted(db, 500, Wang, Back, At(9, 0), At(18, 0))),
                             Store(db, Counted(db, 500, Li, Front, At(12, 0), tomorrow))};
    QStringList expected;
    for (const QString &n : numbers) expected.append(stored[n.toInt() - 1]);
    const QList<shifts::ShiftReport> listed = shifts::ReadShifts(db, first, last, till, who);
    QCOMPARE(Numbers(listed), expected);
    const QList<shifts::ShiftReport> all = shifts::ReadShifts(db, Day, Day.addDays(1));
    // 前台 and 小王 each have two of the three shifts but are named once.
    QCOMPARE(shifts::TillsOf(all), QStringList({Front, Back}));
    QCOMPARE(shifts::OperatorsOf(all), QStringList({Li, Wang}));
  }

  // A shift over New Year counts the documents of both years.
  void aShiftOverNewYear() {
    SalesFixture f;
    AddGoods(f);
    store::Database &db = f.Db();
    // The sales fall at 23:10 and 00:20, one in each year. A report that looked into the documents
    // of one year would find 5.00 or 4.00 instead of 9.00.
    const QDateTime eve(QDate(2019, 12, 31), QTime(23, 0));
    const QDateTime morning(QDate(2020, 1, 1), QTime(0, 30));
    SellAt(db, {Line("A", "甲", 5, "1")}, eve.addSecs(600), Front, Wang,
           {{payments::CashWay, 500, 500, 0}});
    SellAt(db, {Line("B", "乙", 4, "1")}, morning.addSecs(-600), Front, Wang,
           {{payments::CashWay, 400, 400, 0}});
    shifts::ShiftReport r = Counted(db, 900, Wang, Front, eve, morning);
    QCOMPARE(r.cash.saleCount, 2);
    // No float was recorded, so the expected cash is just the two sales: 500 + 400.
    QCOMPARE(r.CashExpectedCents(), qint64(900));
    const QString number = Store(db, r);
    // The number follows the end of the shift, 00:30 on 1 January, so it starts with 2020010100
    // although the shift began in 2019.
    QVERIFY(number.startsWith("2020010100J"));
    QCOMPARE(Numbers(shifts::ReadShifts(db, QDate(2019, 12, 31), QDate(2020, 1, 1))),
             QStringList({number}));
  }
};

// Runs the slots under a plain core application. The moc file has to be included after the class,
// which is declared in this source and not in a header.
QTEST_GUILESS_MAIN(ShiftRecordsTest)
#include "tst_shift_records.moc"
