#pragma once

#include <QString>

#include "sales/weighed_line.h"
#include "scale/scale_label.h"
#include "store/database.h"

// A scanned code read as the shop's scale label: the weighed goods of its PLU, with the
// label's weight and amount, ready for the sale grid.
namespace sales {

struct LabelLookup {
  // False: no label of the shop's; the code is looked up as an ordinary barcode.
  bool isLabel = false;
  // A label that cannot be sold ("错误：…"); nothing is to be added.
  QString error;
  QString saleLineText;  // the goods, as the sale grid receives them
  WeighedLine weighedLine;
};

LabelLookup LookUpScaleLabel(store::Database &db, const QString &code,
                             const scale::LabelSettings &settings);

// Whether code could be a scale label at all (digits of a label's length): only then are the
// shop's label settings read at the scan.
bool MayBeScaleLabel(const QString &code);

}  // namespace sales
