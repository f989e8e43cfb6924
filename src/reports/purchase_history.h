#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The purchases of one article in a year, as the first five columns of purchaseHistoryList
// (GoodsMovements adds the rest):
// 自动单号, 供货商, 数量, 进价, 货源类型.
namespace reports {

inline constexpr int PurchaseHistoryPriceColumn = 3;

// One line per purchase-detail record of year's 进货详单 whose 条码 equals barcode, in
// table order. The supplier comes from the purchase table of the year the number was made
// in (its first four characters), empty when that purchase is not found; 货源类型 is "赠品"
// when the detail's 赠品 is exactly "1", else "正常进货".
QList<QStringList> PurchaseHistory(store::Database &db, const QString &barcode, int year);

}  // namespace reports
