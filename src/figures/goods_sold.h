#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <utility>

#include "store/database.h"

// How much of each goods left the shop through the till in a stretch of days: the sale lines'
// quantities less what returns made in those days took back, in thousandths of the goods'
// unit (to the gram for weighed goods, whole pieces otherwise). Dated by the documents'
// numbers, like every figure. Pieces sold off an opened case (a line's 自拆分) are the
// case's business and not counted here.
namespace figures {

using SoldGoods = std::pair<QString, QString>;  // barcode, name

// Throws DbError.
QHash<SoldGoods, qint64> SoldQuantities(store::Database &db, const QDate &first, const QDate &last);

}  // namespace figures
