#pragma once

#include "sales/checkout.h"

// One record per sale line in <year>销售优惠: what the line was charged against its selling
// price and its share of the whole sale's savings. Returns, receipts and the figures read it.
namespace sales {

// Inside the sale's transaction, after its lines; 行号 follows the order the lines are
// stored in.
void WriteSaleSavings(store::Database &db, const Sale &sale);

}  // namespace sales
