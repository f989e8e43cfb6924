/*
 * Builds the monthly table by matching the promotions of 活动表 with the month's sales figures
 * through the promotion name. Rows follow table order, and the totals are added up beside them in
 * whole thousandths.
 */
#include "promotions/promotion_report.h"

#include "figures/promotion_figures.h"
#include "promotions/promotion_records.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace promotions {

PromotionReport MakePromotionReport(store::Database &db, const QDate &date,
                                    const QDateTime &moment) {
  PromotionReport report;
  report.titles = {QStringLiteral("活动名称"), QStringLiteral("类型"),   QStringLiteral("内容"),
                   QStringLiteral("活动日期"), QStringLiteral("状态"),   QStringLiteral("销售单数"),
                   QStringLiteral("数量"),     QStringLiteral("销售额"), QStringLiteral("优惠额")};
  const QDate first(date.year(), date.month(), 1);
  // The day before the next month's first, so month lengths and leap years need no cases: 10
  // February 2024 gives 1 and 29 February.
  const QDate last = first.addMonths(1).addDays(-1);
  const QHash<QString, figures::PromotionFigures> month =
      figures::ReadPromotionFigures(db, figures::MonthPeriod(date));
  qint64 amountTotal = 0;
  qint64 savingTotal = 0;
  // The month's promotions, and any other whose sales were taken back this month.
  for (const Promotion &p : ReadPromotions(db)) {
    if ((p.end < first || p.start > last) && !month.contains(p.name)) continue;
    // A promotion without sales in the month gets default figures here and still has its row.
    const figures::PromotionFigures f = month.value(p.name);
    report.rows.append({p.name, p.kind, p.TermsText(), p.PeriodText(), p.StateAt(moment),
                        store::IntegerText(f.saleCount), store::IntegerText(f.quantity),
                        store::ThousandthsText(f.amount), store::ThousandthsText(f.saving)});
    amountTotal += f.amount;
    savingTotal += f.saving;
  }
  // Converted once, after the integer sums, so no rounding error builds up from row to row: 12345
  // becomes 12.345.
  report.amount = double(amountTotal) / 1000.0;
  report.saving = double(savingTotal) / 1000.0;
  return report;
}

}  // namespace promotions
