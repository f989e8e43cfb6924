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
  double amount = 0;  // six significant digits, as the slice carries it
};

// The groups of the period in the order of their first record (an empty name is a group
// of its own).
QList<PieGroup> CollectPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                 const QDate &date);

QString PieChartTitle(PieChartType type, TimeSpan span, const QDate &date);

// Colour of slice number (from 1): the first is red, the colours repeat after sixteen.
Rgb PieSliceColour(int sliceNumber);

// The status bar's summary of a drawn pie from its slice values.
QString PieStatusText(PieChartType type, const QList<double> &sliceValues);

}  // namespace charts
