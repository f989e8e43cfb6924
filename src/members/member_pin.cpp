/*
 * Checks a member's PIN for stored-value payment and keeps a count of wrong entries per card in
 * the database. CheckMemberPin() refuses malformed PINs and locked cards first, then compares the
 * hash outside any transaction, and finally reads the card's record again and writes the new count
 * in one transaction. That second read makes attempts at several tills add up instead of
 * overwriting each other. A lock is only an end time compared with the caller's moment, so it runs
 * out by itself with no step to lift it.
 */
#include "members/member_pin.h"

#include "members/member_checks.h"
#include "operators/password_hash.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace members {

namespace {

struct PinLock {
  qint64 rowid = 0;  // 0: the card has no record yet
  int wrongPins = 0;
  QDateTime lockedUntil;  // invalid when not locked
};

// Lock ends are kept to the second, as the operators' lock-out keeps them.
QString LockTimeText(const QDateTime &moment) {
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

PinLock ReadPinLock(store::Database &db, const QString &card) {
  const store::Rows rows =
      db.Query(QStringLiteral("SELECT rowid, \"连续输错次数\", \"锁定截止时间\" FROM %1 "
                              "WHERE \"账号\" = ?1 ORDER BY rowid LIMIT 1")
                   .arg(store::Quoted(store::MemberPinLocksTable)),
               {card});
  PinLock lock;
  // A card without a record gets the defaults: no wrong PINs, no lock, and rowid 0, which tells
  // StorePinLock() to insert.
  if (rows.isEmpty()) return lock;
  lock.rowid = rows[0][0].toLongLong();
  lock.wrongPins = int(store::ReadInteger(rows[0][1]));
  if (!rows[0][2].isEmpty()) lock.lockedUntil = store::ReadDateTime(rows[0][2]);
  return lock;
}

// The rowid decides between insert and update, so lock should come from ReadPinLock() in the same
// transaction; with an older one, two tills could both insert a record for the card.
void StorePinLock(store::Database &db, const QString &card, const PinLock &lock) {
  const QVariantList values = {store::IntegerText(lock.wrongPins),
                               lock.lockedUntil.isValid() ? LockTimeText(lock.lockedUntil) : QString()};
  const QString table = store::Quoted(store::MemberPinLocksTable);
  if (lock.rowid == 0) {
    db.Exec(QStringLiteral("INSERT INTO %1 (\"账号\", \"连续输错次数\", \"锁定截止时间\") "
                           "VALUES (?1, ?2, ?3)")
                .arg(table),
            QVariantList{card} + values);
    return;
  }
  db.Exec(QStringLiteral("UPDATE %1 SET \"连续输错次数\" = ?1, \"锁定截止时间\" = ?2 WHERE rowid = ?3")
              .arg(table),
          values + QVariantList{lock.rowid});
}

// The end itself is outside the lock: with a lock until 10:15:00, a PIN at 10:14:59 is refused and
// one at 10:15:00 is checked.
bool LockedAt(const PinLock &lock, const QDateTime &moment) {
  return lock.lockedUntil.isValid() && moment < lock.lockedUntil;
}

QString LockedMessage(const QString &card, const PinLock &lock, const QDateTime &moment) {
  // Rounded up to whole minutes, so nobody is told to come back too early: 61 seconds left give
  // (61 + 59) / 60 = 2. The minimum of 1 covers a remainder of less than a second.
  const qint64 minutes = qMax<qint64>(1, (moment.secsTo(lock.lockedUntil) + 59) / 60);
  return QStringLiteral("支付密码连续输错%1次，会员卡%2的储值支付已锁定，请%3分钟后再试。")
      .arg(WrongPinsBeforeLock)
      .arg(card)
      .arg(minutes);
}

}  // namespace

QString PinLockProblem(store::Database &db, const QString &card, const QDateTime &moment) {
  const PinLock lock = ReadPinLock(db, card);
  return LockedAt(lock, moment) ? LockedMessage(card, lock, moment) : QString();
}

PinCheck CheckMemberPin(store::Database &db, const Member &member, const QString &pin,
                        const QDateTime &moment, const operators::SlowWork &run) {
  PinCheck result;
  if (pin.isEmpty() || !CheckPin(pin).isEmpty()) {
    result.outcome = PinOutcome::Malformed;
    result.message = QStringLiteral("支付密码应为6位数字。");
    return result;
  }
  if (const QString locked = PinLockProblem(db, member.card, moment); !locked.isEmpty()) {
    result.outcome = PinOutcome::Locked;
    result.message = locked;
    return result;
  }
  bool matches = false;
  const QString hash = member.pinHash;
  // The result is written through a reference to a local, so run must not return before the work
  // is finished. Hashing is slow, and doing it here keeps the database free for other tills
  // meanwhile.
  run([&matches, hash, pin] { matches = operators::PasswordMatches(hash, pin); });

  const QString failure = store::RunInTransaction(db, [&] {
    PinLock lock = ReadPinLock(db, member.card);
    // Another till may have locked the card while this PIN was being checked.
    if (LockedAt(lock, moment)) {
      result.outcome = PinOutcome::Locked;
      result.message = LockedMessage(member.card, lock, moment);
      return;
    }
    if (matches) {
      result.outcome = PinOutcome::Matched;
      result.message.clear();
      // Nothing to write for a card that never had a wrong PIN: a payment costs no write.
      if (lock.wrongPins == 0 && !lock.lockedUntil.isValid()) return;
      lock.wrongPins = 0;
      lock.lockedUntil = QDateTime();
      StorePinLock(db, member.card, lock);
      return;
    }
    lock.wrongPins += 1;
    lock.lockedUntil = QDateTime();
    // The fourth wrong PIN in a row leaves a count of 4 and one try. The fifth, at 10:00, locks
    // until 10:15 and sets the count back to 0, so five new tries are available once the lock has
    // ended.
    if (lock.wrongPins >= WrongPinsBeforeLock) {
      lock.wrongPins = 0;
      lock.lockedUntil = moment.addSecs(PinLockMinutes * 60);
      result.outcome = PinOutcome::Locked;
      result.message = LockedMessage(member.card, lock, moment);
    } else {
      result.outcome = PinOutcome::Wrong;
      result.message = QStringLiteral("支付密码不正确，再输错%1次该卡储值支付将锁定%2分钟。")
                           .arg(WrongPinsBeforeLock - lock.wrongPins)
                           .arg(PinLockMinutes);
    }
    StorePinLock(db, member.card, lock);
  });
  // This overrides an outcome set inside the transaction, even Matched: a PIN whose count could
  // not be read or stored does not pay.
  if (!failure.isEmpty()) {
    result.outcome = PinOutcome::Wrong;
    result.message = QStringLiteral("支付密码无法核对（%1）。").arg(failure);
  }
  return result;
}

// Deleting the record clears count and lock at once; the next wrong PIN inserts a new one starting
// at 1.
void ClearPinLock(store::Database &db, const QString &card) {
  db.Exec(QStringLiteral("DELETE FROM %1 WHERE \"账号\" = ?1").arg(store::Quoted(store::MemberPinLocksTable)),
          {card});
}

}  // namespace members
