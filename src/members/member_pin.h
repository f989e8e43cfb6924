#pragma once

#include <QDateTime>
#include <QString>

#include "members/member.h"
#include "operators/slow_work.h"
#include "store/database.h"

// The member's PIN before the stored value pays. A PIN has only a million values, so wrong
// ones are counted per card in the shop's database (会员密码锁定): the fifth in a row locks
// the card's stored value for a quarter of an hour, at every till and across a restart. A
// right PIN clears the count. Points and member prices stay open while it is locked.
namespace members {

constexpr int WrongPinsBeforeLock = 5;
constexpr int PinLockMinutes = 15;

enum class PinOutcome { Matched, Wrong, Locked, Malformed };

struct PinCheck {
  PinOutcome outcome = PinOutcome::Wrong;
  QString message;  // the reason when not matched, without "错误："
};

// The reason the card's stored value is locked at moment, or the empty text.
QString PinLockProblem(store::Database &db, const QString &card, const QDateTime &moment);

// Checks pin against the member's stored PIN at moment. A PIN that is not six digits is
// refused without counting or storing anything; a locked card is refused without checking.
// The hash is checked by run (the window's runner keeps painting meanwhile); the count is
// written in a transaction of its own, on the card's record as it stands then, so two tills
// count together.
PinCheck CheckMemberPin(store::Database &db, const Member &member, const QString &pin,
                        const QDateTime &moment, const operators::SlowWork &run = operators::RunHere);

// Clears the count and the lock of card (a PIN reset by the owner); inside the caller's
// transaction.
void ClearPinLock(store::Database &db, const QString &card);

}  // namespace members
