#pragma once

#include <QList>
#include <QString>

#include "purchasing/purchase_columns.h"

// The three total labels under the purchase list (lineCountLabel, totalQuantityLabel,
// totalAmountLabel).
namespace purchasing {

// Sum of the line totals of the lines that are not gifts, exact to the cent.
double PurchaseMoneyTotal(const QList<PurchaseLine> &lines);
// That sum as the labels and the document header write it, in full.
QString PurchaseMoneyText(const QList<PurchaseLine> &lines);
// Sum of the whole-number parts of the quantities, gifts included, in 64 bits.
qint64 PurchaseQuantityTotal(const QList<PurchaseLine> &lines);

struct TotalsTexts {
  QString lineCount;  // lineCountLabel
  QString quantity;   // totalQuantityLabel
  QString money;      // totalAmountLabel
};

// After a line is added or merged, or a gift marked: "品类： 3", "数量：7", "合计： 25.5 元".
TotalsTexts PurchaseTotals(const QList<PurchaseLine> &lines);
// After a line is deleted: "品类数：3", "数量：7", "总合计：25.5 元".
TotalsTexts DeleteTotals(const QList<PurchaseLine> &lines);

}  // namespace purchasing
