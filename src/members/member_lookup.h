#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "members/member.h"
#include "store/database.h"

// Finding members: by the card number or telephone given at the counter, by card alone, and
// by any part of card, name or telephone for the member list.
namespace members {

// The first member whose card number is text, else the first whose telephone is text.
std::optional<Member> FindMember(store::Database &db, const QString &cardOrTelephone);
std::optional<Member> MemberByCard(store::Database &db, const QString &card);
std::optional<Member> MemberByRow(store::Database &db, qint64 rowid);
// Every member whose card, name or telephone contains part (all members for the empty
// text), in table order.
QList<Member> SearchMembers(store::Database &db, const QString &part);

}  // namespace members
