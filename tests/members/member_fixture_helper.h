#pragma once

#include <QtTest>

#include "members/member_lookup.h"
#include "members/member_registration.h"
#include "sales/sales_fixture_helper.h"

// A fresh shop of 2019 with members registered through the program's own rule.
namespace member_fixture {

inline const QDateTime Moment(QDate(2019, 1, 5), QTime(9, 40, 7));

inline members::MemberForm Form(const QString &card, const QString &name = QStringLiteral("张三"),
                                const QString &telephone = QString(),
                                const QString &memberClass = QStringLiteral("普通会员"),
                                const QString &pin = QString()) {
  return {card, name, telephone, QStringLiteral("东街1号"), QStringLiteral("男"), memberClass, pin};
}

inline void Register(store::Database &db, const members::MemberForm &form) {
  const QString failure = members::AddMember(db, form, Moment);
  if (!failure.isEmpty()) qFatal("cannot register %s: %s", qPrintable(form.card), qPrintable(failure));
}

// The member's counters as stored: 拥有积分, 已使用积分, 现金余额, 充值总额, 消费总额, 使用次数.
inline QStringList Counters(store::Database &db, const QString &card) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"拥有积分\", \"已使用积分\", \"现金余额\", \"充值总额\", \"消费总额\", "
                     "\"使用次数\" FROM \"会员表\" WHERE \"账号\" = ?1"),
      {card});
  return rows.value(0);
}

}  // namespace member_fixture
