/*
 * Finds members by exact card, telephone or rowid, or by a contained text. The single lookups
 * share FirstWhere, which takes the lowest rowid when several records match, and results are built
 * by ReadMemberRow from the columns of MemberColumns. Switched-off members are returned as well,
 * so callers test Valid() themselves.
 */
#include "members/member_lookup.h"

namespace members {

namespace {

// The condition is pasted into the SQL, so it must be fixed text with ?1 as its placeholder; the
// searched value is bound.
std::optional<Member> FirstWhere(store::Database &db, const QString &condition,
                                 const QVariant &value) {
  const store::Rows rows = db.Query(QStringLiteral("SELECT %1 FROM \"会员表\" WHERE %2 "
                                                   "ORDER BY rowid LIMIT 1")
                                        .arg(MemberColumns(), condition),
                                    {value});
  if (rows.isEmpty()) return std::nullopt;
  return ReadMemberRow(rows.first());
}

}  // namespace

std::optional<Member> MemberByCard(store::Database &db, const QString &card) {
  return FirstWhere(db, QStringLiteral("\"账号\" = ?1"), card);
}

std::optional<Member> MemberByRow(store::Database &db, qint64 rowid) {
  return FirstWhere(db, QStringLiteral("rowid = ?1"), rowid);
}

std::optional<Member> FindMember(store::Database &db, const QString &cardOrTelephone) {
  // Without this, an empty text would match a member stored with an empty telephone.
  if (cardOrTelephone.isEmpty()) return std::nullopt;
  // Two indexed lookups: a card number wins over a telephone that happens to equal it.
  if (std::optional<Member> byCard = MemberByCard(db, cardOrTelephone)) return byCard;
  return FirstWhere(db, QStringLiteral("\"联系电话\" = ?1"), cardOrTelephone);
}

// instr compares plain text without wildcards, so "%" finds only a literal percent sign. One value
// bound to ?1 serves all three columns; for the empty part the statement has no placeholder and
// gets no values.
QList<Member> SearchMembers(store::Database &db, const QString &part) {
  QList<Member> found;
  const QString sql =
      QStringLiteral("SELECT %1 FROM \"会员表\"").arg(MemberColumns()) +
      (part.isEmpty() ? QString()
                      : QStringLiteral(" WHERE instr(\"账号\", ?1) > 0 OR instr(\"姓名\", ?1) > 0 "
                                       "OR instr(\"联系电话\", ?1) > 0")) +
      QStringLiteral(" ORDER BY rowid");
  db.Each(sql, part.isEmpty() ? QVariantList() : QVariantList{part}, [&](const store::Row &row) {
    found.append(ReadMemberRow(row));
    return true;
  });
  return found;
}

}  // namespace members
