#pragma once

#include <QString>

#include "members/member.h"
#include "store/database.h"

// Inside a writing transaction: the member a change is about, read in that transaction so
// the counters written back are the ones another till may have just changed.
namespace members {

// The first valid member with this card; throws DbError (the transaction then rolls back)
// when there is none or it is switched off.
Member ValidMemberForChange(store::Database &db, const QString &card);

// A money counter text plus delta, summed exactly (store::MoneySum).
double MoneyAfter(const QString &stored, double delta);

}  // namespace members
