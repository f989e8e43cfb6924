#include "charts/bar_labels_view.h"

#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <algorithm>
#include <cmath>

namespace charts {

namespace {
constexpr double LabelGap = 4;        // pixels between a bar's end and its value
constexpr double SmallestFont = 7;    // pixels; a smaller value is no longer read
constexpr double LabelZ = 100;        // above the bars and the grid

double SlotMiddle(int category, int slot, int slotCount, double barWidth) {
  return category - barWidth / 2 + (slot + 0.5) * barWidth / slotCount;
}
}  // namespace

BarLabelsView::BarLabelsView(QChart *chart) : QObject(chart), m_chart(chart) {
  connect(chart, &QChart::plotAreaChanged, this, &BarLabelsView::LayOut);
}

int BarLabelsView::AddAxis(QCategoryAxis *axis, AxisRange ruleRange, bool whole) {
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  m_axes.append({axis, ruleRange, whole});
  ShowRange(m_axes.last(), ruleRange);
  return int(m_axes.size() - 1);
}

void BarLabelsView::AddLabel(int axis, QAbstractBarSeries *series, int category, int slot,
                             int slotCount, double value, const QString &text) {
  auto *item = new QGraphicsSimpleTextItem(text, m_chart);
  item->setData(0, BarValueLabelTag);
  item->setBrush(Qt::black);
  item->setZValue(LabelZ);
  item->setVisible(m_visible);
  if (m_labels.isEmpty()) m_baseFont = item->font();
  m_labels.append({axis, series, SlotMiddle(category, slot, slotCount, series->barWidth()), value, item});
  m_categories = std::max(m_categories, category + 1);
  m_slots = slotCount;
}

void BarLabelsView::SetLabelsVisible(bool visible) {
  m_visible = visible;
  for (const Label &label : m_labels) label.item->setVisible(visible);
}

void BarLabelsView::ShowRange(Axis &axis, AxisRange range) {
  if (axis.axis.isNull()) return;
  if (range.bottom == axis.shown.bottom && range.top == axis.shown.top) return;
  axis.shown = range;
  QCategoryAxis *a = axis.axis;
  for (const QString &label : a->categoriesLabels()) a->remove(label);
  a->setRange(range.bottom, range.top);
  // A label sits at the end of its interval: the first interval ends at the bottom tick, so
  // the bottom gets its label too.
  const AxisScale scale = NiceScale(range.bottom, range.top, axis.whole);
  const QList<double> ticks = AxisTicks(scale);
  a->setStartValue((ticks.isEmpty() ? range.bottom : ticks.first()) -
                   (range.top - range.bottom) * 1e-6);
  for (const double tick : ticks) a->append(AxisTickText(tick, axis.whole), tick);
}

void BarLabelsView::LayOut() {
  const QRectF plot = m_chart->plotArea();
  if (m_layingOut || m_labels.isEmpty() || plot.height() < 1 || plot.width() < 1) return;
  m_layingOut = true;

  // Values stand upright once they are wider than a bar's share of the width, and shrink
  // when even upright they would overlap their neighbours.
  QFont font = m_baseFont;
  const double perBar = plot.width() / std::max(1, m_categories) / std::max(1, m_slots);
  double widest = 0;
  for (const Label &label : m_labels) {
    widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(label.item->text()));
  }
  const bool upright = widest + LabelGap > perBar;
  const double barSpacing = perBar * m_labels.first().series->barWidth();
  if (upright && QFontMetricsF(font).height() > barSpacing) {
    font.setPixelSize(int(std::max(SmallestFont, std::floor(barSpacing * 0.8))));
  }
  const QFontMetricsF metrics(font);

  if (m_visible) {
    for (int a = 0; a < m_axes.size(); ++a) {
      QList<LabelledBar> bars;
      for (const Label &label : m_labels) {
        if (label.axis != a) continue;
        bars.append({label.value, upright ? metrics.horizontalAdvance(label.item->text())
                                          : metrics.height()});
      }
      AxisRange range = RangeWithHeadRoom(m_axes[a].ruleRange, bars, plot.height(), LabelGap);
      // A raised top goes on to the next tick, so the axis ends on a labelled value.
      if (range.top > m_axes[a].ruleRange.top) {
        const AxisScale scale = NiceScale(range.bottom, range.top, m_axes[a].whole);
        range.top = std::ceil(range.top / scale.step - 1e-9) * scale.step;
      }
      ShowRange(m_axes[a], range);
    }
  }

  for (const Label &label : m_labels) {
    QGraphicsSimpleTextItem *item = label.item;
    item->setFont(font);
    item->setRotation(upright ? -90 : 0);
    const double width = metrics.horizontalAdvance(item->text());
    const double height = metrics.height();
    const QPointF end = m_chart->mapToPosition(QPointF(label.x, label.value), label.series);
    const bool down = label.value < 0;
    if (upright) {
      item->setPos(end.x() - height / 2, down ? end.y() + LabelGap + width : end.y() - LabelGap);
    } else {
      item->setPos(end.x() - width / 2, down ? end.y() + LabelGap : end.y() - LabelGap - height);
    }
  }
  m_layingOut = false;
}

}  // namespace charts
