/*
 * These GUI tests drive the pie chart page of a running window and read back the title, slices,
 * colours, legend and status bar. A test starts its own GuiHarness, puts records into the
 * database, opens the page with 按钮15, chooses type, span and date, and draws with 按钮1. Records
 * have to be in place before the drawing click, because the expectations are read from the chart
 * that click leaves behind. The clock is pinned around each test, so the date the page begins with
 * is fixed.
 */
#include <QCalendarWidget>
#include <QRadioButton>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtTest>

#include "charts/chart_records_helper.h"
#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "store/clock.h"

using chart_records::AddPurchase;
using chart_records::AddPurchaseLine;
using chart_records::AddSaleLine;

namespace {

// Looked up again on each call, so a test sees the chart the view holds at that moment, even after
// another draw.
QChart *Chart(GuiHarness &h) { return h.Find<QChartView>("饼形图控件1")->chart(); }

// Null when the chart holds no series, more than one, or one that is not a pie. An empty pie is
// still a series, so a period without records gives a pie with count 0, not null.
QPieSeries *Pie(GuiHarness &h) {
  const auto series = Chart(h)->series();
  if (series.size() != 1) return nullptr;
  return qobject_cast<QPieSeries *>(series.first());
}

// The slices as "label=value".
QStringList Slices(GuiHarness &h) {
  QStringList slices;
  for (const QPieSlice *slice : Pie(h)->slices()) {
    // QString::number keeps six significant digits by default: 9.5 stays "9.5", but 20000.01 would
    // read "20000". Larger amounts are therefore compared through value() or the legend text.
    slices.append(slice->label() + "=" + QString::number(slice->value()));
  }
  return slices;
}

// Makes all three choices before 按钮1, the click that draws. The span decides how much of the date
// counts: with the year chosen, only its year matters.
void Draw(GuiHarness &h, const QString &typeRadio, const QString &spanRadio, const QDate &date) {
  h.Find<QCalendarWidget>("月历3")->setSelectedDate(date);
  h.Click(typeRadio);
  h.Click(spanRadio);
  h.Click("按钮1");
}

}  // namespace

class PieChartGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { store::PinClockForTesting(QDateTime(QDate(2019, 3, 5), QTime(10, 0))); }
  // QtTest calls this after each test, a failed one too, so the pinned moment does not outlive its
  // test.
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  void startsWithSuppliersOfTheMonth() {
    GuiHarness h;
    h.Start();
    // The titles expected further down tell the buttons apart: 5, 6 and 7 are day, month and year;
    // 4, 8 and 11 are suppliers, category sales and category purchases. One of each group starts
    // checked.
    QVERIFY(h.Find<QRadioButton>("单选框6")->isChecked());
    QVERIFY(h.Find<QRadioButton>("单选框4")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框7")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框5")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框8")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框11")->isChecked());
    QCOMPARE(h.Find<QCalendarWidget>("月历3")->selectedDate(), QDate(2019, 3, 5));
  }

  // Span and chart type are two separate choices on one column.
  void spanAndTypeChooseSeparately() {
    GuiHarness h;
    h.Start();
    h.Click("按钮15");
    // Radio buttons under one parent exclude each other by default in Qt, so choosing a type would
    // clear the span if the two sets were not grouped apart.
    h.Click("单选框8");
    QVERIFY(h.Find<QRadioButton>("单选框6")->isChecked());
    h.Click("单选框5");
    QVERIFY(h.Find<QRadioButton>("单选框8")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框4")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框6")->isChecked());
  }

  // A 150 (red) and B 30 (magenta), with the count and total on the status bar.
  void suppliersOfAMonth() {
    GuiHarness h;
    h.Start();
    AddPurchase(h.Db(), 2019, "20190302101", "A", "100", "2019年3月2日10时15分");
    AddPurchase(h.Db(), 2019, "20190305092", "B", "30", "2019年3月5日9时");
    AddPurchase(h.Db(), 2019, "20190331183", "A", "50", "2019年3月31日18时");
    // One day past the month: C must not appear, while 31 March still counts, giving A 100 + 50 =
    // 150.
    AddPurchase(h.Db(), 2019, "20190401084", "C", "70", "2019年4月1日8时");
    // A leftover message is planted to show that entering the page clears the status bar.
    h.Find<QLabel>("状态栏")->setText("提示：旧的提示");
    h.Click("按钮15");
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 10);
    h.Click("按钮1");

    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月所有供货商供货总额占比图"));
    QCOMPARE(Slices(h), QStringList({"A=150", "B=30"}));
    QCOMPARE(Pie(h)->slices()[0]->color(), QColor(255, 0, 0));
    QCOMPARE(Pie(h)->slices()[1]->color(), QColor(255, 0, 255));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共2家供货商；进货金额总计180元。"));
    QVERIFY(Chart(h)->legend()->isVisible());

    // An empty period: an empty pie under its title, the status bar as it was.
    Draw(h, "单选框4", "单选框5", QDate(2019, 3, 6));
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月6日所有供货商供货总额占比图"));
    QVERIFY(Pie(h));
    QCOMPARE(Pie(h)->count(), 0);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共2家供货商；进货金额总计180元。"));

    // Left and entered again, the page keeps its pie.
    h.Click("图形按钮1");
    h.Click("按钮15");
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月6日所有供货商供货总额占比图"));
  }

  // Sale lines of a day by category: 饮料 first; an empty category is a slice of its own.
  void categorySalesOfADay() {
    GuiHarness h;
    h.Start();
    AddSaleLine(h.Db(), 2019, "2019030510" "0001", "1", "可乐", "3", "2", "饮料", "6");
    AddSaleLine(h.Db(), 2019, "2019030511" "0002", "2", "薯片", "5", "1", "零食", "5");
    AddSaleLine(h.Db(), 2019, "2019030512" "0003", "3", "雪碧", "3", "1", "饮料", "3.5");
    // Shares its receipt number with the line before, yet counts under its own category: amounts
    // are gathered by line, not by receipt. 饮料 gets 6 + 3.5 = 9.5, and the total is 9.5 + 5 + 2 =
    // 16.5.
    AddSaleLine(h.Db(), 2019, "2019030512" "0003", "4", "散装糖", "2", "1", "", "2");
    h.Click("按钮15");
    Draw(h, "单选框8", "单选框5", QDate(2019, 3, 5));
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月5日所有品类销售总额占比图"));
    QCOMPARE(Slices(h), QStringList({"饮料=9.5", "零食=5", "=2"}));
    QCOMPARE(Pie(h)->slices()[2]->color(), QColor(255, 168, 255));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共3个品类；销售金额总计16.5元。"));
  }

  // Purchase lines of the year by category, gift lines included.
  void categoryPurchasesOfAYear() {
    GuiHarness h;
    h.Start();
    AddPurchaseLine(h.Db(), 2019, "20190305101", "饮料", "120");
    AddPurchaseLine(h.Db(), 2019, "20191105101", "零食", "8.5", "真");
    // A gift line of 0 leaves 饮料 at 120, while the gift line of 8.5 above counts in full: 128.5
    // together.
    AddPurchaseLine(h.Db(), 2019, "20191105101", "饮料", "0", "真");
    h.Click("按钮15");
    Draw(h, "单选框11", "单选框7", QDate(2019, 3, 5));
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年所有品类进货总额占比图"));
    QCOMPARE(Slices(h), QStringList({"饮料=120", "零食=8.5"}));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共2个品类；进货金额总计128.5元。"));
  }

  // Seventeen suppliers: the colours go round, slices 1 and 17 are both red.
  void seventeenSuppliers() {
    GuiHarness h;
    h.Start();
    // The amounts 1 to 17 add up to 17 × 18 / 2 = 153. The last supplier has the largest amount
    // but stays last, so slices are not sorted by size.
    for (int i = 1; i <= 17; ++i) {
      AddPurchase(h.Db(), 2019, "2019030510" + QString::number(i),
                  QStringLiteral("供货商%1").arg(i), QString::number(i), "2019年3月5日10时");
    }
    h.Click("按钮15");
    h.Click("按钮1");
    const QList<QPieSlice *> slices = Pie(h)->slices();
    QCOMPARE(slices.size(), 17);
    QCOMPARE(slices[0]->color(), QColor(255, 0, 0));
    QCOMPARE(slices[14]->color(), QColor(128, 0, 128));
    // Index 15 is the sixteenth and last colour; index 16 starts again at red.
    QCOMPARE(slices[15]->color(), QColor(128, 0, 0));
    QCOMPARE(slices[16]->color(), QColor(255, 0, 0));
    QCOMPARE(slices[16]->label(), QStringLiteral("供货商17"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共17家供货商；进货金额总计153元。"));
  }

  // A year of 500 categories, five large: the pie shows the five and one grey "其他" that
  // holds the rest, labels only on slices wide enough; the status bar still counts and
  // totals every category.
  void manyCategoriesGatherIntoOther() {
    GuiHarness h;
    h.Start();
    store::Database &db = h.Db();
    // One transaction around the 500 inserts, which spares a commit for each.
    db.Begin();
    for (int i = 0; i < 500; ++i) {
      // The month runs through 01 to 12, so the sales spread over the whole year. Categories 0,
      // 100, 200, 300 and 400 are the large ones: 5 × 20000.01 + 495 × 5 = 102475.05.
      AddSaleLine(db, 2019, QStringLiteral("2019") + QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')) +
                          QStringLiteral("051000") + QString::number(i),
                  QString::number(i), "货", "1", "1", QStringLiteral("品类%1").arg(i),
                  i % 100 == 0 ? "20000.01" : "5");
    }
    db.Commit();
    h.Click("按钮15");
    Draw(h, "单选框8", "单选框7", QDate(2019, 6, 1));
    const QList<QPieSlice *> slices = Pie(h)->slices();
    QCOMPARE(slices.size(), 6);
    QCOMPARE(slices.last()->label(), QStringLiteral("其他"));
    QCOMPARE(slices.last()->value(), 2475.0);
    QCOMPARE(slices.last()->color(), QColor(160, 160, 160));
    // 2475 of 102475.05 is 2.4%, too narrow for a label; 品类0 with 19.5% gets one.
    QVERIFY(!slices.last()->isLabelVisible());
    QCOMPARE(slices.first()->label(), QStringLiteral("品类0"));
    QVERIFY(slices.first()->isLabelVisible());
    QStringList legend;
    // Legend texts differ from slice labels: they add the amount and share, and for 其他 the number
    // of categories gathered.
    for (QLegendMarker *marker : Chart(h)->legend()->markers()) legend.append(marker->label());
    QCOMPARE(legend.last(), QStringLiteral("其他（共495项）：2475元（2.4%）"));
    QCOMPARE(legend.first(), QStringLiteral("品类0：20000.01元（19.5%）"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：共500个品类；销售金额总计102475.05元。"));
  }

  void savesThePicture() {
    GuiHarness h;
    h.Start();
    AddPurchase(h.Db(), 2019, "20190302101", "A", "100", "2019年3月2日10时15分");
    h.Click("按钮15");
    h.Click("按钮1");
    QTemporaryDir pictures;
    const QString path = pictures.filePath("供货商.png");
    // The answer is set up before the click, because the dialog opens while the click is being
    // handled.
    h.AnswerFileDialog(path);
    h.Click("饼图保存按钮");
    // Loading the file back proves that it holds a readable image, not merely that it exists.
    QVERIFY(!QImage(path).isNull());
    QVERIFY(h.StatusText().startsWith(QStringLiteral("提示：图片已保存到")));
  }

  // A purchase table that cannot be read (a damaged view in its place) is reported and the
  // last pie stays.
  void unreadableTableIsReported() {
    GuiHarness h;
    h.Start();
    AddPurchaseLine(h.Db(), 2019, "20190305101", "饮料", "120");
    // A view cannot take a name a table still has, so the table goes first.
    h.Db().Exec("DROP TABLE \"2019进货单\"");
    h.Db().Exec("CREATE VIEW \"2019进货单\" AS SELECT " + UnreadableTextExpression(h.Db()) +
                " AS \"录入时间\", 2 AS \"供货商\", 3 AS \"总金额\"");
    h.Click("按钮15");
    Draw(h, "单选框11", "单选框6", QDate(2019, 3, 5));
    // Category purchases still draw with the view in place, which gives a good pie for the failing
    // supplier chart to leave alone.
    QCOMPARE(Slices(h), QStringList({"饮料=120"}));
    Draw(h, "单选框4", "单选框7", QDate(2019, 3, 5));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    // The failed draw asked for suppliers of the year; the title still names categories of the
    // month, so title and slices stay together.
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月所有品类进货总额占比图"));
    QCOMPARE(Slices(h), QStringList({"饮料=120"}));
  }
};

QTEST_MAIN(PieChartGuiTest)
#include "tst_pie_chart.moc"
