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
// The returned goods' share of what the customer paid for their lines, in thousandths (a
// sale with its savings by line).
qint64 ReturnedMoney(const SaleForReturn &sale, const ReturnedQuantities &quantities);
// Whether the return takes back everything the sale still holds.
bool CompletesSale(const SaleForReturn &sale, const ReturnedQuantities &quantities);

// The money to give back. A sale with its savings by line gives back each returned line's
// own money (its charge less its share of the savings on the whole sale), so a 满减 comes
// off only the lines it covered; a sale stored before that gives back the returned goods'
// share of its total. The return that completes the sale gives back exactly what earlier
// returns left, so the returns of a sale add up to its total to the cent.
qint64 RefundCents(const SaleForReturn &sale, const ReturnedQuantities &quantities);
// The points the returned goods earned, by the same share of the money (rounded down); the
// completing return takes back what is left of the sale's points. They come off the
// member in full, also when they were spent: the points then stand below zero, owed, and
// the next sales' points pay them off.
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

// Empty, or why the split cannot be paid: it puts money back onto a card that is switched
// off. That part waits until the card is switched on again; the other ways can give back
// what they were paid (the text says how much).
QString SwitchedOffCardProblem(const SaleForReturn &sale, const QList<WayRefund> &refunds);
inline const QString CardSwitchedOffRefund = QStringLiteral(
    "会员卡%1已停用：本次应退%2元，其中%3元须退回会员储值，要等会员卡恢复使用后才能退；"
    "用其他方式付款的部分现在最多可退%4元。");

// "扣回积分20", and when the member holds fewer points now, what is then owed.
QString PointsText(const SaleForReturn &sale, qint64 points);

// "现金退10元，会员储值退2.5元" ("按原付款方式退4元" without payment records): the split as
// the cashier reads it.
QString RefundWaysText(const QList<WayRefund> &refunds);

}  // namespace returns
