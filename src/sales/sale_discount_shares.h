#pragma once

#include <QList>

#include "sales/checkout.h"

namespace sales {

// Shares the discount on the whole sale and the round-off (thousandths) over every line, by
// what each line costs after its 满减 share, in whole cents that add up exactly
// (promotions::ShareOverLines): a return then gives back each line's own money.
void ShareWholeSaleDiscounts(QList<SoldLine> &lines, qint64 saleDiscount, qint64 roundOff);

}  // namespace sales
