#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "discounts/counter_discount.h"
#include "sales/weighed_line.h"

// A line of the sale grid as a plain value: what the cashier put on it (the goods, the
// quantity or weighing, a price typed, a discount given, an owner's word on a cell), enough
// to put the line back later and have the grid price it again. Its JSON form is how a parked
// sale keeps its lines in the database.
namespace sales {

// An owner's approval kept on a price or quantity cell: who, when, the value approved and
// the value before it.
struct CellApproval {
  QString owner;
  QDateTime time;
  QString value;
  QString before;
};

struct SaleLineState {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  // The goods' selling price the line is priced from (rate, promotions).
  QString sellingPrice;
  // The unit price as the line stood, before the cashier's discount: the system's price, or
  // the cashier's own when typedPrice.
  QString price;
  bool typedPrice = false;
  // As the grid shows it: pieces, or the weight of a weighed line.
  QString quantity;
  std::optional<WeighedLine> weighing;
  std::optional<discounts::CounterDiscount> discount;
  std::optional<CellApproval> priceApproval;
  std::optional<CellApproval> quantityApproval;
};

QJsonObject LineStateJson(const SaleLineState &line);
// Nothing when the object lacks the goods (barcode, name) or a quantity.
std::optional<SaleLineState> ReadLineState(const QJsonObject &json);

QJsonObject DiscountJson(const discounts::CounterDiscount &discount);
// Nothing when the kind is not one of the discount kinds.
std::optional<discounts::CounterDiscount> ReadDiscountJson(const QJsonObject &json);

// The lines as one compact JSON array text, and back; nothing when the text is no such array
// or one of its lines cannot be read.
QString LineStatesText(const QList<SaleLineState> &lines);
std::optional<QList<SaleLineState>> ReadLineStatesText(const QString &text);

}  // namespace sales
