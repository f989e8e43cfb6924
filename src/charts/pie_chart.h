#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "charts/chart_colour.h"
#include "charts/chart_period.h"
#include "store/database.h"

// The share pie chart: how an amount of a period divides over suppliers or categories.
// Computed here without widgets; the panel hands it to the chart view.
namespace charts {

enum class PieChartType {
  SupplierPurchases = 1,  // 供货商供货金额占比: purchase headers by 供货商
  CategorySales = 2,      // 品类销售占比: sale lines by 商品类别
  CategoryPurchases = 3,  // 品类进货占比: purchase lines by 商品类别
};

struct PieGroup {
  QString name;
  double amount = 0;  // summed exactly to the cent
};

// The groups of the period in the order of their first record (an empty name is a group
// of its own).
QList<PieGroup> CollectPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                 const QDate &date);

QString PieChartTitle(PieChartType type, TimeSpan span, const QDate &date);

// Colour of slice number (from 1): the first is red, the colours repeat after sixteen.
Rgb PieSliceColour(int sliceNumber);

// The status bar's summary of a drawn pie: the number of groups and their total, whatever
// slices they were gathered into.
QString PieStatusText(PieChartType type, const QList<double> &groupAmounts);

// A slice as the pie draws it: one group, or the small groups gathered into "其他".
struct PieSlice {
  QString name;
  double amount = 0;
  int groups = 1;         // how many groups the slice holds
  bool gathered = false;  // the "其他" slice
  bool labelled = true;   // large enough to carry its label beside the pie
};

inline constexpr double PieGatherShare = 0.01;  // groups below 1% of the total are gathered
inline constexpr double PieLabelShare = 0.03;   // a label beside a thinner slice runs into its neighbours
inline const QString PieOtherName = QStringLiteral("其他");

// The slices of the groups, in their order: groups under 1% of the total go into one "其他"
// slice at the end when there are at least two of them (one alone keeps its own name).
// Only slices of at least 3% carry a label. A total of 0 or less has no shares: every
// group is its own labelled slice.
QList<PieSlice> PieSlices(const QList<PieGroup> &groups);

// A slice's line in the legend: "饮料：120元（12.5%）", "其他（共37项）：9.5元（3.1%）".
QString PieLegendText(const PieSlice &slice, double share);

}  // namespace charts
