#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The day's cash-up ("日结"): for one day and one operator (or all), the sales, the money by
// payment way, the cash that should be in the drawer, the savings and the points issued.
namespace payments {

// Sales stored without the payment window have no payment records: their money is shown
// under this way, since the till does not know how it was paid.
inline const QString UnrecordedWay = QStringLiteral("未记收款方式");
inline const QString AllOperators = QStringLiteral("全部");

struct WayTotal {
  QString way;
  int count = 0;  // payments (or unrecorded sales)
  qint64 cents = 0;
};

struct CashUp {
  QDate day;
  QString operatorName;  // AllOperators for the whole till
  int saleCount = 0;
  int returnCount = 0;    // returns made that day
  qint64 refundCents = 0;  // the money they gave back
  qint64 totalCents = 0;
  QList<WayTotal> ways;  // in the order of PaymentWays, then UnrecordedWay
  qint64 cashExpectedCents = 0;
  qint64 savingsCents = 0;
  qint64 pointsIssued = 0;
};

// Reads the day's sales and returns (by their time) of the operator from the year tables of
// day. A return's refunds come off the ways they went back by (off UnrecordedWay for a sale
// without payment records), so the cash expected is what the drawer holds after them.
CashUp MakeCashUp(store::Database &db, const QDate &day, const QString &operatorName);
// The operators with sales that day, for the choice beside AllOperators.
QStringList CashUpOperators(store::Database &db, const QDate &day);

// The cash-up as rows of caption and value, as the window lists it, the receipt prints it
// and the CSV holds it; a row of two empty texts separates the groups.
QStringList CashUpTitles();
store::Rows CashUpRows(const CashUp &cashUp);

}  // namespace payments
