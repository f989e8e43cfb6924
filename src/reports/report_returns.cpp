/*
 * Takes the goods returned in a day or month off a sales report's rows, matched by barcode. The
 * rows, the charges and the indexes in rowOfBarcode run in parallel and must grow together.
 * MakeReport calls this before FinishSalesReport appends the subtotals.
 */
#include "reports/report_returns.h"

#include "returns/returned_in_period.h"
#include "store/exact_money.h"
#include "store/value_text.h"

namespace reports {

namespace {
constexpr int QuantityColumn = 9;
}  // namespace

void SubtractReturns(store::Database &db, bool daily, const QDate &date, store::Rows &rows,
                     QHash<QString, int> &rowOfBarcode, QList<qint64> &charges) {
  const QString prefix = daily ? returns::DayPrefix(date) : returns::MonthPrefix(date);
  for (const returns::ReturnedLine &line : returns::ReturnedLinesOf(db, date, prefix)) {
    // In thousandths: a weight returned comes off the weight sold to the gram.
    const qint64 returned = store::ReadThousandths(line.quantity);
    const qint64 charge = store::ReadThousandths(line.amountText);
    const auto found = rowOfBarcode.constFind(line.barcode);
    if (found != rowOfBarcode.constEnd()) {
      QString &quantity = rows[*found][QuantityColumn];
      // With 2.5 sold and 0.75 returned, 2500 - 750 leaves 1750 thousandths.
      quantity = store::ThousandthsText(store::ReadThousandths(quantity) - returned);
      charges[*found] -= charge;
      continue;
    }
    // The index is taken before the row is appended, so it is the new row's position, and a
    // further return of the barcode finds it. Goods returned but not sold in the period thus show
    // a negative quantity and charge.
    rowOfBarcode.insert(line.barcode, int(rows.size()));
    charges.append(-charge);
    // The cells follow the sales column order, with the quantity tenth, at QuantityColumn.
    rows.append({line.category, line.brand, line.barcode, line.name, line.unit, line.packingSize,
                 line.mainParameter, line.parameter, line.price, store::ThousandthsText(-returned)});
  }
}

}  // namespace reports
