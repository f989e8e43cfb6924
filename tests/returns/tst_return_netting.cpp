#include <QtTest>

#include "charts/bar_chart.h"
#include "charts/pie_chart.h"
#include "reports/document_listing.h"
#include "reports/periodic_report.h"
#include "return_fixture_helper.h"

using namespace return_fixture;

// The reports, charts and the document query count returns against the sales: a sale of
// A×3 (5 yuan, 进价 2) and B×2 (4 yuan, 进价 3) on 5 March 2019 at 10:05, and a return of
// A×1 at 10:40 the same day.
class ReturnNettingTest : public QObject {
  Q_OBJECT

  struct Shop {
    SalesFixture f;
    QString sale;
    QString returnNumber;
    Shop() {
      AddGoods(f);
      sale = Sell(f.Db(), {Line("A", "甲", 5, "3"), Line("B", "乙", 4, "2")});
      returns::ReturnOutcome outcome;
      if (!Return(f.Db(), sale, {{1, "1"}}, &outcome).isEmpty()) qFatal("return refused");
      returnNumber = outcome.number;
    }
  };

 private slots:
  void init() { store::PinClockForTesting(ReturnTime); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  void salesReports_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("quantities");  // A, B
    QTest::addColumn<double>("total");
    QTest::newRow("daily") << int(reports::SalesDailyReport) << SaleTime.date()
                           << QStringList{"2", "2"} << 18.0;
    QTest::newRow("monthly") << int(reports::SalesMonthlyReport) << SaleTime.date()
                             << QStringList{"2", "2"} << 18.0;
    QTest::newRow("another day") << int(reports::SalesDailyReport) << SaleTime.date().addDays(1)
                                 << QStringList{} << 0.0;
  }
  void salesReports() {
    QFETCH(int, type);
    QFETCH(QDate, date);
    QFETCH(QStringList, quantities);
    QFETCH(double, total);
    Shop shop;
    const reports::PeriodicReport report = reports::MakeReport(shop.f.Db(), type, date);
    QStringList got;
    for (const store::Row &row : report.rows) got.append(row[9]);
    QCOMPARE(got, quantities);
    QCOMPARE(report.total, total);
  }

  // A return of an earlier day's sale counts on the day of the return: its goods get a row
  // of their own with the quantity taken back.
  void returnOfAnEarlierSale() {
    SalesFixture f;
    AddGoods(f);
    const QString sale = Sell(f.Db(), {Line("A", "甲", 5, "3")}, SaleTime.addDays(-1));
    QCOMPARE(Return(f.Db(), sale, {{1, "2"}}), QString());
    const reports::PeriodicReport day =
        reports::MakeReport(f.Db(), reports::SalesDailyReport, SaleTime.date());
    QCOMPARE(day.rows.size(), 1);
    QCOMPARE(day.rows[0].mid(2, 2), QStringList({"A", "甲"}));
    QCOMPARE(day.rows[0][8], QString("5"));
    QCOMPARE(day.rows[0][9], QString("-2"));
    QCOMPARE(day.total, -10.0);
    QCOMPARE(reports::MakeReport(f.Db(), reports::SalesMonthlyReport, SaleTime.date()).total, 5.0);
  }

  // Sales and profit bars net of the return at the day (hour 10), month (day 5) and year
  // (March); the count of deals stays the number of sales.
  void barChart_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("bar");
    QTest::newRow("day") << int(charts::TimeSpan::Day) << 10;
    QTest::newRow("month") << int(charts::TimeSpan::Month) << 5;
    QTest::newRow("year") << int(charts::TimeSpan::Year) << 3;
  }
  void barChart() {
    QFETCH(int, span);
    QFETCH(int, bar);
    Shop shop;
    charts::BarChartRequest request{charts::TimeSpan(span), SaleTime.date(), true, true, true};
    const charts::BarChartDrawing drawing = charts::ComputeBarChart(shop.f.Db(), request, 100);
    QCOMPARE(drawing.series.size(), 3);
    QCOMPARE(drawing.series[0].values[bar - 1], 18.0);  // 23 − 5
    QCOMPARE(drawing.series[1].values[bar - 1], 8.0);   // 3×3 + 2×1 − 3
    QCOMPARE(drawing.series[2].values[bar - 1], 1.0);
    double others = 0;
    for (const charts::BarSeriesDrawing &series : drawing.series) {
      for (int i = 0; i < series.values.size(); ++i) {
        if (i != bar - 1) others += std::abs(series.values[i]);
      }
    }
    QCOMPARE(others, 0.0);
  }

  // Category sales net of the return at every span; the purchase pies are untouched.
  void categoryPie_data() {
    QTest::addColumn<int>("span");
    QTest::newRow("day") << int(charts::TimeSpan::Day);
    QTest::newRow("month") << int(charts::TimeSpan::Month);
    QTest::newRow("year") << int(charts::TimeSpan::Year);
  }
  void categoryPie() {
    QFETCH(int, span);
    Shop shop;
    const QList<charts::PieGroup> groups = charts::CollectPieGroups(
        shop.f.Db(), charts::PieChartType::CategorySales, charts::TimeSpan(span), SaleTime.date());
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].name, QString("饮料"));
    QCOMPARE(groups[0].amount, 10.0);
    QCOMPARE(groups[1].name, QString("零食"));
    QCOMPARE(groups[1].amount, 8.0);
    QVERIFY(charts::CollectPieGroups(shop.f.Db(), charts::PieChartType::CategoryPurchases,
                                     charts::TimeSpan(span), SaleTime.date())
                .isEmpty());
  }

  // The document query lists the returns as a kind of their own, with their lines.
  void documentQuery_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("rows");
    QTest::newRow("day") << int(reports::DocumentSpan::Day) << SaleTime.date() << 1;
    QTest::newRow("month") << int(reports::DocumentSpan::Month) << SaleTime.date() << 1;
    QTest::newRow("year") << int(reports::DocumentSpan::Year) << SaleTime.date() << 1;
    QTest::newRow("other day") << int(reports::DocumentSpan::Day) << SaleTime.date().addDays(1) << 0;
  }
  void documentQuery() {
    QFETCH(int, span);
    QFETCH(QDate, date);
    QFETCH(int, rows);
    Shop shop;
    const reports::DocumentListing listing = reports::ListDocuments(
        shop.f.Db(), reports::DocumentKind::Returns, reports::DocumentSpan(span), date);
    QCOMPARE(listing.name, QString("退货单"));
    QCOMPARE(listing.columns.size(), 9);
    QCOMPARE(listing.rows.size(), rows);
    if (rows == 0) return;
    QCOMPARE(listing.rows[0].mid(0, 4), QStringList({shop.returnNumber, shop.sale, "1", "5"}));
    QVERIFY(reports::HasDocumentLines(listing.name));
    const reports::DocumentListing lines =
        reports::ListDocumentLines(shop.f.Db(), listing.name, shop.returnNumber);
    QCOMPARE(lines.name, QString("退货详单"));
    QCOMPARE(lines.rows.size(), 1);
    QCOMPARE(lines.rows[0].mid(0, 3), QStringList({shop.returnNumber, shop.sale, "1"}));
    QCOMPARE(lines.rows[0].mid(5, 2), QStringList({"A", "甲"}));
  }
};

QTEST_GUILESS_MAIN(ReturnNettingTest)
#include "tst_return_netting.moc"
