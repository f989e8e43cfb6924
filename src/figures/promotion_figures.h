#pragma once

#include <QHash>
#include <QString>

#include "figures/figure_period.h"
#include "store/database.h"

// What each promotion gave in a period, net of the period's returns, from the records the
// checkout leaves (活动销售, and each line's 销售优惠). Over the promotions the savings add
// up to the period's SalesFigures promotion and 满减 savings.
namespace figures {

struct PromotionFigures {
  int saleCount = 0;
  qint64 quantity = 0;  // pieces
  qint64 amount = 0;    // what the customers paid for them (thousandths)
  qint64 saving = 0;
};

// By the promotion's name as it stands now (renames followed). Throws DbError.
QHash<QString, PromotionFigures> ReadPromotionFigures(store::Database &db,
                                                      const FigurePeriod &period);

}  // namespace figures
