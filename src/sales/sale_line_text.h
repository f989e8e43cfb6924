#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One goods offered for sale as it travels from the lookup to the sale grid: five fields
// (barcode, name, unit, packing size, selling price), each followed by FieldSeparator.
// A lookup result is zero or more of them, each followed by RecordSeparator.
namespace sales {

struct SaleLine {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString price;
};

QString SaleLineText(const SaleLine &line);
// The five fields of a SaleLineText; nothing when it has fewer than five.
std::optional<SaleLine> ReadSaleLineText(const QString &text);
// The members of a lookup result, one SaleLineText per goods, in stock-table order.
QStringList LookupMembers(const QString &result);

}  // namespace sales
