#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include "store/database.h"

// The sales report net of returns: what was taken back in the report's day or month comes
// off the quantity of its goods' row.
namespace reports {

// rows in the sales report's layout (goods, 单价, 数量), rowOfBarcode their index by barcode.
// Goods only returned in the period get a row of their own with a negative quantity.
// charges, the rows' lines at what they were charged (thousandths), lose the returned lines
// at what their sale charged for them.
void SubtractReturns(store::Database &db, bool daily, const QDate &date, store::Rows &rows,
                     QHash<QString, int> &rowOfBarcode, QList<qint64> &charges);

}  // namespace reports
