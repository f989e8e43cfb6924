/*
 * Stores purchases, sale lines and purchase lines in a temporary database and checks the path from
 * there to a drawn pie. CollectPieGroups picks the records of the day, month or year around a date
 * and sums them by supplier or category; PieSlices then turns such sums into slices. The title,
 * status, legend and colour functions are pure, so their tests pass values straight in. QtTest
 * calls init before and cleanup after a test function, and again for each data row, so no case
 * sees the records of another.
 */
#include <QtTest>
#include <memory>

#include "chart_records_helper.h"
#include "charts/pie_chart.h"
#include "store/schema.h"

using namespace charts;
using chart_records::AddPurchase;
using chart_records::AddPurchaseLine;
using chart_records::AddSaleLine;

// QTest::addColumn and QFETCH carry the values in a QVariant, which needs these enums declared as
// metatypes. The macro has to stand outside any namespace, hence the qualified names.
Q_DECLARE_METATYPE(charts::TimeSpan)
Q_DECLARE_METATYPE(charts::PieChartType)

namespace {

// Groups as "name=amount" in their order.
QStringList Groups(const QList<PieGroup> &groups) {
  QStringList texts;
  // QString::number writes a double with six significant digits, so 123456.78 would come out as
  // 123457. That is enough for the small amounts compared this way; amountsAreSummedInFull
  // compares the doubles themselves.
  for (const PieGroup &g : groups) texts.append(g.name + "=" + QString::number(g.amount));
  return texts;
}

}  // namespace

// Private slots are the tests. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row and reads its columns with QFETCH.
class PieChartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<chart_records::TemporaryDatabase> m_shop;

  // Valid only between init and cleanup, since m_shop is null outside a running test.
  store::Database &Db() { return *m_shop->db; }

 private slots:
  void init() {
    m_shop = std::make_unique<chart_records::TemporaryDatabase>();
    // When this check fails in init, QtTest skips the test function, so Db() is not reached with a
    // null database.
    QVERIFY2(m_shop->db, qPrintable(m_shop->error));
  }
  void cleanup() { m_shop.reset(); }

  // Two purchases from A (100, 50) and one from B (30) in the month: A 150 first, then B.
  void suppliersOfAMonth() {
    // The arguments are year, number, supplier, amount and entry time. A comes back on 31 March
    // after B, which shows that its 50 joins the group opened by its 100.
    AddPurchase(Db(), 2019, "20190302101", "A", "100", "2019年3月2日10时15分");
    AddPurchase(Db(), 2019, "20190305092", "B", "30", "2019年3月5日9时");
    AddPurchase(Db(), 2019, "20190331183", "A", "50", "2019年3月31日18时");
    // C lies one day after March and D one day before it, so a month limit that is off by a day
    // would add a third group.
    AddPurchase(Db(), 2019, "20190401084", "C", "70", "2019年4月1日8时");
    AddPurchase(Db(), 2019, "20190228085", "D", "70", "2019年2月28日8时");
    const QList<PieGroup> groups =
        CollectPieGroups(Db(), PieChartType::SupplierPurchases, TimeSpan::Month, {2019, 3, 5});
    QCOMPARE(Groups(groups), QStringList({"A=150", "B=30"}));
    // The status text takes bare amounts: the count is the length of the list and the total its
    // sum, 150 + 30 = 180. The chart type chooses between 供货商 and 品类 and between 进货 and 销售.
    QCOMPARE(PieStatusText(PieChartType::SupplierPurchases, {150, 30}),
             QStringLiteral("提示：共2家供货商；进货金额总计180元。"));
  }

  // Supplier purchases of a day compare the date of 录入时间, whatever its time of day.
  void suppliersOfADayAndOfAYear() {
    // An entry time without hours still counts for its day.
    AddPurchase(Db(), 2019, "2019030500011", "A", "10", "2019年3月5日");
    AddPurchase(Db(), 2019, "2019030523592", "B", "20", "2019年3月5日23时59分59秒");
    // One second past midnight already belongs to 6 March, so C is missing from the day but
    // present in the year.
    AddPurchase(Db(), 2019, "2019030600003", "C", "40", "2019年3月6日0时0分1秒");
    AddPurchase(Db(), 2019, "2019120100004", "D", "80", "2019年12月1日");
    // A time that can't be read falls in no period: E is left out even of the whole year, although
    // its number begins with 2019.
    AddPurchase(Db(), 2019, "2019120100005", "E", "80", "unreadable");
    QCOMPARE(Groups(CollectPieGroups(Db(), PieChartType::SupplierPurchases, TimeSpan::Day,
                                     {2019, 3, 5})),
             QStringList({"A=10", "B=20"}));
    // The amounts rise from 10 to 80, so the expected order is that of first appearance and not of
    // size.
    QCOMPARE(Groups(CollectPieGroups(Db(), PieChartType::SupplierPurchases, TimeSpan::Year,
                                     {2019, 3, 5})),
             QStringList({"A=10", "B=20", "C=40", "D=80"}));
  }

  // Sale lines of a day: 饮料, 零食, 饮料 give 饮料 first; other days stay out.
  void categorySalesOfADay() {
    // The adjacent literals join into one number, whose leading yyyyMMdd decides the period; sale
    // lines are given no separate entry time here.
    AddSaleLine(Db(), 2019, "2019030510" "0001", "1", "可乐", "3", "2", "饮料", "6");
    AddSaleLine(Db(), 2019, "2019030511" "0002", "2", "薯片", "5", "1", "零食", "5");
    // The sum takes the amount stored in the last argument, 3.5, and not price 3 times quantity 1.
    // With the first line that makes 6 + 3.5 = 9.5 for 饮料.
    AddSaleLine(Db(), 2019, "2019030512" "0003", "3", "雪碧", "3", "1", "饮料", "3.5");
    AddSaleLine(Db(), 2019, "2019030612" "0004", "3", "雪碧", "3", "1", "饮料", "100");
    // The fifth of another month: matching the day of the month alone would bring in 酒水.
    AddSaleLine(Db(), 2019, "2019040512" "0005", "3", "雪碧", "3", "1", "酒水", "100");
    const QList<PieGroup> groups =
        CollectPieGroups(Db(), PieChartType::CategorySales, TimeSpan::Day, {2019, 3, 5});
    QCOMPARE(Groups(groups), QStringList({"饮料=9.5", "零食=5"}));
    QCOMPARE(PieStatusText(PieChartType::CategorySales, {9.5, 5}),
             QStringLiteral("提示：共2个品类；销售金额总计14.5元。"));
  }

  // Hand-made numbers and amounts: the digits are read as numbers, full-width ones too.
  void categorySalesReadHandMadeNumbers() {
    AddSaleLine(Db(), 2019, "２０１９０３０５10" "0001", "1", "可乐", "3", "2", "饮料", "６");
    // A blank stands where the month's leading zero belongs, and " 3" still reads as 3. This line
    // adds 1.5 to the 6 above, which gives 7.5.
    AddSaleLine(Db(), 2019, "2019 30510" "0002", "1", "可乐", "3", "1", "饮料", "1.5");
    // Seven characters leave a lone 0 in the place of the day, so the 100 must not reach the sum
    // even though year and month fit.
    AddSaleLine(Db(), 2019, "2019030", "1", "可乐", "3", "1", "饮料", "100");  // no day
    const QList<PieGroup> groups =
        CollectPieGroups(Db(), PieChartType::CategorySales, TimeSpan::Day, {2019, 3, 5});
    QCOMPARE(Groups(groups), QStringList({"饮料=7.5"}));
  }

  // An empty category is a group of its own; names are compared exactly.
  void emptyCategoryIsOneGroup() {
    // The empty name gathers 6 from this line and 1 from the third, hence "=7". It comes first
    // because it appears first.
    AddSaleLine(Db(), 2019, "2019030510" "0001", "1", "可乐", "3", "2", "", "6");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "2", "薯片", "3", "2", "饮料", "4");
    AddSaleLine(Db(), 2019, "2019030510" "0002", "3", "雪碧", "3", "2", "", "1");
    // The trailing blank makes this a different name, so 4 and 2 stay apart where trimming would
    // give 饮料=6.
    AddSaleLine(Db(), 2019, "2019030510" "0002", "3", "雪碧", "3", "2", "饮料 ", "2");
    QCOMPARE(Groups(CollectPieGroups(Db(), PieChartType::CategorySales, TimeSpan::Month,
                                     {2019, 3, 5})),
             QStringList({"=7", "饮料=4", "饮料 =2"}));
  }

  // Purchase lines by their 自动单号; gift lines count with the 小计 they carry.
  void categoryPurchasesCountGiftLines() {
    AddPurchaseLine(Db(), 2019, "20190305101", "饮料", "120");
    // The last argument marks a gift. This one carries 0 and leaves 饮料 at 120, while the next
    // carries 8.5 and alone makes up 零食.
    AddPurchaseLine(Db(), 2019, "20190305101", "饮料", "0", "真");
    AddPurchaseLine(Db(), 2019, "20190305101", "零食", "8.5", "真");
    // Stored under 2019 but numbered in 2018: the number decides the year, so the 99 stays out.
    AddPurchaseLine(Db(), 2019, "20180305102", "零食", "99");
    // For a year span only the year of the date matters: a day in June finds the lines of March.
    const QList<PieGroup> groups =
        CollectPieGroups(Db(), PieChartType::CategoryPurchases, TimeSpan::Year, {2019, 6, 1});
    QCOMPARE(Groups(groups), QStringList({"饮料=120", "零食=8.5"}));
    QCOMPARE(PieStatusText(PieChartType::CategoryPurchases, {120, 8.5}),
             QStringLiteral("提示：共2个品类；进货金额总计128.5元。"));
  }

  // Amounts are summed to the cent and carried in full (the slices once carried 123457 and
  // 0.3 in single precision).
  void amountsAreSummedInFull() {
    AddPurchase(Db(), 2019, "201903051", "A", "123456.78", "2019年3月5日");
    AddPurchase(Db(), 2019, "201903052", "B", "0.1", "2019年3月5日");
    AddPurchase(Db(), 2019, "201903053", "B", "0.2", "2019年3月5日");
    const QList<PieGroup> groups =
        CollectPieGroups(Db(), PieChartType::SupplierPurchases, TimeSpan::Month, {2019, 3, 5});
    QCOMPARE(groups.size(), 2);
    // QCOMPARE allows doubles a relative difference of about one in 10^12. That forgives the last
    // bit of 0.1 + 0.2 but rejects 123457 or a 0.3 that went through single precision.
    QCOMPARE(groups[0].amount, 123456.78);
    QCOMPARE(groups[1].amount, 0.3);
    QCOMPARE(PieStatusText(PieChartType::SupplierPurchases, {groups[0].amount, groups[1].amount}),
             QStringLiteral("提示：共2家供货商；进货金额总计123457.08元。"));
  }

  // A period without documents and a year whose tables never existed give no group.
  void emptyPeriodsGiveNoGroups_data() {
    QTest::addColumn<PieChartType>("type");
    QTest::addColumn<QDate>("date");
    // August 2019 tests a year whose tables exist but hold nothing for the month; 2012 tests a
    // year for which nothing was ever stored.
    QTest::newRow("suppliers, empty month") << PieChartType::SupplierPurchases << QDate(2019, 8, 1);
    QTest::newRow("sales, empty month") << PieChartType::CategorySales << QDate(2019, 8, 1);
    QTest::newRow("purchases, empty month") << PieChartType::CategoryPurchases << QDate(2019, 8, 1);
    QTest::newRow("suppliers, year never created")
        << PieChartType::SupplierPurchases << QDate(2012, 3, 5);
    QTest::newRow("sales, year never created") << PieChartType::CategorySales << QDate(2012, 3, 5);
  }
  void emptyPeriodsGiveNoGroups() {
    QFETCH(PieChartType, type);
    QFETCH(QDate, date);
    // One record of each kind in March 2019 makes sure that the empty result comes from the period
    // and not from an empty database.
    AddPurchase(Db(), 2019, "201903051", "A", "10", "2019年3月5日");
    AddSaleLine(Db(), 2019, "2019030510" "0001", "1", "可乐", "3", "2", "饮料", "6");
    AddPurchaseLine(Db(), 2019, "20190305101", "饮料", "120");
    QVERIFY(CollectPieGroups(Db(), type, TimeSpan::Month, date).isEmpty());
  }

  void titles_data() {
    QTest::addColumn<PieChartType>("type");
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<QString>("title");
    const auto s = PieChartType::SupplierPurchases;
    const auto cs = PieChartType::CategorySales;
    const auto cp = PieChartType::CategoryPurchases;
    // The titles are plain literals: QTest turns a char pointer into a QString when it is streamed
    // into a row, so they fit the QString column. Month and day are written without leading zeros.
    QTest::newRow("1 year") << s << TimeSpan::Year << "2019年所有供货商供货总额占比图";
    QTest::newRow("1 month") << s << TimeSpan::Month << "2019年3月所有供货商供货总额占比图";
    QTest::newRow("1 day") << s << TimeSpan::Day << "2019年3月5日所有供货商供货总额占比图";
    QTest::newRow("2 year") << cs << TimeSpan::Year << "2019年所有品类销售总额占比图";
    QTest::newRow("2 month") << cs << TimeSpan::Month << "2019年3月所有品类销售总额占比图";
    QTest::newRow("2 day") << cs << TimeSpan::Day << "2019年3月5日所有品类销售总额占比图";
    QTest::newRow("3 year") << cp << TimeSpan::Year << "2019年所有品类进货总额占比图";
    QTest::newRow("3 month") << cp << TimeSpan::Month << "2019年3月所有品类进货总额占比图";
    QTest::newRow("3 day") << cp << TimeSpan::Day << "2019年3月5日所有品类进货总额占比图";
  }
  void titles() {
    QFETCH(PieChartType, type);
    QFETCH(TimeSpan, span);
    QFETCH(QString, title);
    // The same full date serves all rows; the span decides how much of it the title shows.
    QCOMPARE(PieChartTitle(type, span, {2019, 3, 5}), title);
  }

  void sliceColours_data() {
    QTest::addColumn<int>("slice");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Slices count from 1 and the rows expect the colours to repeat after 16. Slices 17 and 33
    // leave 1 when divided by 16 and share the red of slice 1; slice 16 leaves 0 and takes the
    // first colour, so slice 1 already takes the second.
    QTest::newRow("1 red") << 1 << 255 << 0 << 0;
    QTest::newRow("2 magenta") << 2 << 255 << 0 << 255;
    QTest::newRow("15 takes no. 16") << 15 << 128 << 0 << 128;
    QTest::newRow("16 takes no. 1") << 16 << 128 << 0 << 0;
    QTest::newRow("17 red again") << 17 << 255 << 0 << 0;
    QTest::newRow("33 red again") << 33 << 255 << 0 << 0;
  }
  void sliceColours() {
    QFETCH(int, slice);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    // The parentheses keep the preprocessor from splitting the braces at their commas into extra
    // macro arguments.
    QCOMPARE(PieSliceColour(slice), (Rgb{red, green, blue}));
  }

  // The total is summed to the cent and written in full (it once read 1.7e+07).
  void statusTotalsInFull() {
    // Widened to double, the two floats add up to slightly more than 0.3; rounding to the cent
    // removes the excess.
    QCOMPARE(PieStatusText(PieChartType::CategorySales, {0.1f, 0.2f}),
             QStringLiteral("提示：共2个品类；销售金额总计0.3元。"));
    QList<double> many(17, 1000000.0);
    QCOMPARE(PieStatusText(PieChartType::SupplierPurchases, many),
             QStringLiteral("提示：共17家供货商；进货金额总计17000000元。"));
    // 499 × 25000.05 = 12475024.95, and 1.2 more gives 12475026.15: many addends must not drift by
    // a cent.
    QList<double> month(499, 25000.05);
    month.append(1.2);
    QCOMPARE(PieStatusText(PieChartType::CategorySales, month),
             QStringLiteral("提示：共500个品类；销售金额总计12475026.15元。"));
  }

  // Groups under 1% of the total are gathered into one "其他" slice at the end, which tells
  // how many it holds; a single small group keeps its own slice. Only slices of 3% and more
  // carry a label.
  void smallGroupsAreGathered_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QStringList>("slices");  // name=amount/groups, "*" when labelled
    QTest::newRow("nothing small") << QList<double>{60, 30, 10} << QStringList{"g1=60/1*", "g2=30/1*", "g3=10/1*"};
    // 5 of 1000 is 0.5% and so small, but a gathered slice for one group would only hide its name.
    QTest::newRow("one small group keeps its slice")
        << QList<double>{995, 5} << QStringList{"g1=995/1*", "g2=5/1"};
    // g1 and g3 hold 0.5% and 0.4% of 1000 and become 其他 with 9. It goes last although g1 came
    // first; the large groups keep their order.
    QTest::newRow("small ones gathered at the end")
        << QList<double>{5, 900, 4, 91} << QStringList{"g2=900/1*", "g4=91/1*", "其他=9/2"};
    // 10 of 1000 is exactly 1%: g1 stays on its own but, being under 3%, has no label. The
    // gathered slice of 5 + 5 follows the same label rule.
    QTest::newRow("exactly 1% is not small")
        << QList<double>{10, 980, 5, 5} << QStringList{"g1=10/1", "g2=980/1*", "其他=10/2"};
    // Four groups of 0.9% reach 3.6% together, so the label depends on the gathered amount and not
    // on its parts.
    QTest::newRow("gathered into a labelled slice")
        << QList<double>{964, 9, 9, 9, 9} << QStringList{"g1=964/1*", "其他=36/4*"};
    QTest::newRow("between 1% and 3%: own slice, no label")
        << QList<double>{97, 2, 1} << QStringList{"g1=97/1*", "g2=2/1", "g3=1/1"};
    // The total is 0, so there is no percentage to judge by: nothing is gathered and both slices
    // are labelled.
    QTest::newRow("no shares without a total")
        << QList<double>{5, -5} << QStringList{"g1=5/1*", "g2=-5/1*"};
  }
  void smallGroupsAreGathered() {
    QFETCH(QList<double>, amounts);
    QFETCH(QStringList, slices);
    QList<PieGroup> groups;
    // The size is read before the append, so the names run from g1 in the order of the amounts.
    for (const double amount : amounts) groups.append({"g" + QString::number(groups.size() + 1), amount});
    QStringList drawn;
    for (const PieSlice &slice : PieSlices(groups)) {
      drawn.append(slice.name + "=" + QString::number(slice.amount) + "/" +
                   QString::number(slice.groups) + (slice.labelled ? "*" : ""));
      // The gathered flag and the name 其他 must go together, on ordinary slices as well.
      QCOMPARE(slice.gathered, slice.name == PieOtherName);
    }
    QCOMPARE(drawn, slices);
  }

  // Five hundred categories, a few large ones: a readable pie of the large ones and "其他".
  void fiveHundredCategories() {
    QList<PieGroup> groups;
    // i = 0, 100, 200, 300 and 400 get 20000 and the other 495 get 10. The total is 104950, of
    // which 10 is about 0.01%, so five large slices and one gathered slice remain.
    for (int i = 0; i < 500; ++i) groups.append({QStringLiteral("品类%1").arg(i), i % 100 == 0 ? 20000.0 : 10.0});
    const QList<PieSlice> slices = PieSlices(groups);
    QCOMPARE(slices.size(), 6);
    QCOMPARE(slices.last().name, PieOtherName);
    QCOMPARE(slices.last().groups, 495);
    QCOMPARE(slices.last().amount, 4950.0);
    // The share is passed in as a fraction: 4950 / 104950 is about 0.0472, written as 4.7%. A
    // gathered slice also tells its number of groups.
    QCOMPARE(PieLegendText(slices.last(), 4950.0 / 104950.0),
             QStringLiteral("其他（共495项）：4950元（4.7%）"));
    // Only name and amount are set here. An empty name is shown as （空） so that the legend entry
    // isn't blank, and the amount keeps its cents.
    QCOMPARE(PieLegendText({QString(), 12641923.45}, 0.125),
             QStringLiteral("（空）：12641923.45元（12.5%）"));
  }
};

// The guiless main starts a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PieChartTest)
#include "tst_pie_chart.moc"
