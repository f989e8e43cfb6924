/*
 * Adds up sales and returns for each member card over a range of days, one year's tables at a
 * time. Within a year the sales rows are read before the returns rows, and both add to the same
 * list, so whichever row names a card first makes its entry. One read transaction spans all the
 * years, so the tables are seen in one state.
 */
#include "figures/member_figures.h"

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace figures {

namespace {

// The hash keeps each card's index in the list, so entries stay in the order first met. Use the
// returned reference before the next call: an append may move the list's elements.
MemberFigures &Of(QList<MemberFigures> &cards, QHash<QString, int> &place, const QString &card) {
  auto found = place.constFind(card);
  if (found != place.constEnd()) return cards[*found];
  place.insert(card, int(cards.size()));
  cards.append(MemberFigures{card});
  return cards.last();
}

}  // namespace

QList<MemberFigures> ReadMemberFigures(store::Database &db, const QDate &first, const QDate &last) {
  QList<MemberFigures> cards;
  QHash<QString, int> place;
  db.BeginRead();
  try {
    for (const FigurePeriod &part : YearParts(first, last)) {
      const QString sales = store::YearTableName(part.Year(), store::SalesSuffix);
      if (db.TableExists(sales)) {
        db.Each(QStringLiteral("SELECT \"自动单号\", \"客户卡号\", \"总金额\", \"本单积分\" FROM %1 "
                               "WHERE \"自动单号\" >= ?1 AND \"自动单号\" < ?2 ORDER BY rowid")
                    .arg(store::Quoted(sales)),
                NumberRange(part), [&](const store::Row &r) {
                  // The query's range may hold more than the period's days, so the number is
                  // checked again here. A row with an empty card belongs to no member.
                  if (r[1].isEmpty() || !NumberInPeriod(part, r[0])) return true;
                  MemberFigures &m = Of(cards, place, r[1]);
                  ++m.saleCount;
                  m.charged += store::ReadThousandths(r[2]);
                  // Negative points count as 0: rows of 30 and -5 add up to 30 issued.
                  m.pointsIssued += qMax(0, store::ReadInteger(r[3]));
                  return true;
                });
      }
      const QString returns = store::YearTableName(part.Year(), store::ReturnsSuffix);
      if (db.TableExists(returns)) {
        db.Each(QStringLiteral("SELECT \"自动单号\", \"客户卡号\", \"总金额\", \"退还积分\" FROM %1 "
                               "WHERE \"自动单号\" >= ?1 AND \"自动单号\" < ?2 ORDER BY rowid")
                    .arg(store::Quoted(returns)),
                NumberRange(part), [&](const store::Row &r) {
                  if (r[1].isEmpty() || !NumberInPeriod(part, r[0])) return true;
                  MemberFigures &m = Of(cards, place, r[1]);
                  ++m.returnCount;
                  m.refunded += store::ReadThousandths(r[2]);
                  m.pointsTakenBack += qMax(0, store::ReadInteger(r[3]));
                  return true;
                });
      }
    }
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
  return cards;
}

}  // namespace figures
