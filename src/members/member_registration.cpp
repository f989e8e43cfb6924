#include "members/member_registration.h"

#include "members/member_checks.h"
#include "operators/password_hash.h"
#include "store/separators.h"
#include "store/value_text.h"

namespace members {

namespace {

const QString PinNotHashed = QStringLiteral("支付密码无法加密保存（内存不足），会员未保存。");

// The PIN shares the operators' password hashing: one Argon2id setting for every secret.
// Hashing takes a noticeable moment, so it is done before a transaction holds the database.
bool HashFormPin(const MemberForm &form, QString *hash) {
  hash->clear();
  if (form.pin.isEmpty()) return true;
  *hash = operators::HashPassword(form.pin);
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

QString AddMember(store::Database &db, const MemberForm &form, const QDateTime &time) {
  if (QString problem = CheckMemberForm(form); !problem.isEmpty()) return problem;
  QString pinHash;
  if (!HashFormPin(form, &pinHash)) return PinNotHashed;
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
  });
}

QString SaveMember(store::Database &db, qint64 rowid, const MemberForm &form) {
  if (QString problem = CheckMemberForm(form); !problem.isEmpty()) return problem;
  QString pinHash;
  if (!HashFormPin(form, &pinHash)) return PinNotHashed;
  return store::RunInTransaction(db, [&] {
    db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"会员类别\" = ?1, \"姓名\" = ?2, \"性别\" = ?3, "
                           "\"住址\" = ?4, \"联系电话\" = ?5 WHERE rowid = ?6"),
            {form.memberClass.trimmed(), form.name.trimmed(), form.sex, form.address,
             form.telephone, rowid});
    if (db.ChangedRows() == 0) throw store::DbError(MemberGone);
    if (!pinHash.isEmpty()) {
      db.Exec(QStringLiteral("UPDATE \"会员表\" SET \"密码\" = ?1 WHERE rowid = ?2"),
              {pinHash, rowid});
    }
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
