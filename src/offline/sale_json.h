#pragma once

#include <QString>
#include <optional>

#include "sales/checkout.h"

// A checked-out sale as one JSON text and back, with every field the checkout stores from:
// the offline queue keeps a sale this way until the server takes it, so the sale uploaded
// later writes the very records the checkout would have written at the till.
namespace offline {

QString SaleJsonText(const sales::Sale &sale);
// Nothing when the text is no such sale: not JSON, another form, or a part that cannot be
// read (a line without its goods, a discount of no known kind, an amount that is no number).
std::optional<sales::Sale> ReadSaleJsonText(const QString &text);

}  // namespace offline
