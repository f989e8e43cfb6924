#include "charts/pie_chart_panel.h"

#include <QFontMetricsF>
#include <QtCharts/QLegend>
#include <algorithm>
#include <QtCharts/QPieLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

#include "charts/chart_picture_dialog.h"
#include "charts/chart_view_widget.h"
#include "charts/summary_pie_groups.h"
#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "store/clock.h"
#include "store/value_text.h"

namespace charts {

namespace {
// The gathered small groups in a neutral grey, apart from the colours of the groups.
const QColor OtherSliceColour(160, 160, 160);
}  // namespace

PieChartPanel::PieChartPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  FreshChart(m_form.pieChart.pieChart, Qt::AlignRight);
  // The calendar opens on the shop clock's day.
  m_form.pieChart.calendar->setSelectedDate(store::Now().date());
  connect(m_form.pieChart.drawButton, &QPushButton::clicked, this, &PieChartPanel::Draw);
  connect(m_form.pieChart.savePictureButton, &QPushButton::clicked, this,
          &PieChartPanel::SavePicture);
}

PieChartType PieChartPanel::ChosenType() const {
  const ui::PieChartPage &p = m_form.pieChart;
  if (p.categorySalesRadio->isChecked()) return PieChartType::CategorySales;
  if (p.categoryPurchasesRadio->isChecked()) return PieChartType::CategoryPurchases;
  return PieChartType::SupplierPurchases;
}

TimeSpan PieChartPanel::ChosenSpan() const {
  const ui::PieChartPage &p = m_form.pieChart;
  if (p.yearRadio->isChecked()) return TimeSpan::Year;
  if (p.dayRadio->isChecked()) return TimeSpan::Day;
  return TimeSpan::Month;
}

void PieChartPanel::Draw() {
  const PieChartType type = ChosenType();
  // The purchase pies are what the goods cost the shop, owner's knowledge as 进价 is; the
  // last drawing stays.
  const operators::Right right = type == PieChartType::CategorySales
                                     ? operators::Right::ReadDocuments
                                     : operators::Right::SeeProfit;
  if (operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar) ||
      operators::RefusedWithout(m_session, right, m_form.statusBar)) {
    return;
  }
  const TimeSpan span = ChosenSpan();
  const QDate date = m_form.pieChart.calendar->selectedDate();
  QList<PieGroup> groups;
  try {
    groups = CollectSummaryPieGroups(m_shop.db, type, span, date);
  } catch (const store::DbError &error) {
    // The last drawing stays; the reason shows instead of a half-made pie.
    m_form.statusBar->setText(QStringLiteral("错误：") + error.message());
    return;
  }
  ShowSlices(PieChartTitle(type, span, date), groups);
  // An empty period leaves the status bar as it was.
  if (groups.isEmpty()) return;
  // Counted and totalled over the groups, not the slices they were gathered into.
  QList<double> amounts;
  for (const PieGroup &group : groups) amounts.append(group.amount);
  m_form.statusBar->setText(PieStatusText(type, amounts));
}

void PieChartPanel::ShowSlices(const QString &title, const QList<PieGroup> &groups) {
  QChart *chart = FreshChart(m_form.pieChart.pieChart, Qt::AlignRight);
  chart->setTitle(title);
  auto *series = new QPieSeries;
  series->setPieSize(0.62);
  const QList<PieSlice> slices = PieSlices(groups);
  int number = 0;
  for (const PieSlice &drawn : slices) {
    auto *slice = series->append(drawn.name, drawn.amount);
    const QColor colour = drawn.gathered ? OtherSliceColour : ToColor(PieSliceColour(++number));
    slice->setColor(colour);
    slice->setBorderColor(Qt::white);
    slice->setLabelVisible(drawn.labelled);
    slice->setLabelColor(Qt::black);
  }
  chart->addSeries(series);
  chart->legend()->setVisible(!groups.isEmpty());
  // The legend tells each slice's amount and share; the slice keeps the group's name.
  const auto markers = chart->legend()->markers(series);
  const QFontMetricsF metrics(chart->legend()->font());
  qreal widest = 0;
  for (int i = 0; i < markers.size() && i < slices.size(); ++i) {
    auto *pieMarker = qobject_cast<QPieLegendMarker *>(markers[i]);
    if (pieMarker == nullptr) continue;
    pieMarker->setLabel(PieLegendText(slices[i], pieMarker->slice()->percentage()));
    widest = std::max(widest, metrics.horizontalAdvance(pieMarker->label()));
  }
  // Room for the longest line (the gathered slice's tells its count too), beside the
  // marker square, so its share is not cut off.
  chart->legend()->setMinimumWidth(widest + 2 * metrics.height() + 16);
}

void PieChartPanel::SavePicture() {
  if (operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar)) {
    return;
  }
  const QString status = SaveChartPicture(m_form.pieChart.pieChart);
  if (!status.isEmpty()) m_form.statusBar->setText(status);
}

}  // namespace charts
