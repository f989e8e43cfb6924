#pragma once

#include <QString>
#include <QStringList>

// The arithmetic of the sale grid, on the texts of its cells. Prices and quantities a
// cashier types are read leniently: anything that is not a number counts 0.
namespace sales {

// Price × whole quantity, exact and rounded to the cent, written as money is stored.
QString LineSubtotal(const QString &priceText, const QString &quantityText);
// The same for a line of either kind: weighed goods by their weight to the gram.
QString LineSubtotal(const QString &priceText, const QString &quantityText, bool weighed);
// The quantity of a line raised by one more scan of the same goods.
QString RaisedQuantity(const QString &quantityText);
// Sum of the subtotals, exact to the cent and written in full (123456.78, 1234567).
QString SaleTotalAmountText(const QStringList &subtotalTexts);
// Sum of the whole quantities.
QString SaleTotalQuantityText(const QStringList &quantityTexts);

// What the totals read on an empty sale.
inline const QString EmptySaleAmountText = QStringLiteral("0.00");
inline const QString EmptySaleQuantityText = QStringLiteral("0");

}  // namespace sales
