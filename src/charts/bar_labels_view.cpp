#include "charts/bar_labels_view.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <algorithm>
#include <cmath>

namespace charts {

namespace {
constexpr double LabelGap = 4;        // pixels between a bar's end and its value
constexpr double SmallestFont = 7;    // pixels; a smaller value is no longer read
constexpr double LabelZ = 100;        // above the bars and the grid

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

void BarLabelsView::AddLabel(int axis, QAbstractBarSeries *series, int category, int set,
                             double value, const QString &text) {
  auto *item = new QGraphicsSimpleTextItem(text, m_chart);
  item->setData(0, BarValueLabelTag);
  item->setBrush(Qt::black);
  item->setZValue(LabelZ);
  item->setVisible(m_visible);
  if (m_labels.isEmpty()) m_baseFont = item->font();
  m_labels.append({axis, series, category, set, value, item});
  m_categories = std::max(m_categories, category + 1);
}

// The chart sets several bar series side by side: each takes an equal part of a category's
// width, in the order they were added, and lays its sets out within that part.
double BarLabelsView::BarWidth(const Label &label) const {
  int barSeries = 0;
  for (QAbstractSeries *series : m_chart->series()) barSeries += qobject_cast<QAbstractBarSeries *>(series) != nullptr;
  return label.series->barWidth() / std::max(1, barSeries) / std::max(1, label.series->count());
}

double BarLabelsView::BarMiddle(const Label &label) const {
  int barSeries = 0;
  int index = 0;
  for (QAbstractSeries *series : m_chart->series()) {
    if (qobject_cast<QAbstractBarSeries *>(series) == nullptr) continue;
    if (series == label.series) index = barSeries;
    ++barSeries;
  }
  const double part = 1.0 / std::max(1, barSeries);
  const double partMiddle = barSeries > 1 ? part * index + part / 2 - 0.5 : 0.0;
  const double width = label.series->barWidth() * part;
  return label.category + partMiddle - width / 2 +
         (label.set + 0.5) * width / std::max(1, label.series->count());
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

  // Values stand upright once they are wider than their bar, and shrink when even upright
  // their digits would run into the neighbours'. Digits (and the point and minus sign) have
  // no descent, so their own height, not the font's line, is what must fit.
  QFont font = m_baseFont;
  const double categoryWidth = plot.width() / std::max(1, m_categories);
  double widest = 0;
  double narrowest = categoryWidth;
  for (const Label &label : m_labels) {
    widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(label.item->text()));
    narrowest = std::min(narrowest, categoryWidth * BarWidth(label));
  }
  const bool upright = widest + LabelGap > narrowest;
  auto digitHeight = [](const QFont &f) {
    return QFontMetricsF(f).tightBoundingRect(QStringLiteral("0123456789")).height();
  };
  if (upright && digitHeight(font) + 2 > narrowest) {
    const double scale = (narrowest - 2) / digitHeight(font);
    font.setPixelSize(int(std::max(SmallestFont, std::floor(QFontInfo(font).pixelSize() * scale))));
  }
  const QFontMetricsF metrics(font);
  const double digits = digitHeight(font);

  if (m_visible) {
    for (int a = 0; a < m_axes.size(); ++a) {
      QList<LabelledBar> bars;
      for (const Label &label : m_labels) {
        if (label.axis != a) continue;
        bars.append({label.value, upright ? metrics.horizontalAdvance(label.item->text())
                                          : metrics.height()});
      }
      AxisRange range = RangeWithHeadRoom(m_axes[a].ruleRange, bars, plot.height(), LabelGap);
      // Counts end on a whole number.
      if (m_axes[a].whole) range.top = std::ceil(range.top - 1e-9);
      ShowRange(m_axes[a], range);
    }
  }

  for (const Label &label : m_labels) {
    QGraphicsSimpleTextItem *item = label.item;
    item->setFont(font);
    item->setRotation(upright ? -90 : 0);
    const double width = metrics.horizontalAdvance(item->text());
    const double height = metrics.height();
    const QPointF end = m_chart->mapToPosition(QPointF(BarMiddle(label), label.value), label.series);
    const bool down = label.value < 0;
    if (upright) {
      // Turned a quarter left, the text's baseline runs up the bar's middle line at
      // ascent − digits/2 from the item's left edge.
      const double left = end.x() - (metrics.ascent() - digits / 2);
      item->setPos(left, down ? end.y() + LabelGap + width : end.y() - LabelGap);
    } else {
      item->setPos(end.x() - width / 2, down ? end.y() + LabelGap : end.y() - LabelGap - height);
    }
  }
  m_layingOut = false;
}

}  // namespace charts
