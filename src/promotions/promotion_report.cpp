#include "promotions/promotion_report.h"

#include <QSet>

#include "promotions/promotion_records.h"
#include "store/value_text.h"

namespace promotions {

PromotionReport MakePromotionReport(store::Database &db, const QDate &date,
                                    const QDateTime &moment) {
  PromotionReport report;
  report.titles = {QStringLiteral("活动名称"), QStringLiteral("类型"),   QStringLiteral("内容"),
                   QStringLiteral("活动日期"), QStringLiteral("状态"),   QStringLiteral("销售单数"),
                   QStringLiteral("数量"),     QStringLiteral("销售额"), QStringLiteral("优惠额")};
  const QDate first(date.year(), date.month(), 1);
  const QDate last = first.addMonths(1).addDays(-1);
  store::MoneySum amountTotal;
  store::MoneySum savingTotal;
  for (const Promotion &p : ReadPromotions(db)) {
    if (p.end < first || p.start > last) continue;
    QSet<QString> sales;
    qint64 quantity = 0;
    store::MoneySum amount;
    store::MoneySum saving;
    db.Each(QStringLiteral("SELECT \"单号\", \"数量\", \"金额\", \"优惠\" FROM \"活动销售\" "
                           "WHERE \"活动名称\" = ?1 ORDER BY rowid"),
            {p.name}, [&](const store::Row &r) {
              sales.insert(r[0]);
              quantity += store::ReadInteger(r[1]);
              amount.Add(store::ReadDouble(r[2]));
              saving.Add(store::ReadDouble(r[3]));
              return true;
            });
    report.rows.append({p.name, p.kind, p.TermsText(), p.PeriodText(), p.StateAt(moment),
                        store::IntegerText(sales.size()), store::IntegerText(quantity),
                        store::MoneyText(amount.Value()), store::MoneyText(saving.Value())});
    amountTotal.Add(amount.Value());
    savingTotal.Add(saving.Value());
  }
  report.amount = amountTotal.Value();
  report.saving = savingTotal.Value();
  return report;
}

}  // namespace promotions
