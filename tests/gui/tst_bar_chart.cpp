#include <QCalendarWidget>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QRadioButton>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>

#include "charts/bar_labels_view.h"
#include "charts/chart_records_helper.h"
#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "store/clock.h"
#include "store/value_text.h"

using chart_records::AddSale;
using chart_records::AddSaleLine;
using chart_records::AddStock;

namespace {

QChart *Chart(GuiHarness &h) { return h.Find<QChartView>("柱状图控件1")->chart(); }

// The one bar series of a chart without counts on their own axis.
QBarSeries *Bars(GuiHarness &h) {
  const auto series = Chart(h)->series();
  if (series.size() != 1) return nullptr;
  return qobject_cast<QBarSeries *>(series.first());
}

// The drawn sets in drawing order, over the money and the count series; the empty sets
// that keep the places of the other axis's bars are left out.
QList<QBarSet *> DrawnSets(GuiHarness &h) {
  QList<QBarSet *> sets;
  for (QAbstractSeries *series : Chart(h)->series()) {
    for (QBarSet *set : qobject_cast<QBarSeries *>(series)->barSets()) {
      if (!set->label().isEmpty()) sets.append(set);
    }
  }
  return sets;
}

// The money axis (the left one; the only one without counts beside money).
QValueAxis *ValueAxis(GuiHarness &h) {
  const auto axes = Chart(h)->axes(Qt::Vertical);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

QList<QGraphicsSimpleTextItem *> ValueLabels(GuiHarness &h) {
  QList<QGraphicsSimpleTextItem *> labels;
  for (QGraphicsItem *item : Chart(h)->childItems()) {
    if (item->data(0).toString() != charts::BarValueLabelTag) continue;
    labels.append(static_cast<QGraphicsSimpleTextItem *>(item));
  }
  return labels;
}

QStringList LabelTexts(GuiHarness &h) {
  QStringList texts;
  for (const QGraphicsSimpleTextItem *label : ValueLabels(h)) texts.append(label->text());
  return texts;
}

QBarCategoryAxis *ItemAxis(GuiHarness &h) {
  const auto axes = Chart(h)->axes(Qt::Horizontal);
  return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
}

// The bars of a set that are not 0, as "n=value".
QStringList NonZeroBars(QBarSet *set) {
  QStringList bars;
  for (int i = 0; i < set->count(); ++i) {
    if (set->at(i) != 0) bars.append(QString::number(i + 1) + "=" + QString::number(set->at(i)));
  }
  return bars;
}

void SetChecked(GuiHarness &h, const QString &name, bool checked) {
  if (h.Find<QAbstractButton>(name)->isChecked() != checked) h.Click(name);
}

// Ticks exactly the named series boxes.
void TickSeries(GuiHarness &h, bool sales, bool profit, bool count) {
  SetChecked(h, "选择框1", sales);
  SetChecked(h, "选择框2", profit);
  SetChecked(h, "选择框4", count);
}

void Draw(GuiHarness &h, const QString &spanRadio, const QDate &date) {
  h.Find<QCalendarWidget>("月历4")->setSelectedDate(date);
  h.Click(spanRadio);
  h.Click("按钮16");
}

}  // namespace

class BarChartGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { store::PinClockForTesting(QDateTime(QDate(2019, 3, 5), QTime(10, 0))); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  void startsWithMonthSalesAndValuesShown() {
    GuiHarness h;
    h.Start();
    QVERIFY(h.Find<QRadioButton>("单选框2")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框1")->isChecked());
    QVERIFY(!h.Find<QRadioButton>("单选框3")->isChecked());
    QVERIFY(h.Find<QCheckBox>("选择框1")->isChecked());
    QVERIFY(!h.Find<QCheckBox>("选择框2")->isChecked());
    QVERIFY(!h.Find<QCheckBox>("选择框4")->isChecked());
    QVERIFY(h.Find<QCheckBox>("选择框5")->isChecked());
    QVERIFY(!h.Find<QCheckBox>("选择框6")->isChecked());
    QCOMPARE(h.Find<QCalendarWidget>("月历4")->selectedDate(), QDate(2019, 3, 5));
    QCOMPARE(h.Find<QPushButton>("按钮16")->text(), QStringLiteral("绘制图表"));
  }

  // Year span: sales of 100 in March and 250 in May, maximum 300; the page's entry clears
  // the status bar and the drawing stays when the page is left and entered again.
  void yearOfSales() {
    GuiHarness h;
    h.Start();
    AddSale(h.Db(), 2019, "201903051001", "100", "2019年3月5日10时12分");
    AddSale(h.Db(), 2019, "201905011002", "250", "2019年5月1日9时30分");
    h.Find<QLabel>("状态栏")->setText("提示：旧的提示");
    h.Click("按钮7");
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 5);
    Draw(h, "单选框1", QDate(2019, 7, 9));

    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年各月经营表"));
    QBarSeries *series = Bars(h);
    QVERIFY(series);
    QCOMPARE(series->count(), 1);
    QBarSet *sales = series->barSets().first();
    QCOMPARE(sales->label(), QStringLiteral("销售总额"));
    QCOMPARE(sales->color(), QColor(0, 128, 0));
    QCOMPARE(sales->count(), 12);
    QCOMPARE(NonZeroBars(sales), QStringList({"3=100", "5=250"}));
    QCOMPARE(LabelTexts(h).size(), 12);
    QVERIFY(LabelTexts(h).contains("250"));
    QVERIFY(ValueLabels(h).first()->isVisible());
    QCOMPARE(ItemAxis(h)->categories(),
             QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    QCOMPARE(ItemAxis(h)->titleText(), QStringLiteral("月"));
    QCOMPARE(ValueAxis(h)->max(), 300.0);
    QCOMPARE(ValueAxis(h)->min(), 0.0);
    QCOMPARE(ValueAxis(h)->titleText(), QStringLiteral("元"));
    QVERIFY(Chart(h)->legend()->isVisible());

    h.Click("图形按钮1");
    h.Click("按钮7");
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年各月经营表"));
    QCOMPARE(NonZeroBars(Bars(h)->barSets().first()), QStringList({"3=100", "5=250"}));
  }

  // All three series of a day, in the order sales, profit, count, with their colours; the
  // sale numbered at 09:55 and paid at 10:05 splits between bars 9 and 10; hour 0 is bar 24.
  void threeSeriesOfADay() {
    GuiHarness h;
    h.Start();
    AddStock(h.Db(), "690001", "可乐", "3.2");
    AddSale(h.Db(), 2019, "2019030509" "0001", "10", "2019年3月5日10时5分");
    AddSaleLine(h.Db(), 2019, "2019030509" "0001", "690001", "可乐", "5", "2");
    AddSale(h.Db(), 2019, "2019030500" "0002", "5", "2019年3月5日0时30分");
    AddSaleLine(h.Db(), 2019, "2019030500" "0002", "690001", "可乐", "5", "1");
    h.Click("按钮7");
    TickSeries(h, true, true, true);
    Draw(h, "单选框3", QDate(2019, 3, 5));

    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月5日时段经营表"));
    const QList<QBarSet *> sets = DrawnSets(h);
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets[0]->label(), QStringLiteral("销售总额"));
    QCOMPARE(sets[1]->label(), QStringLiteral("销售毛利"));
    QCOMPARE(sets[2]->label(), QStringLiteral("成交笔数"));
    QCOMPARE(sets[1]->color(), QColor(0, 255, 0));
    QCOMPARE(sets[2]->color(), QColor(255, 255, 0));
    QCOMPARE(NonZeroBars(sets[0]), QStringList({"10=10", "24=5"}));
    QCOMPARE(NonZeroBars(sets[1]), QStringList({"9=3.6", "24=1.8"}));
    QCOMPARE(NonZeroBars(sets[2]), QStringList({"10=1", "24=1"}));
    QCOMPARE(ItemAxis(h)->categories().size(), 24);
    QCOMPARE(ItemAxis(h)->categories().last(), QStringLiteral("24"));
    QCOMPARE(ItemAxis(h)->titleText(), QStringLiteral("时"));
    QCOMPARE(ValueAxis(h)->max(), 12.0);
    // The counts stand on their own axis on the right, the money on the left.
    const QList<QAbstractSeries *> series = Chart(h)->series();
    QCOMPARE(series.size(), 2);
    const auto countAxes = series[1]->attachedAxes();
    QVERIFY(std::any_of(countAxes.cbegin(), countAxes.cend(), [](QAbstractAxis *axis) {
      return axis->orientation() == Qt::Vertical && axis->alignment() == Qt::AlignRight;
    }));
    QVERIFY(series[1]->attachedAxes().contains(ItemAxis(h)));
    // The sets that keep the other axis's places are not in the legend.
    int shownMarkers = 0;
    for (QLegendMarker *marker : Chart(h)->legend()->markers()) shownMarkers += marker->isVisible();
    QCOMPARE(shownMarkers, 3);
  }

  // The maximum survives drawings: counts alone after a yearly 300000 keep it; a profit
  // series at cost after sales drops it to 100.
  void valueMaximumCarriesOver() {
    GuiHarness h;
    h.Start();
    AddStock(h.Db(), "690001", "可乐", "2.5");
    AddSale(h.Db(), 2019, "201904011001", "250000", "2019年4月1日9时30分");
    for (int i = 0; i < 12; ++i) {
      AddSale(h.Db(), 2019, "2019050214" + QString::number(i), "1", "2019年5月2日14时");
      AddSaleLine(h.Db(), 2019, "2019050214" + QString::number(i), "690001", "可乐", "2.5", "1");
    }
    h.Click("按钮7");
    Draw(h, "单选框1", QDate(2019, 5, 2));
    QCOMPARE(ValueAxis(h)->max(), 300000.0);

    TickSeries(h, false, false, true);
    Draw(h, "单选框3", QDate(2019, 5, 2));
    QCOMPARE(NonZeroBars(Bars(h)->barSets().first()), QStringList({"14=12"}));
    QCOMPARE(ValueAxis(h)->max(), 300000.0);
    QCOMPARE(Chart(h)->axes(Qt::Vertical).size(), 1);

    TickSeries(h, true, true, false);
    Draw(h, "单选框3", QDate(2019, 5, 2));
    QCOMPARE(NonZeroBars(Bars(h)->barSets().at(1)), QStringList());
    QCOMPARE(ValueAxis(h)->max(), 100.0);
  }

  // No series ticked: title, bars and unit are set, nothing is drawn. February of a leap
  // year has 29 bars.
  void noSeriesTicked() {
    GuiHarness h;
    h.Start();
    h.Click("按钮7");
    TickSeries(h, false, false, false);
    Draw(h, "单选框2", QDate(2020, 2, 14));
    QCOMPARE(Chart(h)->title(), QStringLiteral("2020年2月各天经营表"));
    QVERIFY(Bars(h));
    QCOMPARE(Bars(h)->count(), 0);
    QCOMPARE(ItemAxis(h)->categories().size(), 29);
    QCOMPARE(ItemAxis(h)->titleText(), QStringLiteral("日"));
    QVERIFY(!Chart(h)->legend()->isVisible());
  }

  // "显示金额" off hides the values; "三维图形" shades the bars in their own colour.
  void displayOptions() {
    GuiHarness h;
    h.Start();
    AddSale(h.Db(), 2019, "201903051001", "100", "2019年3月5日10时");
    h.Click("按钮7");
    h.Click("选择框5");
    h.Click("选择框6");
    h.Click("按钮16");
    QVERIFY(!ValueLabels(h).isEmpty());
    for (const QGraphicsSimpleTextItem *label : ValueLabels(h)) QVERIFY(!label->isVisible());
    const QBrush brush = Bars(h)->barSets().first()->brush();
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    bool hasColour = false;
    for (const QGradientStop &stop : brush.gradient()->stops()) {
      hasColour = hasColour || stop.second == QColor(0, 128, 0);
    }
    QVERIFY(hasColour);

    h.Click("选择框5");
    h.Click("选择框6");
    h.Click("按钮16");
    for (const QGraphicsSimpleTextItem *label : ValueLabels(h)) QVERIFY(label->isVisible());
    QCOMPARE(Bars(h)->barSets().first()->brush().style(), Qt::SolidPattern);
  }

  // A year of a busy shop with all three series: every value is written in full and lies
  // whole inside the plot, above its bar; the axes read in full; the counts, far smaller
  // than the money, stand on their own axis and their bars are seen.
  void yearOfTradeShowsEveryLabelWhole() {
    GuiHarness h;
    h.Start();
    AddStock(h.Db(), "690001", "可乐", "3000");
    for (int month = 1; month <= 12; ++month) {
      for (int i = 0; i < month; ++i) {
        const QString number = QStringLiteral("2019") +
                               QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
                               QStringLiteral("1515") + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        AddSale(h.Db(), 2019, number, QStringLiteral("%1.45").arg(1053493 + month * 10000 / (i + 1)),
                QStringLiteral("2019年%1月15日15时").arg(month));
        AddSaleLine(h.Db(), 2019, number, "690001", "可乐", "5000.5", "300");
      }
    }
    h.Click("按钮7");
    TickSeries(h, true, true, true);
    Draw(h, "单选框1", QDate(2019, 6, 1));
    QApplication::processEvents();

    const QList<QBarSet *> sets = DrawnSets(h);
    QCOMPARE(sets.size(), 3);
    const QList<QGraphicsSimpleTextItem *> labels = ValueLabels(h);
    QCOMPARE(labels.size(), 36);
    QStringList expected;
    for (const QBarSet *set : sets) {
      for (int i = 0; i < set->count(); ++i) {
        expected.append(set == sets[2] ? QString::number(set->at(i)) : store::MoneyText(set->at(i)));
      }
    }
    QCOMPARE(LabelTexts(h), expected);
    QVERIFY(!LabelTexts(h).join(' ').contains('e'));
    QCOMPARE(sets[1]->at(11), 12 * 600150.0);  // December: 12 lines of 300 at 2000.5 profit

    const QRectF plot = Chart(h)->mapRectToScene(Chart(h)->plotArea()).adjusted(-1, -1, 1, 1);
    for (const QGraphicsSimpleTextItem *label : labels) {
      QVERIFY2(plot.contains(label->sceneBoundingRect()), qPrintable(label->text()));
    }
    for (QAbstractAxis *axis : Chart(h)->axes(Qt::Vertical)) {
      const QStringList ticks = qobject_cast<QCategoryAxis *>(axis)->categoriesLabels();
      QVERIFY(!ticks.isEmpty());
      QVERIFY2(!ticks.join(' ').contains('e'), qPrintable(ticks.join(' ')));
    }
    // December's 12 sales reach at least half way up the count axis.
    const auto *counts = qobject_cast<QValueAxis *>(Chart(h)->axes(Qt::Vertical).last());
    QVERIFY(counts->max() <= 24);
    QVERIFY(ValueAxis(h)->max() >= 15170307);
  }

  // "保存图片…" writes what the chart shows as a PNG; cancelling leaves everything, and a
  // place that cannot be written is reported.
  void savesThePicture() {
    GuiHarness h;
    h.Start();
    AddSale(h.Db(), 2019, "201903051001", "100", "2019年3月5日10时");
    h.Click("按钮7");
    h.Click("按钮16");
    QTemporaryDir pictures;
    const QString path = pictures.filePath("三月.png");
    h.AnswerFileDialog(path);
    h.Click("柱图保存按钮");
    QVERIFY(h.AllAnswered());
    QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), h.Find<QChartView>("柱状图控件1")->grab().size());
    QVERIFY(h.StatusText().startsWith(QStringLiteral("提示：图片已保存到")));
    QVERIFY(h.StatusText().endsWith(QStringLiteral("三月.png")));

    h.Find<QLabel>("状态栏")->setText("提示：不变");
    h.AnswerWith([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    h.Click("柱图保存按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：不变"));

    h.AnswerFileDialog(pictures.filePath("没有的目录/图.png"));
    h.Click("柱图保存按钮");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：图片未能保存")),
             qPrintable(h.StatusText()));
    QVERIFY(!QFileInfo::exists(pictures.filePath("没有的目录/图.png")));
  }

  // A sale table that cannot be read (a damaged view in its place) is reported and the
  // last drawing stays.
  void unreadableTableIsReported() {
    GuiHarness h;
    h.Start();
    AddStock(h.Db(), "690001", "可乐", "2");
    AddSaleLine(h.Db(), 2019, "2019030510" "0001", "690001", "可乐", "3", "1");
    h.Db().Exec("DROP TABLE \"2019出库单\"");
    h.Db().Exec("CREATE VIEW \"2019出库单\" AS SELECT " + UnreadableTextExpression(h.Db()) +
                " AS \"录入时间\", 2 AS \"总金额\"");
    h.Click("按钮7");
    TickSeries(h, false, true, false);
    h.Click("按钮16");
    QCOMPARE(NonZeroBars(Bars(h)->barSets().first()), QStringList({"5=1"}));
    TickSeries(h, true, false, false);
    Draw(h, "单选框1", QDate(2019, 3, 5));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    QCOMPARE(Chart(h)->title(), QStringLiteral("2019年3月各天经营表"));
    QCOMPARE(Bars(h)->barSets().first()->label(), QStringLiteral("销售毛利"));
  }
};

QTEST_MAIN(BarChartGuiTest)
#include "tst_bar_chart.moc"
