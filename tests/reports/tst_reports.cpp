/*
 * Pins down what MakeReport builds from stored sale and purchase lines for the daily and monthly
 * reports. A test fills a DocumentsFixture, asks for a report by type and date, and compares its
 * cells as text, the total through ReportTotalText. On that path lines are picked by the date
 * inside their document number, joined by barcode, given a rounded 小计 and summed into the total.
 * Sales and purchases differ in their columns, their rounding and how a merged row gets its money.
 */
#include <QtTest>

#include "documents_fixture_helper.h"
#include "reports/periodic_report.h"

using namespace reports;

namespace {

// Barcode, price, quantity and 小计 of each row.
QStringList Summary(const PeriodicReport &report, int priceColumn, int quantityColumn) {
  // The price and quantity columns are passed in because the layouts differ after the eight goods
  // columns 0 to 7: sales have the price at 8 and the quantity at 9, purchases have them at 8 and
  // 11. 小计 is last in both.
  QStringList rows;
  for (const store::Row &row : report.rows) {
    rows.append(row[2] + " " + row[priceColumn] + " " + row[quantityColumn] + " " + row.last());
  }
  return rows;
}


}  // namespace

// A _data slot fills the table for the slot of the same name, which Qt Test then runs once per
// row. QFETCH finds a column by the variable's name, so the addColumn strings and the variables
// must be renamed together. Each run builds its own DocumentsFixture, so rows do not see each
// other's lines.
class PeriodicReportTest : public QObject {
  Q_OBJECT
 private slots:
  // Lines of one barcode join the first row of that barcode: the quantities add up by their
  // whole-number parts, everything else stays as the first line gave it.
  void mergesSaleLinesByBarcode_data() {
    QTest::addColumn<QStringList>("lines");  // "barcode price quantity"
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("quantities add up") << QStringList{"A 4.5 2", "A 4.5 3"}
                                       << QStringList{"A 4.5 5 22.5"} << "总合计：22.5元";
    // A goods sold at several prices adds up what each line was charged.
    QTest::newRow("several prices") << QStringList{"A 4.5 2", "A 5 1"}
                                    << QStringList{"A 多价 3 14"} << "总合计：14元";
    // Only joining cuts a quantity: 2.5 alone stays 2.5, and 4.5 × 2.5 = 11.25. In the next row
    // 2.5 and 3 join to 2 + 3 = 5, while the money is 2 × 2.5 + 2 × 3 = 11, so price × quantity
    // need not give 小计 after a merge.
    QTest::newRow("single line keeps its fraction")
        << QStringList{"A 4.5 2.5"} << QStringList{"A 4.5 2.5 11.25"} << "总合计：11.25元";
    // The quantities add up their whole parts; the money is what each line was charged.
    QTest::newRow("merged fractions are cut") << QStringList{"A 2 2.5", "A 2 3"}
                                              << QStringList{"A 2 5 11"} << "总合计：11元";
    // The later B line joins the first row without moving it: quantity 1 + 2 = 3, 小计 3, and the
    // total is 3 + 2 + 2 = 7.
    QTest::newRow("rows in order of first appearance")
        << QStringList{"B 1 1", "A 2 1", "B 1 2", "C 0.5 4"}
        << QStringList{"B 1 3 3", "A 2 1 2", "C 0.5 4 2"} << "总合计：7元";
  }
  void mergesSaleLinesByBarcode() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    DocumentsFixture f;
    int serial = 1;
    for (const QString &line : lines) {
      const QStringList parts = line.split(' ');
      // The serial is padded to four digits, so the first number is 20190205090001; its first
      // eight digits must match the report date below or the line is left out.
      f.SaleLine(2019, QStringLiteral("2019020509%1").arg(serial++, 4, 10, QLatin1Char('0')),
                 parts[0], parts[1], parts[2]);
    }
    const PeriodicReport report = MakeReport(*f.db, SalesDailyReport, QDate(2019, 2, 5));
    QCOMPARE(Summary(report, 8, 9), rows);
    QCOMPARE(ReportTotalText(report.total), total);
  }

  void giftMergesAtTheFirstLinesPrice() {
    DocumentsFixture f;
    // A bought line of 2 at price 3, then a gift of 1 at price 0 under the same number.
    f.PurchaseLine(2019, "2019020509051", "A", "3", "2", "0");
    f.PurchaseLine(2019, "2019020509051", "A", "0", "1", "1");
    const PeriodicReport report = MakeReport(*f.db, PurchaseDailyReport, QDate(2019, 2, 5));
    // The gift is valued at the first line's price: 3 × (2 + 1) = 9, not the 6 that was paid. The
    // price cell stays 3 instead of turning into 多价 as it does for sales.
    QCOMPARE(Summary(report, 8, 11), QStringList{"A 3 3 9"});
    // Every other column is the first line's.
    QCOMPARE(report.rows[0], (QStringList{"类A", "牌A", "A", "品A", "个", "规A", "主A", "参A", "3",
                                          "9.9", "8.8", "3", "9"}));
  }

  // Sales round 小计 to 2 places, purchases to 3.
  void roundsTheSubtotal_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("subtotal");
    QTest::newRow("sales") << int(SalesMonthlyReport) << "3.7";
    // 1.2345 × 3 = 3.7035, which gives 3.704 at three places and 3.70 at two; trailing zeros are
    // dropped, hence 3.7 for sales.
    QTest::newRow("purchases") << int(PurchaseMonthlyReport) << "3.704";
  }
  void roundsTheSubtotal() {
    QFETCH(int, type);
    QFETCH(QString, subtotal);
    DocumentsFixture f;
    f.SaleLine(2019, "20190205090001", "A", "1.2345", "3");
    f.PurchaseLine(2019, "2019020509051", "A", "1.2345", "3");
    const PeriodicReport report = MakeReport(*f.db, type, QDate(2019, 2, 1));
    QCOMPARE(report.rows.size(), 1);
    QCOMPARE(report.rows[0].last(), subtotal);
    // The total is built from the rounded 小计, so it agrees with the rows shown.
    QCOMPARE(ReportTotalText(report.total), "总合计：" + subtotal + "元");
  }

  // Lines are dated by their document number alone: year, month (characters 5-6) and, for
  // the daily reports, the day (characters 7-8).
  void datesLinesByNumber_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("barcodes");
    QTest::newRow("February, in table order")
        << int(SalesMonthlyReport) << QDate(2019, 2, 20) << QStringList{"feb28", "feb1"};
    QTest::newRow("one day") << int(SalesDailyReport) << QDate(2019, 2, 28)
                             << QStringList{"feb28"};
    QTest::newRow("a day without sales") << int(SalesDailyReport) << QDate(2019, 2, 27)
                                         << QStringList{};
    // The 2019 table also holds a line numbered January 2020, which must not slip into December.
    QTest::newRow("December, the month after the last")
        << int(SalesMonthlyReport) << QDate(2019, 12, 3) << QStringList{"dec"};
    // The 2019 table holds a line numbered February 2018 too; the 2018 report reads its own year's
    // table and does not find it.
    QTest::newRow("past year's table") << int(SalesMonthlyReport) << QDate(2018, 2, 1)
                                       << QStringList{"old"};
    QTest::newRow("year without tables") << int(SalesMonthlyReport) << QDate(2016, 2, 1)
                                         << QStringList{};
    QTest::newRow("purchases, February") << int(PurchaseMonthlyReport) << QDate(2019, 2, 1)
                                         << QStringList{"pfeb"};
  }
  void datesLinesByNumber() {
    QFETCH(int, type);
    QFETCH(QDate, date);
    QFETCH(QStringList, barcodes);
    // Tables exist for 2019 and 2018, so the 2016 row asks for a year that has none. The barcodes
    // are all different, so nothing merges and each row found stands for one stored line.
    DocumentsFixture f({2019, 2018});
    f.SaleLine(2019, "20190301090001", "mar", "1", "1");
    f.SaleLine(2019, "20190228230002", "feb28", "1", "1");
    f.SaleLine(2019, "20190101000003", "jan", "1", "1");
    f.SaleLine(2019, "20190201000004", "feb1", "1", "1");
    f.SaleLine(2019, "20180201000005", "wrongyear", "1", "1");  // number of another year
    f.SaleLine(2019, "20191203100006", "dec", "1", "1");
    f.SaleLine(2019, "20200101100007", "next", "1", "1");
    f.SaleLine(2018, "20180201000001", "old", "1", "1");
    f.PurchaseLine(2019, "2019020509051", "pfeb", "1", "1");
    f.PurchaseLine(2019, "2019030509052", "pmar", "1", "1");
    const PeriodicReport report = MakeReport(*f.db, type, date);
    QStringList found;
    for (const store::Row &row : report.rows) found.append(row[2]);
    QCOMPARE(found, barcodes);
    if (barcodes.isEmpty()) QCOMPARE(ReportTotalText(report.total), QStringLiteral("总合计：0元"));
  }

  // Large rows and totals show in full, to the cent (they once read 1.23457e+06 and
  // 1.26419e+07, six significant digits).
  void largeTotalsInFull_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("lines");  // "barcode price quantity"
    QTest::addColumn<QStringList>("subtotals");
    QTest::addColumn<QString>("total");
    QTest::newRow("a million and a half")
        << int(SalesDailyReport) << QStringList{"A 1234567 1", "B 0.5 1"}
        << QStringList{"1234567", "0.5"} << "总合计：1234567.5元";
    // 4999.99 × 2000 + 1264.19 × 2000 + 0.05 × 9 = 9999980 + 2528380 + 0.45.
    QTest::newRow("a month of sales, cents kept")
        << int(SalesMonthlyReport) << QStringList{"A 4999.99 2000", "B 1264.19 2000", "C 0.05 9"}
        << QStringList{"9999980", "2528380", "0.45"} << "总合计：12528360.45元";
    QTest::newRow("purchases to three places")
        << int(PurchaseMonthlyReport) << QStringList{"A 1.2345 3", "B 99999 100"}
        << QStringList{"3.704", "9999900"} << "总合计：9999903.704元";
  }
  void largeTotalsInFull() {
    QFETCH(int, type);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, subtotals);
    QFETCH(QString, total);
    DocumentsFixture f;
    int serial = 1;
    for (const QString &line : lines) {
      const QStringList parts = line.split(' ');
      const QString number = QStringLiteral("2019020509%1").arg(serial++, 4, 10, QLatin1Char('0'));
      // The report type decides which table is filled; lines of the other kind would leave the
      // report empty.
      if (IsSalesReport(type)) {
        f.SaleLine(2019, number, parts[0], parts[1], parts[2]);
      } else {
        f.PurchaseLine(2019, number, parts[0], parts[1], parts[2]);
      }
    }
    // The 5th suits both kinds of report: the daily ones need that very day, the monthly ones just
    // its month.
    const PeriodicReport report = MakeReport(*f.db, type, QDate(2019, 2, 5));
    QStringList found;
    for (const store::Row &row : report.rows) found.append(row.last());
    QCOMPARE(found, subtotals);
    QCOMPARE(ReportTotalText(report.total), total);
  }

  void layoutsAndWidthKeys_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("widthKey");
    QTest::addColumn<QStringList>("titles");
    const QStringList goods = {"商品类别", "品牌商标", "条码", "商品名称",
                               "单位",     "规格型号", "主要参数", "参数"};
    // Eight goods columns plus three make 11 cells for sales, plus five make 13 for purchases. The
    // column numbers used in the tests above rest on this order.
    const QStringList sales = goods + QStringList{"单价", "数量", "小计"};
    const QStringList purchases = goods + QStringList{"进价", "零售价", "批发价", "数量", "小计"};
    // Daily and monthly reports of one kind share a width key as well as a layout.
    QTest::newRow("sales daily") << int(SalesDailyReport) << "表101" << sales;
    QTest::newRow("sales monthly") << int(SalesMonthlyReport) << "表101" << sales;
    QTest::newRow("purchases daily") << int(PurchaseDailyReport) << "表102" << purchases;
    QTest::newRow("purchases monthly") << int(PurchaseMonthlyReport) << "表102" << purchases;
  }
  void layoutsAndWidthKeys() {
    QFETCH(int, type);
    QFETCH(QString, widthKey);
    QFETCH(QStringList, titles);
    DocumentsFixture f;
    const PeriodicReport report = MakeReport(*f.db, type, QDate(2019, 2, 5));
    QCOMPARE(report.widthKey, widthKey);
    QStringList shown;
    for (const auto &column : report.columns) shown.append(column.first);
    QCOMPARE(shown, titles);
    // With no lines stored the columns are still filled in, so an empty report keeps its headings.
    QVERIFY(report.rows.isEmpty());
  }
};

QTEST_GUILESS_MAIN(PeriodicReportTest)
#include "tst_reports.moc"
