/*
 * Maps rows of 会员表 to Member records and prepares the texts of the member list. MemberColumns
 * fixes the order of the selected columns and ReadMemberRow takes them by position, so the two
 * must change together; the same holds for MemberListTitles and MemberListCells. Apart from the
 * rowid nothing is converted on reading: money is parsed and formatted only when the cells are
 * built.
 */
#include "members/member.h"

#include "store/value_text.h"

namespace members {

QString MemberColumns() {
  return QStringLiteral(
      "rowid, \"会员类别\", \"账号\", \"姓名\", \"性别\", \"住址\", \"密码\", \"注册时间\", "
      "\"使用次数\", \"充值总额\", \"消费总额\", \"现金余额\", \"最后使用日期\", \"拥有积分\", "
      "\"已使用积分\", \"联系电话\", \"有效性\"");
}

Member ReadMemberRow(const QStringList &row) {
  // value() gives an empty text past the end of the row, so a short row leaves the later fields
  // empty instead of failing.
  Member m;
  m.rowid = row.value(0).toLongLong();
  m.memberClass = row.value(1);
  m.card = row.value(2);
  m.name = row.value(3);
  m.sex = row.value(4);
  m.address = row.value(5);
  m.pinHash = row.value(6);
  m.registered = row.value(7);
  m.timesUsed = row.value(8);
  m.topUpTotal = row.value(9);
  m.spentTotal = row.value(10);
  m.balance = row.value(11);
  m.lastUsed = row.value(12);
  m.points = row.value(13);
  m.pointsUsed = row.value(14);
  m.telephone = row.value(15);
  m.validity = row.value(16);
  return m;
}

QStringList MemberListTitles() {
  return {QStringLiteral("账号"),     QStringLiteral("姓名"),     QStringLiteral("联系电话"),
          QStringLiteral("会员类别"), QStringLiteral("拥有积分"), QStringLiteral("现金余额"),
          QStringLiteral("消费总额"), QStringLiteral("使用次数"), QStringLiteral("最后使用日期"),
          QStringLiteral("有效性")};
}

QStringList MemberListCells(const Member &m) {
  // Counters never written yet read as zero, so a new member's row is complete.
  const auto count = [](const QString &text) {
    return text.isEmpty() ? QStringLiteral("0") : text;
  };
  return {m.card,
          m.name,
          m.telephone,
          m.memberClass,
          PointsHeldText(m.points),
          store::MoneyText(store::ReadDouble(m.balance)),
          store::MoneyText(store::ReadDouble(m.spentTotal)),
          count(m.timesUsed),
          m.lastUsed,
          m.validity};
}

QString PointsHeldText(const QString &points) {
  if (points.isEmpty()) return QStringLiteral("0");
  // The number only decides the mark: "-20" gets it, while "0" and "35" are returned as stored.
  return points.toLongLong() < 0 ? points + QStringLiteral("（欠）") : points;
}

QStringList MemberClasses() {
  return {QStringLiteral("普通会员"), QStringLiteral("银卡会员"), QStringLiteral("金卡会员")};
}

}  // namespace members
