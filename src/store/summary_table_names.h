#pragma once

#include <QString>
#include <QStringList>

// The names of the summary tables the charts and the monthly report read (src/summaries):
// the program's own tables, made on demand, which a copy of the shop must know as such.
namespace store {

inline const QString HourTotalsSuffix = QStringLiteral("销售时段汇总");
inline const QString MonthTotalsSuffix = QStringLiteral("销售月汇总");
inline const QString GoodsMonthsSuffix = QStringLiteral("商品月销售");
inline const QString ReportRowsSuffix = QStringLiteral("月报汇总");
inline const QString ReportChargesSuffix = QStringLiteral("月报金额");
inline const QString ShareGroupsSuffix = QStringLiteral("占比汇总");
inline const QString GoodsCostsTable = QStringLiteral("汇总商品进价");
inline const QString SummaryStateTable = QStringLiteral("汇总状态");

// Whether table is one of them (a year table of any year, or one of the two plain ones).
inline bool IsSummaryTableName(const QString &table) {
  if (table == GoodsCostsTable || table == SummaryStateTable) return true;
  if (table.size() <= 4 || table.left(4).toInt() == 0) return false;
  const QString suffix = table.mid(4);
  return suffix == HourTotalsSuffix || suffix == MonthTotalsSuffix || suffix == GoodsMonthsSuffix ||
         suffix == ReportRowsSuffix || suffix == ReportChargesSuffix ||
         suffix == ShareGroupsSuffix;
}

}  // namespace store
