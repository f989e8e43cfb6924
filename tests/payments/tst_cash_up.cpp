/*
 * Stores a small set of sales through sales::StoreSale and compares the cash-up worked out from
 * them with figures added by hand. BuildDay has to run first, because MakeCashUp and
 * CashUpOperators read the sales back from the database. The CashUp result then goes through
 * CashUpRows to WriteCsvFile, whose bytes are checked on disk. Each test has its own SalesFixture,
 * so no sales carry over between tests or data rows.
 */
#include <QtTest>

#include "payments/cash_up.h"
#include "payments/payment.h"
#include "reports/report_csv.h"
#include "sales/checkout.h"
#include "members/member_fixture_helper.h"

using namespace payments;

namespace {

const QDate Day(2019, 3, 8);

// A day at the till: 小王 and 小李 sell, with split payments, a sale before the payment
// window was turned on, a member sale with points, and a sale of the day before.
void BuildDay(store::Database &db) {
  member_fixture::Register(db, member_fixture::Form("M1"));
  // total fills both the sale's own total and the amounts of its single goods line, so the two
  // cannot disagree. A non-empty points text turns the sale into one charged to card M1.
  const auto sell = [&](const QString &number, const QDateTime &time, const QString &who,
                        const QString &total, QList<Payment> paid, const QString &savings,
                        const QString &points = QString()) {
    sales::Sale sale{number, "1", total, time, {{"A", "甲", "", "", total, "1", total}}};
    sale.operatorName = who;
    sale.payments = paid;
    sale.savings = savings;
    if (!points.isEmpty()) sale.member = members::MemberCharge{"M1", points, false, who};
    // qFatal stops the program, since a QVERIFY in a helper would only return from the helper and
    // let the test go on with half a day.
    const QString failure = sales::StoreSale(db, sale);
    if (!failure.isEmpty()) qFatal("cannot store %s: %s", qPrintable(number), qPrintable(failure));
  };
  const QDateTime morning(Day, QTime(9, 0));
  // A payment is way, amount, received and change in cents: 5000 − 1250 = 3750, the 37.5 of the
  // total.
  sell("20190308090001", morning, "小王", "37.5", {{CashWay, 3750, 5000, 1250}}, "2.5");
  // 500 + 1500 = 2000 cents: one sale that is counted under two ways.
  sell("20190308090002", morning.addSecs(60), "小王", "20",
       {{CashWay, 500, 500, 0}, {"微信", 1500, 1500, 0}}, "0");
  sell("20190308090003", morning.addSecs(120), "小李", "12", {{"支付宝", 1200, 1200, 0}}, "",
       "12");
  sell("20190308090004", morning.addSecs(180), "小李", "8", {}, "");  // no payment window
  // Same operator, one day earlier: if the date were ignored, 小王 would show 156.5 instead of 57.5.
  sell("20190307090001", morning.addDays(-1), "小王", "99", {{CashWay, 9900, 9900, 0}}, "5");
}

}  // namespace

class CashUpTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test needs the streamed types to match the columns exactly, hence the qint64 casts on plain
  // numbers.
  void figuresOfTheDay_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("sales");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QStringList>("ways");  // way=cents×count
    QTest::addColumn<qint64>("cash");
    QTest::addColumn<qint64>("savings");
    QTest::addColumn<qint64>("points");
    // 3750 + 2000 + 1200 + 800 = 7750. The ways add up to the same sum because the sale without
    // payments gets a line of its own, while their counts add up to 5 for 4 sales, the split sale
    // being in two of them.
    QTest::newRow("whole till") << "全部" << 4 << qint64(7750)
                                << QStringList{"现金=4250×2", "微信=1500×1", "支付宝=1200×1",
                                               "未记收款方式=800×1"}
                                << qint64(4250) << qint64(250) << qint64(12);
    QTest::newRow("empty means all") << "" << 4 << qint64(7750)
                                     << QStringList{"现金=4250×2", "微信=1500×1",
                                                    "支付宝=1200×1", "未记收款方式=800×1"}
                                     << qint64(4250) << qint64(250) << qint64(12);
    // No points here, as the member sale belongs to 小李.
    QTest::newRow("one operator") << "小王" << 2 << qint64(5750)
                                  << QStringList{"现金=4250×2", "微信=1500×1"} << qint64(4250)
                                  << qint64(250) << qint64(0);
    QTest::newRow("other operator") << "小李" << 2 << qint64(2000)
                                    << QStringList{"支付宝=1200×1", "未记收款方式=800×1"}
                                    << qint64(0) << qint64(0) << qint64(12);
    QTest::newRow("nobody of that name") << "小张" << 0 << qint64(0) << QStringList{} << qint64(0)
                                         << qint64(0) << qint64(0);
  }
  void figuresOfTheDay() {
    QFETCH(QString, who);
    QFETCH(int, sales);
    QFETCH(qint64, total);
    QFETCH(QStringList, ways);
    QFETCH(qint64, cash);
    QFETCH(qint64, savings);
    QFETCH(qint64, points);
    SalesFixture f;
    BuildDay(f.Db());
    const CashUp c = MakeCashUp(f.Db(), Day, who);
    QCOMPARE(c.saleCount, sales);
    QCOMPARE(c.returnCount, 0);
    QCOMPARE(c.totalCents, total);
    QStringList got;
    // One text per way lets a single comparison cover the order of the ways as well as their
    // figures.
    for (const WayTotal &w : c.ways) got.append(QStringLiteral("%1=%2×%3").arg(w.way).arg(w.cents).arg(w.count));
    QCOMPARE(got, ways);
    // Cash is counted after change: 50 − 12.5 + 5 = 42.5, not the 55 handed over.
    QCOMPARE(c.cashExpectedCents, cash);
    QCOMPARE(c.savingsCents, savings);
    QCOMPARE(c.pointsIssued, points);
  }

  // A day without sales, in a year whose tables were never made, is all zeros.
  void emptyYearIsZero() {
    SalesFixture f;
    const CashUp c = MakeCashUp(f.Db(), QDate(2031, 1, 1), AllOperators);
    QCOMPARE(c.saleCount, 0);
    QVERIFY(c.ways.isEmpty());
    QCOMPARE(CashUpOperators(f.Db(), QDate(2031, 1, 1)), QStringList());
  }

  void operatorsOfTheDay() {
    SalesFixture f;
    BuildDay(f.Db());
    // 小李 stands first although 小王 sold first, and two sales still give one name.
    QCOMPARE(CashUpOperators(f.Db(), Day), QStringList({"小李", "小王"}));
    QCOMPARE(CashUpOperators(f.Db(), Day.addDays(-1)), QStringList({"小王"}));
  }

  // The rows the window lists, the printer prints and the CSV holds.
  void rowsAndCsv() {
    SalesFixture f;
    BuildDay(f.Db());
    const store::Rows rows = CashUpRows(MakeCashUp(f.Db(), Day, "小王"));
    // The empty pairs are real rows that separate the groups. Amounts drop trailing zeros, so 1500
    // cents read 15.
    QCOMPARE(rows, store::Rows({{"日期", "2019-03-08"},
                                {"收银台", "全部收银台"},
                                {"操作员", "小王"},
                                {"销售笔数", "2"},
                                {"退货笔数", "0"},
                                {"销售金额", "57.5"},
                                {"", ""},
                                {"现金", "42.5（2笔）"},
                                {"微信", "15（1笔）"},
                                {"", ""},
                                {"备用金", "0"},
                                {"取款", "0（0笔）"},
                                {"应有现金", "42.5"},
                                {"优惠金额", "2.5"},
                                {"发放积分", "0"}}));
    QTemporaryDir dir;
    const QString path = dir.filePath("日结.csv");
    QTemporaryDir run;
    const store::Shop shop{f.Db(), run.path()};
    QCOMPARE(reports::WriteCsvFile(shop, path, CashUpTitles(), rows), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; mid(3)
    // skips it below.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.startsWith(QStringLiteral("项目,数值\r\n日期,2019-03-08\r\n")));
    QVERIFY(text.contains(QStringLiteral("应有现金,42.5\r\n")));
  }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CashUpTest)
#include "tst_cash_up.moc"
