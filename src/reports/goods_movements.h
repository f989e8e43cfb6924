#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// What moved one goods' stock other than sales: its purchases, returns to the supplier,
// write-offs and posted count differences, over every year that has these documents, as the
// seven columns of purchaseHistoryList: 自动单号, 供货商, 数量, 进价, 货源类型, 单据类型, 日期.
namespace reports {

inline constexpr int MovementPriceColumn = 3;  // cost: blanked for a cashier

// The kinds in 单据类型.
inline const QString PurchaseMovement = QStringLiteral("进货");
inline const QString SupplierReturnMovement = QStringLiteral("退货给供应商");
inline const QString WriteOffMovement = QStringLiteral("报损");
inline const QString CountMovement = QStringLiteral("盘点");

// Newest document first (by its 录入时间; a count by when it was posted), the lines of one
// document in their stored order. 数量 is signed as the stock moved: a purchase adds, a return
// to the supplier and a write-off take away, a count adds its difference. Purchases keep their
// columns as PurchaseHistory gives them; a supplier return shows its supplier and 退货价, a
// write-off and a count their 进价, and 货源类型 only a purchase has. Throws store::DbError.
QList<QStringList> GoodsMovements(store::Database &db, const QString &barcode);

}  // namespace reports
