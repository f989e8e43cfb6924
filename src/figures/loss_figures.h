#pragma once

#include <QList>
#include <QString>

#include "figures/figure_period.h"
#include "store/database.h"

// The one definition of the shop's losses of stock (损耗) for a period, at the purchase price:
// the write-offs (报损) and the stock-takes' differences (盘亏 less 盘盈), dated by their
// documents' numbers. The profit figures are shown net of it, and it is shown beside them.
// Amounts are thousandths of a yuan. The till of a period plays no part: stock belongs to the
// shop, not to a drawer.
namespace figures {

struct LossFigures {
  qint64 writtenOff = 0;
  qint64 countShortage = 0;
  qint64 countSurplus = 0;
  qint64 Total() const { return writtenOff + countShortage - countSurplus; }
};

// One document's loss (a surplus counts below zero), for the charts to place by its moment.
struct LossDocument {
  QString number;
  qint64 loss = 0;
};

// Throws DbError.
LossFigures ReadLossFigures(store::Database &db, const FigurePeriod &period);
QList<LossDocument> ReadLossDocuments(store::Database &db, const FigurePeriod &period);

}  // namespace figures
