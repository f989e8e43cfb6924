/*
 * Reads the page's choices, checks the operator's rights, has ComputeBarChart work out the figures
 * and builds a new Qt chart from them. Draw does the checks and the database reading before
 * ShowDrawing replaces the chart, so a refusal or a database error leaves the old picture
 * standing. ShowDrawing works in a fixed order: bars are filled and added to the chart, axes are
 * attached to them, and labels are placed last, because each step needs the one before.
 */
#include "charts/bar_chart_panel.h"

#include <QLinearGradient>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <algorithm>
#include <cmath>

#include "charts/bar_labels_view.h"
#include "charts/chart_picture_dialog.h"
#include "charts/chart_view_widget.h"
#include "operators/rights_panel.h"
#include "store/clock.h"

namespace charts {

namespace {

// Shaded bars, lit from the left: the three-dimensional look.
QBrush ShadedBrush(const QColor &colour) {
  // In object bounding mode the coordinates run from 0 to 1 across the shape being filled, so each
  // bar gets the full run from light to dark whatever its width.
  QLinearGradient gradient(0, 0, 1, 0);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0.0, colour.lighter(160));
  gradient.setColorAt(0.45, colour);
  gradient.setColorAt(1.0, colour.darker(170));
  return QBrush(gradient);
}

}  // namespace

BarChartPanel::BarChartPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  FreshChart(m_form.barChart.barChart, Qt::AlignBottom);
  // The calendar opens on the shop clock's day.
  m_form.barChart.calendar->setSelectedDate(store::Now().date());
  connect(m_form.barChart.drawButton, &QPushButton::clicked, this, &BarChartPanel::Draw);
  connect(m_form.barChart.savePictureButton, &QPushButton::clicked, this,
          &BarChartPanel::SavePicture);
}

BarChartRequest BarChartPanel::ReadRequest() const {
  const ui::BarChartPage &p = m_form.barChart;
  BarChartRequest request;
  // Month is the fallback: it is taken when neither the year nor the day button is checked, so the
  // month button itself is not read.
  request.span = p.yearRadio->isChecked()  ? TimeSpan::Year
                 : p.dayRadio->isChecked() ? TimeSpan::Day
                                           : TimeSpan::Month;
  request.sales = p.salesSeriesBox->isChecked();
  request.profit = p.profitSeriesBox->isChecked();
  request.count = p.countSeriesBox->isChecked();
  request.date = p.calendar->selectedDate();
  return request;
}

void BarChartPanel::Draw() {
  const BarChartRequest request = ReadRequest();
  // The right to read documents is asked for whatever is ticked; the profit right is asked for
  // only when the profit series is. Both come before any figure is read.
  if (operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar)) {
    return;
  }
  // The profit series is owner's knowledge; the last drawing stays.
  if (request.profit &&
      operators::RefusedWithout(m_session, operators::Right::SeeProfit, m_form.statusBar)) {
    return;
  }
  BarChartDrawing drawing;
  try {
    drawing = ComputeBarChart(m_shop.db, request, m_valueMaximum);
  } catch (const store::DbError &error) {
    // The last drawing stays; the reason shows instead of a half-made chart.
    m_form.statusBar->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  // Reached only after a successful computation, so a failed one leaves the maximum that belongs
  // to the chart still on screen.
  m_valueMaximum = drawing.valueMaximum;
  ShowDrawing(drawing);
}

void BarChartPanel::ShowDrawing(const BarChartDrawing &drawing) {
  const ui::BarChartPage &p = m_form.barChart;
  QChart *chart = FreshChart(p.barChart, Qt::AlignBottom);
  chart->setTitle(drawing.title);

  const bool shaded = p.threeDimensionalBox->isChecked();
  // Money and counts drawn together stand on two axes, so they are two bar series, which
  // the chart sets side by side, each in its half of a month's width.
  auto *moneyBars = new QBarSeries;
  // Stays null unless counts have their own axis; the code below tests for null or for ownAxis
  // before using it.
  auto *countBars = drawing.countsOnOwnAxis ? new QBarSeries : nullptr;
  // Starting at 0 keeps the axis bottom at zero when there is no loss. A worst value of -51 puts
  // the bottom at floor(-61.2), which is -62. Counts on their own axis do not take part.
  double lowest = 0;
  for (const BarSeriesDrawing &bars : drawing.series) {
    const bool ownAxis = drawing.countsOnOwnAxis && bars.kind == BarSeriesKind::Count;
    auto *set = new QBarSet(bars.name);
    const QColor colour = ToColor(bars.colour);
    set->setBrush(shaded ? ShadedBrush(colour) : QBrush(colour));
    set->setPen(shaded ? QPen(colour.darker(200), 1) : QPen(colour.darker(130), 1));
    for (const double value : bars.values) {
      set->append(value);
      if (!ownAxis) lowest = std::min(lowest, value);
    }
    (ownAxis ? countBars : moneyBars)->append(set);
  }
  // The money sets share this width: with sales and profit both ticked each takes 0.4, and the
  // count bar gets 0.8 / 2 = 0.4 to match.
  moneyBars->setBarWidth(0.8);
  // The count bar as wide as each money bar beside it.
  if (countBars != nullptr) countBars->setBarWidth(0.8 / std::max<qsizetype>(1, moneyBars->count()));
  // Adding a series hands it to the chart, as appending handed each set to its series, so nothing
  // here is deleted by hand.
  for (QBarSeries *series : {moneyBars, countBars}) {
    if (series == nullptr) continue;
    series->setLabelsVisible(false);  // the values are written by BarLabelsView
    chart->addSeries(series);
  }

  auto *items = new QBarCategoryAxis;
  items->append(drawing.itemLabels);
  items->setTitleText(drawing.itemUnit);
  // The item axis must be in the chart before addAxis attaches a series to it. Both bar series
  // share this one axis, which keeps their bars over the same labels.
  chart->addAxis(items, Qt::AlignBottom);

  auto *labels = new BarLabelsView(chart);
  // Puts a series on the shared item axis and on a new value axis, and returns the index under
  // which the labels view knows that value axis. The value axis is added to the chart before the
  // series is attached to it, as Qt requires.
  auto addAxis = [&](QBarSeries *series, Qt::Alignment side, AxisRange range, bool whole,
                     const QString &title) {
    series->attachAxis(items);
    auto *values = new QCategoryAxis;
    values->setTitleText(title);
    chart->addAxis(values, side);
    series->attachAxis(values);
    return labels->AddAxis(values, range, whole);
  };
  // A loss (negative profit) reaches below the zero line rather than off the chart.
  const int moneyAxis =
      addAxis(moneyBars, Qt::AlignLeft,
              {lowest < 0 ? std::floor(lowest * 1.2) : 0.0, double(drawing.valueMaximum)},
              !drawing.series.isEmpty() && drawing.series.first().kind == BarSeriesKind::Count,
              drawing.valueUnit);
  // Without a second axis this repeats the money index; the loop below then does not pick it,
  // since ownAxis is false for each series.
  const int countAxis =
      countBars == nullptr
          ? moneyAxis
          : addAxis(countBars, Qt::AlignRight, {0.0, double(drawing.countMaximum)}, true,
                    QStringLiteral("笔"));
  // Counts the sets within moneyBars, not within drawing.series. It must follow the order in which
  // the first loop appended them: sales, profit and count together give sets 0 and 1 of the money
  // bars and set 0 of the count bars.
  int moneySet = 0;
  for (const BarSeriesDrawing &bars : drawing.series) {
    const bool ownAxis = drawing.countsOnOwnAxis && bars.kind == BarSeriesKind::Count;
    const int set = ownAxis ? 0 : moneySet++;
    for (int n = 0; n < bars.values.size(); ++n) {
      // Reading the text with value(n) gives an empty label if there are fewer texts than values,
      // where an index would run past the end.
      labels->AddLabel(ownAxis ? countAxis : moneyAxis, ownAxis ? countBars : moneyBars, n, set,
                       bars.values[n], bars.valueTexts.value(n));
    }
  }
  // Visibility is set first because LayOut makes head room above the bars only while the labels
  // are shown.
  labels->SetLabelsVisible(p.showValuesBox->isChecked());
  labels->LayOut();

  // With no series ticked the chart keeps its title and axes but has nothing to explain in a
  // legend.
  chart->legend()->setVisible(!drawing.series.isEmpty());
}

void BarChartPanel::SavePicture() {
  if (operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar)) {
    return;
  }
  const QString status = SaveChartPicture(m_form.barChart.barChart);
  // An empty status leaves the text already on the status bar in place.
  if (!status.isEmpty()) m_form.statusBar->setText(status);
}

}  // namespace charts
