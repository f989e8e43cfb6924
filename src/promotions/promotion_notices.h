#pragma once

#include <QString>

// What the counter tells the cashier when the promotions in force change under an open sale.
namespace promotions {

// At checkout: nothing was stored; the grid shows the prices now in force.
inline const QString PricesChangedAtCheckout = QStringLiteral(
    "提示：促销活动已有变化，单价已按当前生效的活动重新计算，请核对总金额后再次结算。");
// While the sale is open (the minute turned, or a promotion was saved or stopped).
inline const QString PricesChangedOnGrid =
    QStringLiteral("提示：促销活动已有变化，销售表中的单价已按当前生效的活动重新计算。");

}  // namespace promotions
