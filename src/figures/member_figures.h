#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "figures/figure_period.h"
#include "store/database.h"

// Each member card's purchases in a period, net of the period's returns, by the same rules as
// the shop's sales figures: what the card's sales charged less what its returns gave back,
// and the points they earned less the points the returns took back.
namespace figures {

struct MemberFigures {
  QString card;
  int saleCount = 0;
  int returnCount = 0;
  qint64 charged = 0;
  qint64 refunded = 0;
  qint64 pointsIssued = 0;
  qint64 pointsTakenBack = 0;
  qint64 Sales() const { return charged - refunded; }
  qint64 NetPoints() const { return pointsIssued - pointsTakenBack; }
};

// The cards with sales or returns from first to last (both included, over the years between),
// in the order of their first sale, then of their first return. Throws DbError.
QList<MemberFigures> ReadMemberFigures(store::Database &db, const QDate &first, const QDate &last);

}  // namespace figures
