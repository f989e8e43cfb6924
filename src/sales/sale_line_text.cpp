/*
 * Packs one goods into a text of separator-ended fields, reads it back, and cuts a lookup result
 * into such texts.
 */
#include "sales/sale_line_text.h"

#include "store/separators.h"
#include "store/value_text.h"

namespace sales {

QString SaleLineText(const SaleLine &line) {
  const QString &sep = store::FieldSeparator;
  return line.barcode + sep + line.name + sep + line.unit + sep + line.packingSize + sep +
         line.price + sep;
}

std::optional<SaleLine> ReadSaleLineText(const QString &text) {
  const QStringList fields = store::SplitText(text, store::FieldSeparator);
  // Only too few fields are refused; whatever follows the fifth, such as an empty piece, is
  // ignored.
  if (fields.size() < 5) return std::nullopt;
  return SaleLine{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

QStringList LookupMembers(const QString &result) {
  return store::SplitText(result, store::RecordSeparator);
}

}  // namespace sales
