/*
 * Adds up one chosen column of text rows as integer thousandths, skipping rows too short to have
 * it, and words a sum for display.
 */
#include "figures/stock_value.h"

#include "store/exact_money.h"

namespace figures {

qint64 StockValue(const QList<QStringList> &lines, int valueColumn) {
  qint64 sum = 0;
  for (const QStringList &line : lines) {
    if (valueColumn < line.size()) sum += store::ReadThousandths(line.at(valueColumn));
  }
  return sum;
}

QString StockValueText(qint64 thousandths) {
  return QStringLiteral("货值：%1元").arg(store::CentsTextOfThousandths(thousandths));
}

}  // namespace figures
