#include "stocktake/count_quantity.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace stocktake {

namespace {

struct QuantityDigits {
  bool number = false;
  bool negative = false;
  QString whole;     // without leading zeros
  QString decimals;  // without trailing zeros
};

// Full-width digits and signs (a Chinese input method) read as their one-byte forms; blanks
// around the number are ignored.
QuantityDigits TakeApart(const QString &typed) {
  static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
  const QRegularExpressionMatch match = form.match(store::HalfWidth(typed).trimmed());
  QuantityDigits digits;
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
    return digits;
  }
  digits.number = true;
  digits.negative = match.captured(1) == QLatin1String("-");
  digits.whole = match.captured(2);
  while (digits.whole.startsWith(QLatin1Char('0'))) digits.whole.remove(0, 1);
  digits.decimals = match.captured(3);
  while (digits.decimals.endsWith(QLatin1Char('0'))) digits.decimals.chop(1);
  return digits;
}

qint64 Magnitude(const QuantityDigits &digits) {
  if (digits.whole.size() > 9) return MaxCountThousandths + 1;
  const qint64 whole = digits.whole.isEmpty() ? 0 : digits.whole.toLongLong();
  return whole * 1000 + (digits.decimals.left(3) + QStringLiteral("000")).left(3).toLongLong();
}

}  // namespace

QString CheckQuantityText(const QString &typed, bool weighed, const QString &what) {
  if (store::HalfWidth(typed).trimmed().isEmpty()) {
    return QStringLiteral("错误：请输入%1。").arg(what);
  }
  const QuantityDigits digits = TakeApart(typed);
  if (!digits.number) {
    return QStringLiteral("错误：%1“%2”不是数字。").arg(what, typed.trimmed());
  }
  const bool zero = digits.whole.isEmpty() && digits.decimals.isEmpty();
  if (digits.negative && !zero) return QStringLiteral("错误：%1不能为负数。").arg(what);
  if (digits.decimals.size() > 3) return QStringLiteral("错误：%1最多三位小数。").arg(what);
  if (!weighed && !digits.decimals.isEmpty()) {
    return QStringLiteral("错误：按件计的商品%1须为整数。").arg(what);
  }
  if (Magnitude(digits) > MaxCountThousandths) {
    return QStringLiteral("错误：%1不能超过999999.999。").arg(what);
  }
  return {};
}

qint64 ReadQuantityThousandths(const QString &typed) {
  const QuantityDigits digits = TakeApart(typed);
  if (!digits.number) return 0;
  return digits.negative ? -Magnitude(digits) : Magnitude(digits);
}

}  // namespace stocktake
