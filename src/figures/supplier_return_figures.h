#pragma once

#include <QList>
#include <QString>

#include "figures/figure_period.h"
#include "store/database.h"

// Goods sent back to suppliers in a period, as the purchase figures net them: the money the
// suppliers owe back (the returns' 总金额) by supplier, and the returned lines at their return
// price by category. Dated by the return's number, like every document. Thousandths.
namespace figures {

struct GroupAmount {
  QString name;
  qint64 amount = 0;
};

// In the order first met. Throws DbError.
QList<GroupAmount> SupplierReturnsBySupplier(store::Database &db, const FigurePeriod &period);
QList<GroupAmount> SupplierReturnsByCategory(store::Database &db, const FigurePeriod &period);

}  // namespace figures
