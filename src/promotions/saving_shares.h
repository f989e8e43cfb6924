#pragma once

#include <QList>

// A saving on the whole sale (满减, later a sale discount or round-off) shared over the lines
// it covered, so a return gives back each line's own money and a report can show the saving
// where it belongs. Amounts in thousandths; shares are whole cents.
namespace promotions {

// The shares of saving over lines charged charges (in thousandths), only at the positions of
// covered: in proportion to each covered line's charge, in whole cents, the last covered line
// taking what rounding leaves, so the shares add up exactly to saving. Other lines get 0.
QList<qint64> ShareOverLines(qint64 saving, const QList<qint64> &charges, const QList<int> &covered);

}  // namespace promotions
