#pragma once

#include <QSet>
#include <QString>

#include "store/database.h"

// How much a stored or typed quantity is, in thousandths of the goods' unit. Weighed goods
// count to the gram (three decimals); goods sold by the piece count their whole number, as
// they always have: a piece line typed "2.7" was charged and taken out of stock as 2.
namespace weighed {

qint64 LineQuantityThousandths(const QString &quantity, bool weighed);
// Price per unit × thousandths of a unit, to the cent, in thousandths of a yuan.
qint64 ChargeOfWeight(qint64 priceThousandths, qint64 quantityThousandths);
// Thousandths as a quantity is written: 0.535, 12.3, 3.
QString QuantityText(qint64 thousandths);

// The catalogue barcodes of every weighed goods: a walk over many stored lines asks this set
// rather than the database once a line. Empty when the shop has none (or no table yet).
QSet<QString> WeighedBarcodes(store::Database &db);

}  // namespace weighed
