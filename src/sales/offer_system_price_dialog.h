#pragma once

#include <QString>
#include <optional>

#include "sales/stock_record.h"

class QWidget;

namespace sales {

// Prices goods that have none: first the system price offered with Yes/No, then, on No, a
// price of the cashier's own; a negative one is refused and asked for again, above the prompt
// NegativePriceMessage. Returns the price text to save, nothing when cancelled.
// The system price is worked out from 进价, so an operator who may not see cost (seeCost
// false) is not offered it at all, not even without saying where it comes from: 进价 would
// follow from it. That operator types a price of their own, told first that the goods have
// none yet (UnpricedGoodsNotice).
std::optional<QString> OfferSystemPrice(QWidget *parent, const StockRecord &record,
                                        bool seeCost = true);

inline const QString UnpricedGoodsNotice = QStringLiteral("该商品尚未完成定价，请输入零售价。");

inline const QString NegativePriceMessage =
    QStringLiteral("错误：零售价不能为负数，请重新输入。");

}  // namespace sales
