#pragma once

#include <QString>
#include <optional>

#include "sales/stock_record.h"

class QWidget;

namespace sales {

// Prices goods that have none: first the system price offered with Yes/No, then, on No, a
// price of the cashier's own. Returns the price text to save, nothing when cancelled.
std::optional<QString> OfferSystemPrice(QWidget *parent, const StockRecord &record);

}  // namespace sales
