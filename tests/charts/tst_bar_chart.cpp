#include <QtTest>
#include <memory>

#include "chart_records_helper.h"
#include "charts/bar_chart.h"
#include "charts/bar_values.h"
#include "charts/value_axis.h"
#include "charts/value_maximum.h"
#include "store/schema.h"

using namespace charts;
using chart_records::AddSale;
using chart_records::AddSaleLine;
using chart_records::AddStock;

Q_DECLARE_METATYPE(charts::TimeSpan)
Q_DECLARE_METATYPE(charts::BarSeriesKind)

namespace {

BarChartRequest Request(TimeSpan span, QDate date, bool sales, bool profit, bool count) {
  BarChartRequest request;
  request.span = span;
  request.date = date;
  request.sales = sales;
  request.profit = profit;
  request.count = count;
  return request;
}

// Bar values as "n=value" for the bars that are not 0, so a wrong bar shows at a glance.
QStringList NonZeroBars(const QStringList &texts) {
  QStringList bars;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (texts[i] != QStringLiteral("0")) bars.append(QString::number(i + 1) + "=" + texts[i]);
  }
  return bars;
}

}  // namespace

class BarChartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<chart_records::TemporaryDatabase> m_shop;

  store::Database &Db() { return *m_shop->db; }

 private slots:
  void init() {
    m_shop = std::make_unique<chart_records::TemporaryDatabase>();
    QVERIFY2(m_shop->db, qPrintable(m_shop->error));
  }
  void cleanup() { m_shop.reset(); }

  // Year span: March 100, May 250; other years' and unreadable records stay out.
  void yearSpanSumsSalesPerMonth() {
    AddSale(Db(), 2019, "201903051001", "60", "2019年3月5日10时12分");
    AddSale(Db(), 2019, "201903201002", "40", "2019年3月20日18时");
    AddSale(Db(), 2019, "201905011003", "250", "2019年5月1日9时30分");
    AddSale(Db(), 2019, "201812311004", "999", "2018年12月31日23时");
    AddSale(Db(), 2019, "201906011005", "999", "not a time");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Year, {2019, 7, 9}, true, false, false), 100);
    QCOMPARE(d.series.size(), 1);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"3=100", "5=250"}));
    QCOMPARE(d.series[0].values[2], 100.0);
    QCOMPARE(d.series[0].values[4], 250.0);
    QCOMPARE(d.valueMaximum, 300);
    QCOMPARE(d.title, QStringLiteral("2019年各月经营表"));
    QCOMPARE(d.itemUnit, QStringLiteral("月"));
    QCOMPARE(d.valueUnit, QStringLiteral("元"));
    QCOMPARE(d.itemLabels.size(), 12);
    QCOMPARE(d.itemLabels.first(), QStringLiteral("1"));
    QCOMPARE(d.itemLabels.last(), QStringLiteral("12"));
  }

  // Amounts are summed to the cent and shown in full (they once showed 123457, six
  // significant digits of a single-precision sum).
  void salesAmountsAreShownInFull() {
    AddSale(Db(), 2019, "201903051001", "0.1", "2019年3月5日10时");
    AddSale(Db(), 2019, "201903051002", "0.2", "2019年3月5日10时");
    AddSale(Db(), 2019, "201903061003", "123456.78", "2019年3月6日10时");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 1}, true, false, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"5=0.3", "6=123456.78"}));
    QCOMPARE(d.series[0].values[5], 123456.78);
  }

  // A month of sales of 12641923.45 shows so, not 1.26419e+07; the axis reaches above it.
  void aMonthOfSalesInFull() {
    for (int i = 0; i < 100; ++i) {
      AddSale(Db(), 2019, QStringLiteral("2019030510%1").arg(i, 5, 10, QLatin1Char('0')),
              "126419", "2019年3月5日10时");
    }
    AddSale(Db(), 2019, "201903311099999", "23.45", "2019年3月31日10时");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Year, {2019, 3, 1}, true, false, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"3=12641923.45"}));
    QCOMPARE(d.series[0].values[2], 12641923.45);
    QCOMPARE(d.valueMaximum, 15170307);
  }

  // Counts drawn beside money get their own axis and leave the money axis to the money;
  // drawn alone they share it as before.
  void countsStandOnTheirOwnAxisBesideMoney_data() {
    QTest::addColumn<bool>("sales");
    QTest::addColumn<bool>("profit");
    QTest::addColumn<bool>("ownAxis");
    QTest::addColumn<int>("valueMaximum");
    QTest::addColumn<int>("countMaximum");
    // Two sales of 250 and 150 on one day (400, so the money axis reaches 480), profit 20:
    // the count axis reaches 2 × 1.2 → 2; profit only raises the money axis kept from before.
    QTest::newRow("with sales") << true << false << true << 480 << 2;
    QTest::newRow("with profit") << false << true << true << 5000 << 2;
    QTest::newRow("with both") << true << true << true << 480 << 2;
    QTest::newRow("alone") << false << false << false << 5000 << 100;
  }
  void countsStandOnTheirOwnAxisBesideMoney() {
    QFETCH(bool, sales);
    QFETCH(bool, profit);
    QFETCH(bool, ownAxis);
    QFETCH(int, valueMaximum);
    QFETCH(int, countMaximum);
    AddStock(Db(), "690001", "可乐", "3");
    AddSale(Db(), 2019, "2019030510" "0001", "250", "2019年3月5日10时");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "690001", "可乐", "5", "10");
    AddSale(Db(), 2019, "2019030511" "0002", "150", "2019年3月5日11时");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 1}, sales, profit, true), 5000);
    QCOMPARE(d.countsOnOwnAxis, ownAxis);
    QCOMPARE(d.valueMaximum, valueMaximum);
    QCOMPARE(d.countMaximum, countMaximum);
    QCOMPARE(NonZeroBars(d.series.last().valueTexts), QStringList({"5=2"}));
  }

  void periodsGiveTitleBarsAndUnit_data() {
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("unit");
    QTest::newRow("year") << TimeSpan::Year << QDate(2019, 3, 5) << "2019年各月经营表" << 12 << "月";
    QTest::newRow("month") << TimeSpan::Month << QDate(2019, 3, 5) << "2019年3月各天经营表" << 31
                           << "日";
    QTest::newRow("day") << TimeSpan::Day << QDate(2019, 3, 5) << "2019年3月5日时段经营表" << 24
                         << "时";
    QTest::newRow("april") << TimeSpan::Month << QDate(2019, 4, 30) << "2019年4月各天经营表"
                           << 30 << "日";
    QTest::newRow("february of a leap year")
        << TimeSpan::Month << QDate(2020, 2, 10) << "2020年2月各天经营表" << 29 << "日";
    QTest::newRow("february of 2019") << TimeSpan::Month << QDate(2019, 2, 10)
                                      << "2019年2月各天经营表" << 28 << "日";
    QTest::newRow("february of 2000") << TimeSpan::Month << QDate(2000, 2, 1)
                                      << "2000年2月各天经营表" << 29 << "日";
    QTest::newRow("february of 2100") << TimeSpan::Month << QDate(2100, 2, 1)
                                      << "2100年2月各天经营表" << 28 << "日";
  }
  // With no series ticked the title, bars and units are still set.
  void periodsGiveTitleBarsAndUnit() {
    QFETCH(TimeSpan, span);
    QFETCH(QDate, date);
    QFETCH(QString, title);
    QFETCH(int, bars);
    QFETCH(QString, unit);
    const BarChartDrawing d = ComputeBarChart(Db(), Request(span, date, false, false, false), 777);
    QCOMPARE(d.title, title);
    QCOMPARE(d.itemLabels.size(), bars);
    QCOMPARE(d.itemLabels.last(), QString::number(bars));
    QCOMPARE(d.itemUnit, unit);
    QVERIFY(d.series.isEmpty());
    QCOMPARE(d.valueMaximum, 777);
  }

  // The last day of February of a leap year has its own bar in every series.
  void leapDayHasItsBar() {
    store::EnsureYearTables(Db(), 2020);
    AddStock(Db(), "690001", "可乐", "2");
    AddSale(Db(), 2020, "20200229150001", "30", "2020年2月29日15时20分");
    AddSaleLine(Db(), 2020, "20200229150001", "690001", "可乐", "3", "10");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2020, 2, 1}, true, true, true), 100);
    QCOMPARE(d.itemLabels.size(), 29);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"29=30"}));
    QCOMPARE(NonZeroBars(d.series[1].valueTexts), QStringList({"29=10"}));
    QCOMPARE(NonZeroBars(d.series[2].valueTexts), QStringList({"29=1"}));
  }

  // Day span: 00:30 under a number of hour 00 goes to bar 24; 23:10 under hour 23 to bar 23;
  // a number issued 09:55 and paid 10:05 splits between bar 9 (profit) and 10 (sales, count).
  void dayBarsFollowHourOfTimeAndOfNumber() {
    AddStock(Db(), "690001", "可乐", "2");
    AddSale(Db(), 2019, "2019030500" "0001", "5", "2019年3月5日0时30分");
    AddSaleLine(Db(), 2019, "2019030500" "0001", "690001", "可乐", "2.5", "2");
    AddSale(Db(), 2019, "2019030523" "0002", "7", "2019年3月5日23时10分");
    AddSaleLine(Db(), 2019, "2019030523" "0002", "690001", "可乐", "3.5", "2");
    AddSale(Db(), 2019, "2019030509" "0003", "9", "2019年3月5日10时5分");
    AddSaleLine(Db(), 2019, "2019030509" "0003", "690001", "可乐", "4.5", "2");
    // The day before and after stay out.
    AddSale(Db(), 2019, "2019030423" "0004", "11", "2019年3月4日23时50分");
    AddSaleLine(Db(), 2019, "2019030423" "0004", "690001", "可乐", "5", "2");
    AddSale(Db(), 2019, "2019030600" "0005", "13", "2019年3月6日0时10分");
    AddSaleLine(Db(), 2019, "2019030600" "0005", "690001", "可乐", "5", "2");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Day, {2019, 3, 5}, true, true, true), 100);
    QCOMPARE(d.series.size(), 3);
    QCOMPARE(d.series[0].name, QStringLiteral("销售总额"));
    QCOMPARE(d.series[1].name, QStringLiteral("销售毛利"));
    QCOMPARE(d.series[2].name, QStringLiteral("成交笔数"));
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"10=9", "23=7", "24=5"}));
    QCOMPARE(NonZeroBars(d.series[1].valueTexts), QStringList({"9=5", "23=3", "24=1"}));
    QCOMPARE(NonZeroBars(d.series[2].valueTexts), QStringList({"10=1", "23=1", "24=1"}));
  }

  // Sold at 5, 进价 today 3.2, quantity 2: 3.6, not 3.6000001 or 3.5999999.
  void profitUsesTodaysPurchasePrice() {
    AddStock(Db(), "690001", "可乐", "3.2");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "690001", "可乐", "5", "2");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 5}, false, true, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"5=3.6"}));
    QCOMPARE(d.series[0].values[4], 3.6);
  }

  // Goods are matched by barcode and name together; every matching stock record adds its
  // profit, and a line without a stock record adds nothing.
  void profitMatchesBarcodeAndNameInEveryStockRecord() {
    AddStock(Db(), "690001", "可乐", "2");
    AddStock(Db(), "690001", "可乐大瓶", "1");
    AddStock(Db(), "690002", "雪碧", "1");
    AddStock(Db(), "690002", "雪碧", "1.5");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "690001", "可乐", "3", "1");  // 1
    AddSaleLine(Db(), 2019, "2019030610" "0002", "690002", "雪碧", "2", "2");  // 2 + 1
    AddSaleLine(Db(), 2019, "2019030710" "0003", "690003", "芬达", "9", "9");  // no stock
    AddSaleLine(Db(), 2019, "2019030810" "0004", "690001", "可乐", "1", "1");  // −1 (a loss)
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 5}, false, true, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"5=1", "6=3", "8=-1"}));
  }

  // The profit's period is read from the sale number's digits; numbers of other months or
  // years, and digits that name no bar, stay out.
  void profitSelectsByNumberDigits() {
    AddStock(Db(), "690001", "可乐", "2");
    AddSaleLine(Db(), 2019, "2019033110" "0001", "690001", "可乐", "3", "1");
    AddSaleLine(Db(), 2019, "2019040110" "0002", "690001", "可乐", "3", "1");
    AddSaleLine(Db(), 2019, "2018033110" "0003", "690001", "可乐", "3", "1");
    AddSaleLine(Db(), 2019, "2019033210" "0004", "690001", "可乐", "3", "1");
    AddSaleLine(Db(), 2019, "2019030010" "0005", "690001", "可乐", "3", "1");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 5}, false, true, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"31=1"}));
  }

  // Hand-made records: numbers and amounts that are not plain ASCII, or short, are read by
  // the same text rules as the ones the program writes.
  void profitReadsHandMadeNumbersAndAmounts() {
    AddStock(Db(), "690001", "可乐", "2");
    AddSaleLine(Db(), 2019, "2019030110" "0001", "690001", "可乐", "３", "1");  // full-width price
    AddSaleLine(Db(), 2019, "2019031", "690001", "可乐", "3", "1");            // day "1", no hour
    AddSaleLine(Db(), 2019, "2019 30210" "0003", "690001", "可乐", "3", "1");  // month " 3"
    AddSaleLine(Db(), 2019, "２０１９030110" "0004", "690001", "可乐", "3", "1");  // year unlike 2019
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 5}, false, true, false), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"1=2", "2=1"}));
  }

  // A date in another year reads that year's tables, even when they were never created.
  void otherYearReadsItsOwnTables() {
    AddSale(Db(), 2019, "201903051001", "100", "2019年3月5日10时");
    store::EnsureYearTables(Db(), 2018);
    AddSale(Db(), 2018, "201803051001", "40", "2018年3月5日10时");
    BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Year, {2018, 1, 1}, true, false, true), 100);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"3=40"}));
    d = ComputeBarChart(Db(), Request(TimeSpan::Year, {2016, 1, 1}, true, true, true), 5000);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList());
    QCOMPARE(NonZeroBars(d.series[1].valueTexts), QStringList());
    QCOMPARE(NonZeroBars(d.series[2].valueTexts), QStringList());
    QCOMPARE(d.valueMaximum, 100);
  }

  // A day with 12 sales drawn as counts only keeps the maximum of a yearly sales drawing.
  void countsAloneKeepAnEarlierMaximum() {
    AddSale(Db(), 2019, "201904011001", "250000", "2019年4月1日9时30分");
    for (int i = 0; i < 12; ++i) {
      AddSale(Db(), 2019, "2019050214" + QString::number(i), "1", "2019年5月2日14时");
    }
    BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Year, {2019, 5, 2}, true, false, false), 100);
    QCOMPARE(d.valueMaximum, 300000);
    d = ComputeBarChart(Db(), Request(TimeSpan::Day, {2019, 5, 2}, false, false, true),
                        d.valueMaximum);
    QCOMPARE(NonZeroBars(d.series[0].valueTexts), QStringList({"14=12"}));
    QCOMPARE(d.valueMaximum, 300000);
  }

  // Every sale at cost: the profit series drops the sales maximum to 100.
  void profitAtCostDropsMaximumTo100() {
    AddStock(Db(), "690001", "可乐", "2.5");
    AddSale(Db(), 2019, "2019030510" "0001", "250", "2019年3月5日10时");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "690001", "可乐", "2.5", "100");
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Month, {2019, 3, 5}, true, true, false), 100);
    QCOMPARE(NonZeroBars(d.series[1].valueTexts), QStringList());
    QCOMPARE(d.valueMaximum, 100);
  }

  void valueMaximum_data() {
    QTest::addColumn<BarSeriesKind>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("sales 250") << BarSeriesKind::Sales << QStringList{"100", "250"} << 5000 << 300;
    QTest::newRow("sales 99.5 reads 99") << BarSeriesKind::Sales << QStringList{"99.5"} << 100 << 118;
    QTest::newRow("sales all zero") << BarSeriesKind::Sales << QStringList{"0", "0"} << 5000 << 100;
    QTest::newRow("sales below one") << BarSeriesKind::Sales << QStringList{"0.9"} << 5000 << 100;
    QTest::newRow("negative never raises")
        << BarSeriesKind::Profit << QStringList{"-500", "-2"} << 300 << 100;
    QTest::newRow("profit raises a lower maximum")
        << BarSeriesKind::Profit << QStringList{"80", "150"} << 100 << 180;
    QTest::newRow("profit keeps a higher maximum")
        << BarSeriesKind::Profit << QStringList{"80", "150"} << 300 << 300;
    QTest::newRow("profit equal to maximum keeps it")
        << BarSeriesKind::Profit << QStringList{"300"} << 300 << 300;
    QTest::newRow("count keeps 300000") << BarSeriesKind::Count << QStringList{"12"} << 300000
                                        << 300000;
    QTest::newRow("count zero resets") << BarSeriesKind::Count << QStringList{"0"} << 300000 << 100;
    // A million or more is written in exponent form; the axis still reaches above it.
    QTest::newRow("exponent form counts whole")
        << BarSeriesKind::Sales << QStringList{"1.23457e+06", "5"} << 100 << 1481484;
  }
  void valueMaximum() {
    QFETCH(BarSeriesKind, kind);
    QFETCH(QStringList, texts);
    QFETCH(int, current);
    QFETCH(int, expected);
    QCOMPARE(AdjustValueMaximum(kind, texts, current), expected);
  }

  void seriesNamesAndColours() {
    QCOMPARE(BarSeriesColour(BarSeriesKind::Sales), (Rgb{0, 128, 0}));
    QCOMPARE(BarSeriesColour(BarSeriesKind::Profit), (Rgb{0, 255, 0}));
    QCOMPARE(BarSeriesColour(BarSeriesKind::Count), (Rgb{255, 255, 0}));
    // An unticked series takes no place: profit alone is the first series.
    const BarChartDrawing d =
        ComputeBarChart(Db(), Request(TimeSpan::Year, {2019, 1, 1}, false, true, true), 100);
    QCOMPARE(d.series.size(), 2);
    QCOMPARE(d.series[0].colour, (Rgb{0, 255, 0}));
    QCOMPARE(d.series[1].name, QStringLiteral("成交笔数"));
  }

  // Ticks every 1, 2 or 5 times a power of ten, about five of them; labels in full.
  void axisTicks_data() {
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("300 yuan") << 0.0 << 300.0 << false
                              << QStringList{"0", "100", "200", "300"};
    QTest::newRow("118 yuan") << 0.0 << 118.0 << false
                              << QStringList{"0", "50", "100"};
    QTest::newRow("a year's sales in full")
        << 0.0 << 16000000.0 << false
        << QStringList{"0", "5000000", "10000000", "15000000"};
    QTest::newRow("tenths") << 0.0 << 1.0 << false
                            << QStringList{"0", "0.2", "0.4", "0.6", "0.8", "1"};
    QTest::newRow("a loss below zero") << -120.0 << 300.0 << false
                                       << QStringList{"-100", "0", "100", "200", "300"};
    QTest::newRow("counts in whole steps") << 0.0 << 2.0 << true
                                           << QStringList{"0", "1", "2"};
  }
  void axisTicks() {
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(bool, whole);
    QFETCH(QStringList, labels);
    QStringList found;
    for (const double tick : AxisTicks(NiceScale(bottom, top, whole))) {
      found.append(AxisTickText(tick, whole));
    }
    QCOMPARE(found, labels);
  }

  // The top rises just enough that the label past the tallest bar ends inside the plot;
  // a loss's label below its bar lowers the bottom the same way.
  void headRoomForLabels_data() {
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("labelLength");
    QTest::addColumn<double>("expectedBottom");
    QTest::addColumn<double>("expectedTop");
    // Plot 400 high, 4 pixels gap: a label of 76 needs a fifth of the plot.
    QTest::newRow("room enough") << 0.0 << 300.0 << QList<double>{250} << 16.0 << 0.0 << 300.0;
    QTest::newRow("tallest bar raises the top")
        << 0.0 << 300.0 << QList<double>{280} << 76.0 << 0.0 << 350.0;
    QTest::newRow("a long label on a shorter bar decides")
        << 0.0 << 120.0 << QList<double>{100, 60} << 76.0 << 0.0 << 125.0;
    QTest::newRow("a loss lowers the bottom")
        << -100.0 << 300.0 << QList<double>{-100} << 76.0 << -200.0 << 300.0;
    QTest::newRow("a plot too low changes nothing")
        << 0.0 << 300.0 << QList<double>{299} << 500.0 << 0.0 << 300.0;
  }
  void headRoomForLabels() {
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(QList<double>, values);
    QFETCH(double, labelLength);
    QFETCH(double, expectedBottom);
    QFETCH(double, expectedTop);
    QList<LabelledBar> bars;
    for (const double value : values) bars.append({value, labelLength});
    const AxisRange range = RangeWithHeadRoom({bottom, top}, bars, 400, 4);
    QCOMPARE(range.bottom, expectedBottom);
    QCOMPARE(range.top, expectedTop);
    // Every label fits between its bar's end and the edge.
    for (const double value : values) {
      const double room = value >= 0 ? (range.top - value) : (value - range.bottom);
      if (labelLength + 4 < 400) QVERIFY(room / (range.top - range.bottom) * 400 >= labelLength + 4 - 1e-9);
    }
  }
};

QTEST_GUILESS_MAIN(BarChartTest)
#include "tst_bar_chart.moc"
