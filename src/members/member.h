#pragma once

#include <QString>
#include <QStringList>

#include "store/separators.h"

// One record of 会员表 as the member rules read it; counters and money stay the stored texts.
namespace members {

struct Member {
  qint64 rowid = 0;
  QString memberClass;  // 会员类别
  QString card;         // 账号
  QString name;         // 姓名
  QString sex;          // 性别
  QString address;      // 住址
  QString pinHash;      // 密码: the PIN's hash, empty when the member has no PIN
  QString registered;   // 注册时间
  QString timesUsed;    // 使用次数
  QString topUpTotal;   // 充值总额
  QString spentTotal;   // 消费总额
  QString balance;      // 现金余额
  QString lastUsed;     // 最后使用日期
  QString points;       // 拥有积分
  QString pointsUsed;   // 已使用积分
  QString telephone;    // 联系电话
  QString validity;     // 有效性

  bool Valid() const { return validity == store::TrueText; }
  bool HasPin() const { return !pinHash.isEmpty(); }
};

// The columns a Member is read from, in the order ReadMemberRow takes them.
QString MemberColumns();
Member ReadMemberRow(const QStringList &row);

// The member list's columns and the cells of one member.
QStringList MemberListTitles();
QStringList MemberListCells(const Member &member);

// 拥有积分 as the member and the cashier read it: "0" for a new member, and points taken
// back after they were spent, below zero, marked as owed ("-20（欠）").
QString PointsHeldText(const QString &points);

// The three classes offered on the form; others may be typed.
QStringList MemberClasses();

}  // namespace members
