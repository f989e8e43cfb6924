/*
 * Supplies a writing transaction with the member as stored now, throwing when it is absent or
 * switched off, and with new values for its money counters.
 */
#include "members/member_in_transaction.h"

#include "members/member_lookup.h"
#include "members/stored_value.h"
#include "store/value_text.h"

namespace members {

Member ValidMemberForChange(store::Database &db, const QString &card) {
  const std::optional<Member> member = MemberByCard(db, card);
  if (!member) throw store::DbError(MemberUnknown.arg(card));
  if (!member->Valid()) throw store::DbError(MemberSwitchedOff.arg(card));
  return *member;
}

// Takes a negative delta for a payment: "50" with -20.5 gives 29.5.
double MoneyAfter(const QString &stored, double delta) {
  store::MoneySum sum;
  sum.Add(store::ReadDouble(stored));
  sum.Add(delta);
  return sum.Value();
}

}  // namespace members
