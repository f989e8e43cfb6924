#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The member report: what each member bought over a period, and the shop's totals of
// top-ups, stored value spent and points issued and redeemed in it.
namespace members {

struct MemberPurchases {
  QString card;
  QString name;  // empty for a card no longer in 会员表
  int sales = 0;
  double amount = 0;   // what the sales charged less what returns gave back
  qint64 points = 0;   // earned less what returns took back
};

struct MemberReport {
  QList<MemberPurchases> members;  // by card, in the order of their first sale
  double topUps = 0;
  double storedValueSpent = 0;
  qint64 pointsIssued = 0;
  qint64 pointsRedeemed = 0;
};

// Sales, returns and member records from the first to the last day, both included, read from
// the year tables of every year in between.
MemberReport MakeMemberReport(store::Database &db, const QDate &first, const QDate &last);

QStringList MemberReportTitles();
QStringList MemberReportCells(const MemberPurchases &purchases);
// One line of the four totals.
QString MemberReportTotalsText(const MemberReport &report);

}  // namespace members
