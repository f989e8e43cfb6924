#pragma once

#include <QList>
#include <QString>

#include "purchasing/purchase_columns.h"
#include "store/database.h"

// The rules of AddPurchaseLine: a goods line typed into the purchase form becomes a line of
// the purchase list, or is merged into the line of the same goods.
namespace purchasing {

// The six texts of a typed line (T1 … T6).
struct PurchaseLineTexts {
  QString barcode;    // T1
  QString name;       // T2
  QString price;      // T3, unit purchase price
  QString retail;     // T4
  QString wholesale;  // T5, optional
  QString quantity;   // T6
  // Weighed goods take a weight to the gram; goods by the piece a whole number, as always.
  bool weighed = false;
};

inline const QString BlankMessage = QStringLiteral("错误：所有条目都不允许存在空格。");
inline const QString PriceMessage = QStringLiteral("错误：售价不能低于或等于进价，请重新设定价格。");
inline const QString QuantityMessage = QStringLiteral("错误：不能录入空或负数量，请重新设定数量。");
inline const QString AmountMessage = QStringLiteral("错误：金额超出可记录的范围，请重新设定价格或数量。");

// T3: the price box as it stands in "单价" mode; in "小计" mode the box holds the price of the
// whole line and the unit price is that divided by the quantity, written in full.
QString UnitPriceText(const QString &priceBox, const QString &quantityBox, bool lineTotalMode);

struct LineCheck {
  enum Outcome { Incomplete, Rejected, Accepted };
  Outcome outcome = Incomplete;
  QString message;  // the status-bar message of a rejected line
};

// Incomplete: a required text is missing (nothing is said). Rejected: the first failing check
// with its message. Accepted: the line may be listed.
LineCheck CheckPurchaseLine(const PurchaseLineTexts &t);

// 小计 of a line: price × quantity rounded to two places.
QString LineTotalText(const QString &price, const QString &quantity);

// The first line of the list with this barcode and name, -1 when none.
int FindPurchaseLine(const QList<PurchaseLine> &lines, const QString &barcode, const QString &name);

// A new list line: the typed texts, the quantity as typed, the other columns empty.
PurchaseLine NewPurchaseLine(const PurchaseLineTexts &t);

// Merging into an existing line: the new prices replace the old, the quantities are added as
// whole numbers; the line's other columns (a gift mark too) stay.
void MergePurchaseLine(PurchaseLine &line, const PurchaseLineTexts &t);

// Columns 1 to 6 of a new line from the first catalogue record with its barcode and name;
// empty catalogue fields leave the line's texts.
void FillFromCatalogue(store::Database &db, PurchaseLine &line);

}  // namespace purchasing
