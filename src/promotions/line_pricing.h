#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "promotions/promotion.h"

// The best price of a sale line and of the sale for the customer, among the member's class
// rate and the promotions in force. Only arithmetic on texts; nothing is read or stored.
namespace promotions {

struct PricedLine {
  QString price;     // the unit price the grid shows
  QString subtotal;  // what the line costs (for 赠送: the free pieces not counted)
  bool memberPrice = false;  // the member's rate is in the price
  QString promotion;  // the name of the promotion applied; empty for none
  QString kind;       // its kind
  double saving = 0;  // against the line without any promotion (member price or selling price)
  // "特价 省 1.50" under the goods name; empty without a promotion.
  QString Note() const;
};

// The line of sellingPrice × quantity at the member's rate (100 without a member), or at the
// promotion of offers (打折, 特价, 赠送 covering this line, in force) that costs least; a
// promotion applies on top of the member price only when it says so, and only when it
// costs less than the line without it.
PricedLine BestLinePrice(const QString &sellingPrice, const QString &quantity, int ratePercent,
                         const QList<const Promotion *> &offers);

// One line as 满减 sees it.
struct SpendLine {
  QString barcode;
  QString category;
  QString subtotal;
  QString quantity;
  bool memberPrice = false;
};

struct SpendSaving {
  QString name;
  double threshold = 0;
  double saving = 0;
  double spent = 0;    // the covered lines' subtotals
  qint64 quantity = 0;  // the covered lines' pieces
  QList<int> covered;   // the positions of the covered lines among those it was given
  // "满100减10，已优惠 10.00"
  QString Text() const;
};

// Whether promotion covers goods with this barcode and category.
bool Covers(const Promotion &promotion, const QString &barcode, const QString &category);

// The 满减 of offers that saves most on lines (one per sale; ties go to the first set up).
// Member-priced lines count only toward a 满减 that goes with member prices. Nothing when no
// threshold is reached.
std::optional<SpendSaving> BestSpendSaving(const QList<SpendLine> &lines,
                                           const QList<const Promotion *> &offers);

}  // namespace promotions
