#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "returns/sale_for_return.h"

// How much a return gives back and how: the money and the points of the returned goods, and
// the money split over the ways the sale was paid.
namespace returns {

// Returned quantities in thousandths by line position.
using ReturnedQuantities = QMap<int, qint64>;

// The returned goods' share of the line subtotals, in cents, at the price they were sold.
qint64 ReturnedValueCents(const SaleForReturn &sale, const ReturnedQuantities &quantities);
// Whether the return takes back everything the sale still holds.
bool CompletesSale(const SaleForReturn &sale, const ReturnedQuantities &quantities);

// The money to give back: the returned goods' share of what the customer paid (the total
// after every saving). The return that completes the sale gives back exactly what earlier
// returns left, so the returns of a sale add up to its total to the cent.
qint64 RefundCents(const SaleForReturn &sale, const ReturnedQuantities &quantities);
// The points the returned goods earned, by the same share; the completing return takes back
// what is left of the sale's points.
qint64 PointsToTakeBack(const SaleForReturn &sale, const ReturnedQuantities &quantities);

struct WayRefund {
  QString way;
  qint64 cents = 0;
};

// The refund split over the sale's payment ways: the member's card first, then the other
// ways in the order taken, cash last (the drawer keeps its cash while another way can take
// the refund); no way gets back more than it paid less what earlier returns gave it. A sale
// without payment records gives its stored value back to the card and the rest under
// payments::UnrecordedWay: the cashier pays it back as the customer paid.
QList<WayRefund> SplitRefund(const SaleForReturn &sale, qint64 refundCents);

// "现金退10元，会员储值退2.5元" ("按原付款方式退4元" without payment records): the split as
// the cashier reads it.
QString RefundWaysText(const QList<WayRefund> &refunds);

}  // namespace returns
