#pragma once

#include <QList>
#include <QStringList>

#include "operators/session.h"

// 进价 and every figure that gives it away (毛利, 毛利率, stock value at cost, purchase
// amounts) stay off a cashier's screen. Each list says which of its columns are cost; the
// panels ask MayShowCost once and blank those cells with BlankCostCells, so every list hides
// the same things the same way.
namespace operators {

bool MayShowCost(const Session &session);

// Empties the given columns of every row (columns a row does not have are left alone).
void BlankCostCells(QList<QStringList> &rows, const QList<int> &costColumns);

// BlankCostCells unless the session may see cost.
void HideCostFrom(const Session &session, QList<QStringList> &rows,
                  const QList<int> &costColumns);

}  // namespace operators
