#include "charts/bar_chart_panel.h"

#include <QLinearGradient>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/chart_picture_dialog.h"
#include "charts/chart_view_widget.h"
#include "store/clock.h"

namespace charts {

namespace {

// Shaded bars, lit from the left: the three-dimensional look.
QBrush ShadedBrush(const QColor &colour) {
  QLinearGradient gradient(0, 0, 1, 0);
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0.0, colour.lighter(160));
  gradient.setColorAt(0.45, colour);
  gradient.setColorAt(1.0, colour.darker(170));
  return QBrush(gradient);
}

}  // namespace

BarChartPanel::BarChartPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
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
  BarChartDrawing drawing;
  try {
    drawing = ComputeBarChart(m_shop.db, ReadRequest(), m_valueMaximum);
  } catch (const store::DbError &error) {
    // The last drawing stays; the reason shows instead of a half-made chart.
    m_form.statusBar->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  m_valueMaximum = drawing.valueMaximum;
  ShowDrawing(drawing);
}

void BarChartPanel::ShowDrawing(const BarChartDrawing &drawing) {
  const ui::BarChartPage &p = m_form.barChart;
  QChart *chart = FreshChart(p.barChart, Qt::AlignBottom);
  chart->setTitle(drawing.title);

  const bool showValues = p.showValuesBox->isChecked();
  const bool shaded = p.threeDimensionalBox->isChecked();
  auto *series = new QBarSeries;
  double lowest = 0;
  for (const BarSeriesDrawing &bars : drawing.series) {
    auto *set = new QBarSet(bars.name);
    const QColor colour = ToColor(bars.colour);
    set->setBrush(shaded ? ShadedBrush(colour) : QBrush(colour));
    set->setPen(shaded ? QPen(colour.darker(200), 1) : QPen(colour.darker(130), 1));
    set->setLabelColor(Qt::black);
    for (const double value : bars.values) {
      set->append(value);
      lowest = std::min(lowest, value);
    }
    series->append(set);
  }
  series->setLabelsVisible(showValues);
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  series->setLabelsPrecision(6);
  // Many narrow bars: their values stand upright so they do not run into each other.
  const qsizetype barsShown = drawing.itemLabels.size() * std::max<qsizetype>(1, drawing.series.size());
  series->setLabelsAngle(barsShown > 24 ? -90 : 0);
  chart->addSeries(series);

  auto *items = new QBarCategoryAxis;
  items->append(drawing.itemLabels);
  items->setTitleText(drawing.itemUnit);
  chart->addAxis(items, Qt::AlignBottom);
  series->attachAxis(items);

  auto *values = new QValueAxis;
  // A loss (negative profit) reaches below the zero line rather than off the chart.
  values->setRange(lowest < 0 ? std::floor(lowest * 1.2) : 0.0, drawing.valueMaximum);
  values->setLabelFormat(QStringLiteral("%.0f"));
  values->setTickCount(6);
  values->setTitleText(drawing.valueUnit);
  chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(values);

  chart->legend()->setVisible(!drawing.series.isEmpty());
}

void BarChartPanel::SavePicture() {
  const QString status = SaveChartPicture(m_form.barChart.barChart);
  if (!status.isEmpty()) m_form.statusBar->setText(status);
}

}  // namespace charts
