#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>

#include "charts/value_axis.h"

class QGraphicsSimpleTextItem;

// The values written on the bars of the business chart, and the value axes they stand on.
// Qt's own bar labels print six significant digits and are clipped at the top of the plot;
// these are the money texts in full, and each axis reaches far enough that the label over
// its tallest bar stays whole. Everything is laid out again whenever the plot changes size.
namespace charts {

// The tag (item data 0) by which the value labels are found among the chart's items.
inline const QString BarValueLabelTag = QStringLiteral("数值标签");

class BarLabelsView : public QObject {
  Q_OBJECT
 public:
  // Lays out on the chart, which owns this view and the labels.
  explicit BarLabelsView(QChart *chart);

  // A value axis with the range its rule gives (before any head room); whole for counts.
  // Returns its index for AddLabel.
  int AddAxis(QCategoryAxis *axis, AxisRange ruleRange, bool whole);
  // The text over the bar of set (its index in series) in category, both counted from 0,
  // standing on the axis of that index.
  void AddLabel(int axis, QAbstractBarSeries *series, int category, int set, double value,
                const QString &text);
  void SetLabelsVisible(bool visible);
  void LayOut();

 private:
  struct Axis {
    QPointer<QCategoryAxis> axis;
    AxisRange ruleRange;
    bool whole = false;
    AxisRange shown{0, 0};
  };
  struct Label {
    int axis;
    QAbstractBarSeries *series;
    int category;
    int set;
    double value;
    QGraphicsSimpleTextItem *item;
  };
  void ShowRange(Axis &axis, AxisRange range);
  // The middle of the label's bar in category units, and the width of that bar's place.
  double BarMiddle(const Label &label) const;
  double BarWidth(const Label &label) const;

  QChart *m_chart;
  QFont m_baseFont;
  QList<Axis> m_axes;
  QList<Label> m_labels;
  int m_categories = 0;
  bool m_visible = true;
  bool m_layingOut = false;
};

}  // namespace charts
