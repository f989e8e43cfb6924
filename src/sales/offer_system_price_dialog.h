#pragma once

#include <QString>
#include <optional>

#include "sales/stock_record.h"

class QWidget;

namespace sales {

// Prices goods that have none: first the system price offered with Yes/No, then, on No, a
// price of the cashier's own; a negative one is refused and asked for again, above the prompt
// NegativePriceMessage. Returns the price text to save, nothing when cancelled.
std::optional<QString> OfferSystemPrice(QWidget *parent, const StockRecord &record);

inline const QString NegativePriceMessage =
    QStringLiteral("错误：零售价不能为负数，请重新输入。");

}  // namespace sales
