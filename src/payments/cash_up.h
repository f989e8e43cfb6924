#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "figures/cash_figures.h"
#include "store/database.h"

// The day's cash-up ("日结"): for one day, one till (or the shop's total) and one operator
// (or all), the sales and returns, the money by payment way, the top-ups, the drawer's float
// and paid-outs, the cash that should be in the drawer, the savings and the points issued.
namespace payments {

using figures::AllOperators;
using figures::UnrecordedWay;
using WayTotal = figures::WayFigure;

struct CashUp {
  QDate day;
  QString till;          // store::AllTills for the shop's total
  QString operatorName;  // AllOperators for the whole till
  int saleCount = 0;
  int returnCount = 0;     // returns made that day
  qint64 refundCents = 0;  // the money they gave back
  qint64 totalCents = 0;
  figures::CashFigures cash;  // the money by way, the drawer and the cash expected
  QList<WayTotal> ways;       // the sales' money by way (cash.sales)
  qint64 cashExpectedCents = 0;
  // The day's savings and points issued net of its returns (figures::ReadSalesFigures).
  qint64 savingsCents = 0;
  qint64 pointsIssued = 0;
};

// The day's figures of till (store::AllTills or empty: the shop) and operatorName from the
// year tables of day; the cash arithmetic is figures::CashOfDay's.
CashUp MakeCashUp(store::Database &db, const QDate &day, const QString &operatorName,
                  const QString &till = QString());
// The operators with sales that day, for the choice beside AllOperators.
QStringList CashUpOperators(store::Database &db, const QDate &day);

// The cash-up as rows of caption and value, as the window lists it, the receipt prints it
// and the CSV holds it; a row of two empty texts separates the groups.
QStringList CashUpTitles();
store::Rows CashUpRows(const CashUp &cashUp);

}  // namespace payments
