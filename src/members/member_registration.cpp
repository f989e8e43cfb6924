#include "members/member_registration.h"

#include "members/member_checks.h"
#include "members/member_lookup.h"
#include "members/member_pin.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "store/clock.h"
#include "store/separators.h"
#include "store/value_text.h"

namespace members {

namespace {

const QString PinNotHashed = QStringLiteral("支付密码无法加密保存（内存不足），会员未保存。");

// The PIN shares the operators' password hashing: one Argon2id setting for every secret.
// Hashing takes a noticeable moment, so it is done before a transaction holds the database.
bool HashFormPin(const MemberForm &form, QString *hash, const operators::SlowWork &run) {
  hash->clear();
  if (form.pin.isEmpty()) return true;
  QString made;
  const QString pin = form.pin;
  run([&made, pin] { made = operators::HashPassword(pin); });
  *hash = made;
  return !hash->isEmpty();
}

}  // namespace

QString CheckMemberForm(const MemberForm &form) {
  for (const QString &problem :
       {CheckCardNumber(form.card), CheckMemberName(form.name), CheckTelephone(form.telephone),
        CheckMemberAddress(form.address), CheckMemberClass(form.memberClass), CheckPin(form.pin)}) {
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

QString AddMember(store::Database &db, const MemberForm &form, const QDateTime &time,
                  const QString &operatorName, const operators::SlowWork &run) {
  if (QString problem = CheckMemberForm(form); !problem.isEmpty()) return problem;
  QString pinHash;
  if (!HashFormPin(form, &pinHash, run)) return PinNotHashed;
  return store::RunInTransaction(db, [&] {
    // Checked inside the writing transaction: two tills registering the same card at once
    // cannot both find it free.
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM \"会员表\" WHERE \"账号\" = ?1 LIMIT 1"),
                   {form.card})
             .isEmpty()) {
      throw store::DbError(CardTaken.arg(form.card));
    }
    db.Exec(QStringLiteral(
                "INSERT INTO \"会员表\" (\"会员类别\", \"账号\", \"姓名\", \"性别\", \"住址\", "
                "\"密码\", \"注册时间\", \"使用次数\", \"充值总额\", \"消费总额\", \"现金余额\", "
                "\"拥有积分\", \"已使用积分\", \"联系电话\", \"有效性\") VALUES (?1, ?2, ?3, ?4, "
                "?5, ?6, ?7, '0', '0', '0', '0', '0', '0', ?8, ?9)"),
            {form.memberClass.trimmed(), form.card, form.name.trimmed(), form.sex,
             form.address, pinHash, store::DateTimeText(time), form.telephone,
             store::TrueText});
    operators::RecordAction(db, {time, operatorName, QString(), RegistrationAction, form.card,
                                 QStringLiteral("登记会员%1（%2）").arg(form.card, form.memberClass.trimmed())});
  });
}

QString SaveMember(store::Database &db, qint64 rowid, const MemberForm &form,
                   const MemberEditor &editor, const operators::SlowWork &run) {
  if (QString problem = CheckMemberForm(form); !problem.isEmpty()) return problem;
  if (!editor.mayChangeClassAndPin && !form.pin.isEmpty()) return ClassAndPinOwnerOnly;
  QString pinHash;
  if (!HashFormPin(form, &pinHash, run)) return PinNotHashed;
  const QDateTime time = editor.time.isValid() ? editor.time : store::Now();
  return store::RunInTransaction(db, [&] {
    const std::optional<Member> stored = MemberByRow(db, rowid);
    if (!stored) throw store::DbError(MemberGone);
    // Compared with the class as stored now: a class another till set a moment ago is not
    // undone by a cashier correcting a telephone number.
    if (!editor.mayChangeClassAndPin && form.memberClass.trimmed() != stored->memberClass) {
      throw store::DbError(ClassAndPinOwnerOnly);
    }
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"会员类别\" = ?1, \"姓名\" = ?2, \"性别\" = ?3, "
                           "\"住址\" = ?4, \"联系电话\" = ?5 WHERE rowid = ?6"),
            {form.memberClass.trimmed(), form.name.trimmed(), form.sex, form.address,
             form.telephone, rowid});
    if (pinHash.isEmpty()) return;
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"密码\" = ?1 WHERE rowid = ?2"),
            {pinHash, rowid});
    // A new PIN is how a member locked out by wrong PINs pays again.
    ClearPinLock(db, stored->card);
    operators::RecordAction(db, {time, editor.operatorName, QString(), PinResetAction, stored->card,
                                 QStringLiteral("会员卡%1的支付密码已重设").arg(stored->card)});
  });
}

QString SetMemberValidity(store::Database &db, qint64 rowid, bool valid) {
  return store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"有效性\" = ?1 WHERE rowid = ?2"),
            {valid ? store::TrueText : store::FalseText, rowid});
    if (db.ChangedRows() == 0) throw store::DbError(MemberGone);
  });
}

}  // namespace members
