#pragma once

#include "figures/figure_period.h"
#include "store/database.h"

// The one definition of the shop's sales figures, asked by every report, the cash-up, the
// member report and the promotion report, so a period gives the same number everywhere.
// Amounts are thousandths of a yuan.
//
// - Sales (营业额): what the customers were charged after every saving, net of returns:
//   the sales' totals less the money the period's returns gave back.
// - Saving (优惠): the selling price × quantity less what was charged, by kind: the member's
//   rate, the line promotions, and the savings on the whole sale (满减; later sale discounts
//   and round-off), net of what the returns took back.
namespace figures {

struct SavingByKind {
  qint64 member = 0;
  qint64 promotion = 0;
  qint64 spend = 0;      // 满减
  qint64 wholeSale = 0;  // other savings on the whole sale: the sale discounts and round-off
  qint64 roundOff = 0;   // of wholeSale, what 抹零 left off
  qint64 lineDiscount = 0;  // the cashiers' discounts on single lines
  // The cashiers' discounts on whole sales.
  qint64 SaleDiscount() const { return wholeSale - roundOff; }
  qint64 Total() const { return member + promotion + spend + wholeSale + lineDiscount; }
  // 满减 and the other savings on the whole sale: what the lines' charges lose at the total.
  qint64 OnWholeSales() const { return spend + wholeSale; }
};

struct SalesFigures {
  int saleCount = 0;
  int returnCount = 0;
  qint64 charged = 0;        // the sales' totals
  qint64 refunded = 0;       // the money the returns gave back
  qint64 lineCharges = 0;    // the sales' lines, before the savings on the whole sale
  qint64 returnedLines = 0;  // the returned lines at what their sale charged for them
  SavingByKind saving;       // net of returns
  qint64 pointsIssued = 0;
  qint64 pointsTakenBack = 0;
  qint64 Sales() const { return charged - refunded; }
  qint64 NetLines() const { return lineCharges - returnedLines; }
  qint64 NetPoints() const { return pointsIssued - pointsTakenBack; }
};

// Reads the period's sales and returns. Throws DbError.
SalesFigures ReadSalesFigures(store::Database &db, const FigurePeriod &period);

}  // namespace figures
