/*
 * Validates typed member data with fixed patterns and length limits. The text checks report
 * through their return value, while ReadMoneyAmount and ReadPointCount first pass the text through
 * HalfWidth and trim it, then give a number or fill *problem. Telephone, PIN and address may be
 * empty; card, name and class may not.
 */
#include "members/member_checks.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace members {

QString CheckCardNumber(const QString &card) {
  if (card.isEmpty()) return QStringLiteral("请输入会员账号（卡号）。");
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
  if (!form.match(card).hasMatch()) {
    return QStringLiteral("会员账号只能由字母和数字组成，不含空格，最长20位。");
  }
  return {};
}

QString CheckTelephone(const QString &telephone) {
  if (telephone.isEmpty()) return {};
  static const QRegularExpression form(QStringLiteral("^[0-9]{11}$"));
  if (!form.match(telephone).hasMatch()) return QStringLiteral("联系电话应为11位数字。");
  return {};
}

QString CheckPin(const QString &pin) {
  if (pin.isEmpty()) return {};
  static const QRegularExpression form(QStringLiteral("^[0-9]{6}$"));
  if (!form.match(pin).hasMatch()) return QStringLiteral("支付密码应为6位数字。");
  return {};
}

QString CheckMemberName(const QString &name) {
  // A name of blanks only counts as missing, but the length limit below counts blanks around the
  // name too.
  if (name.trimmed().isEmpty()) return QStringLiteral("请输入会员姓名。");
  if (name.size() > 10) return QStringLiteral("会员姓名最长10个字。");
  return {};
}

QString CheckMemberAddress(const QString &address) {
  if (address.size() > 60) return QStringLiteral("住址最长60个字。");
  return {};
}

QString CheckMemberClass(const QString &memberClass) {
  if (memberClass.trimmed().isEmpty()) return QStringLiteral("请选择会员类别。");
  if (memberClass.size() > 10) return QStringLiteral("会员类别最长10个字。");
  return {};
}

// "12.50" gives 12.5, while "12.345", ".5" and "-3" fail the pattern. "0.00" passes it, so zero
// needs its own check. On success *problem is left untouched, so callers go by the returned value.
std::optional<double> ReadMoneyAmount(const QString &text, double largest, QString *problem) {
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,2})?$"));
  const QString plain = store::HalfWidth(text).trimmed();
  if (!form.match(plain).hasMatch()) {
    *problem = QStringLiteral("金额“%1”无效：请输入大于0的数，最多两位小数。").arg(text);
    return std::nullopt;
  }
  const double amount = plain.toDouble();
  if (amount <= 0) {
    *problem = QStringLiteral("金额必须大于0。");
    return std::nullopt;
  }
  if (amount > largest) {
    *problem = QStringLiteral("金额不能超过%1元。").arg(store::MoneyText(largest));
    return std::nullopt;
  }
  return amount;
}

// Seven digits allow at most 9999999, well within qint64. "0" fits the pattern and is refused by
// the second test.
std::optional<qint64> ReadPointCount(const QString &text, QString *problem) {
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,7}$"));
  const QString plain = store::HalfWidth(text).trimmed();
  if (!form.match(plain).hasMatch() || plain.toLongLong() <= 0) {
    *problem = QStringLiteral("积分“%1”无效：请输入大于0的整数。").arg(text);
    return std::nullopt;
  }
  return plain.toLongLong();
}

}  // namespace members
