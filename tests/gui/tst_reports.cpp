/*
 * Drives the report page through the running window and checks what a user would see: the rows of
 * the list, the status bar total, the column widths and the exported file. Each test starts its
 * own harness; most then store sale or purchase lines straight in the database and have MakeReport
 * pick a date and type and press the button. The results are read back from the list's model and
 * the status bar, while LastReportKind tells sales (1) from purchases (2) and from no report yet
 * (0).
 */
#include <QCalendarWidget>
#include <QRadioButton>
#include <QtTest>

#include "gui_helper.h"
#include "reports/documents_fixture_helper.h"
#include "store/ini_file.h"

namespace {

ui::ListView *ReportList(GuiHarness &h) { return h.Find<ui::ListView>("超级列表框10"); }

// The expected figures below rest on these lines. Goods 690 sell on two days, 4.5×2=9 and 5×3=15,
// so a day and its month give different results. The price 1.2345 times 3 is 3.7035, which exposes
// rounding: the sales report expects 3.7, the purchase report 3.704.
void PutLines(GuiHarness &h) {
  store::Database &db = h.Db();
  store::EnsureYearTables(db, 2019);
  InsertSaleLine(db, 2019, "20190205090001", "690", "4.5", "2");
  InsertSaleLine(db, 2019, "20190206090002", "690", "5", "3");
  InsertSaleLine(db, 2019, "20190206090002", "691", "1.2345", "3");
  InsertPurchaseLine(db, 2019, "2019020509051", "690", "1.2345", "3");
}

// The report page is opened first, and date and type are both set before the last click, which
// makes the report.
void MakeReport(GuiHarness &h, const QDate &date, const QString &type) {
  h.Click("按钮9");
  h.Find<QCalendarWidget>("月历1")->setSelectedDate(date);
  h.Click(type);
  h.Click("按钮20");
}

}  // namespace

class ReportsTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheDailySalesReport() {
    GuiHarness h;
    h.Start();
    h.Click("按钮9");
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), int(ui::ReportPageIndex));
    QVERIFY(h.Find<QRadioButton>("单选框13")->isChecked());
    QCOMPARE(ReportList(h)->ColumnCount(), 0);
    QCOMPARE(h.Window().Panels().reports->LastReportKind(), 0);
  }

  void makesTheChosenReport_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("lastColumn");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("kind");
    QTest::newRow("sales of a day") << "单选框13" << QDate(2019, 2, 5) << QStringList{"9"}
                                    << "优惠：0元；总合计：9元，实收：9元" << 1;
    // Any day of the month selects all of it. The two sales of 690 merge into one row, 9+15=24,
    // and 3.7 for 691 brings the total to 27.7.
    QTest::newRow("sales of February") << "单选框14" << QDate(2019, 2, 20)
                                       << QStringList{"24", "3.7"}
                                       << "优惠：0元；总合计：27.7元，实收：27.7元" << 1;
    QTest::newRow("purchases of a day") << "单选框15" << QDate(2019, 2, 5)
                                        << QStringList{"3.704"} << "总合计：3.704元" << 2;
    // A month without purchases is still a report: no rows, a total of 0 and the kind set to 2.
    QTest::newRow("purchases of March") << "单选框16" << QDate(2019, 3, 1) << QStringList{}
                                        << "总合计：0元" << 2;
  }
  void makesTheChosenReport() {
    QFETCH(QString, type);
    QFETCH(QDate, date);
    QFETCH(QStringList, lastColumn);
    QFETCH(QString, total);
    QFETCH(int, kind);
    GuiHarness h;
    h.Start();
    PutLines(h);
    MakeReport(h, date, type);
    QStringList subtotals;
    for (const QStringList &row : ReportList(h)->Model()->Rows()) subtotals.append(row.last());
    QCOMPARE(subtotals, lastColumn);
    QCOMPARE(h.StatusText(), total);
    QCOMPARE(h.Window().Panels().reports->LastReportKind(), kind);
    QCOMPARE(ReportList(h)->Model()->ColumnTitles().last(), QStringLiteral("小计"));
  }

  // A month of a busy shop: the rows and the total on the status bar read in full, to the
  // cent, as the shop counts its cash (they once read 1.26419e+07).
  void largeMonthShowsInFull() {
    GuiHarness h;
    h.Start();
    store::EnsureYearTables(h.Db(), 2019);
    // Goods 690 sum over two sales: 4999.99×2000 + 4999.99×227 = 11134977.73. Adding 2528380 and
    // 0.45 gives 13663358.18.
    InsertSaleLine(h.Db(), 2019, "20190305090001", "690", "4999.99", "2000");
    InsertSaleLine(h.Db(), 2019, "20190311090002", "691", "1264.19", "2000");
    InsertSaleLine(h.Db(), 2019, "20190320090003", "690", "4999.99", "227");
    InsertSaleLine(h.Db(), 2019, "20190331090004", "692", "0.45", "1");
    MakeReport(h, QDate(2019, 3, 1), "单选框14");
    QStringList subtotals;
    for (const QStringList &row : ReportList(h)->Model()->Rows()) subtotals.append(row.last());
    QCOMPARE(subtotals, (QStringList{"11134977.73", "2528380", "0.45"}));
    QCOMPARE(h.StatusText(),
             QStringLiteral("优惠：0元；总合计：13663358.18元，实收：13663358.18元"));
  }

  // The stored widths of the layout are applied, and at exit written back under its key
  // only; the list keeps the report when the page is entered again.
  void widthsFollowTheLastReportsLayout_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("otherKey");
    QTest::newRow("sales") << "单选框14" << "表101" << "表102";
    QTest::newRow("purchases") << "单选框16" << "表102" << "表101";
  }
  void widthsFollowTheLastReportsLayout() {
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, otherKey);
    GuiHarness h;
    const QString config = h.FilePath("config.ini");
    store::WriteIni(config, "列表间距", key, "81；");
    h.Start();
    PutLines(h);
    MakeReport(h, QDate(2019, 2, 1), type);
    QCOMPARE(ReportList(h)->columnWidth(0), 81);
    // Differs from the stored layout, which names only the first column, so finding 97 after
    // closing proves the user's change was saved.
    ReportList(h)->setColumnWidth(1, 97);
    h.Click("按钮8");
    h.Click("按钮9");
    QVERIFY(ReportList(h)->RowCount() > 0);
    h.Close();
    QVERIFY(store::ReadIni(config, "列表间距", key).startsWith(QStringLiteral("81；97；")));
    QVERIFY(store::ReadIni(config, "列表间距", otherKey).isEmpty());
  }

  // A year table that cannot be read is reported, and the previous report stays.
  void unreadableTableLeavesThePreviousReport() {
    GuiHarness h;
    h.Start();
    PutLines(h);
    MakeReport(h, QDate(2019, 2, 5), "单选框13");
    // A line table whose numbers cannot be read (an integer overflow on every read).
    h.Db().Exec(QStringLiteral(
        "CREATE VIEW \"2016出库详单\" AS SELECT abs(-9223372036854775807 - 1) AS \"单号\""));
    // SQLite raises an error for abs() of the smallest 64-bit integer, so the view fails when its
    // rows are read, not when it is created.
    MakeReport(h, QDate(2016, 2, 5), "单选框14");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    QCOMPARE(ReportList(h)->RowCount(), 1);
    // The subtotal 4.5×2 of the earlier daily report. Both requests are sales reports of kind 1,
    // so the row and this cell, not the kind, show that the old report stayed.
    QCOMPARE(ReportList(h)->Model()->Cell(0, 10), QStringLiteral("9"));
    QCOMPARE(h.Window().Panels().reports->LastReportKind(), 1);
  }

  void exportsTheReportAsShown() {
    GuiHarness h;
    h.Start();
    PutLines(h);
    MakeReport(h, QDate(2019, 2, 1), "单选框14");
    QTemporaryDir exports;
    const QString path = exports.filePath("报表.csv");
    h.AnswerFileDialog(path);
    h.Click("报表导出按钮");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the byte order mark, which would otherwise stick to the first
    // title.
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.takeFirst(), ReportList(h)->Model()->ColumnTitles().join(','));
    for (const QStringList &row : ReportList(h)->Model()->Rows()) {
      QCOMPARE(lines.takeFirst(), row.join(','));
    }
    // The line break after the last row leaves one empty piece from the split; anything more would
    // be an extra line in the file.
    QCOMPARE(lines, QStringList{""});
  }
};

QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
