#include "weighed/weight_text.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace weighed {

namespace {

// A typed weight taken apart into its sign and digits, so it is read exactly. Full-width
// digits and signs (a Chinese input method) read as their one-byte forms; blanks around it
// are ignored.
struct WeightDigits {
  bool number = false;
  bool negative = false;
  QString whole;     // without leading zeros
  QString decimals;  // without trailing zeros
};

WeightDigits TakeApart(const QString &typed) {
  static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
  const QString text = store::HalfWidth(typed).trimmed();
  const QRegularExpressionMatch match = form.match(text);
  WeightDigits digits;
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

bool IsZero(const WeightDigits &digits) {
  return digits.whole.isEmpty() && digits.decimals.isEmpty();
}

// The magnitude in thousandths, decimals beyond the third cut off; a whole part too long for
// any weight reads as more than the largest one.
qint64 Magnitude(const WeightDigits &digits) {
  if (digits.whole.size() > 12) return MaxWeightThousandths + 1;
  const qint64 whole = digits.whole.isEmpty() ? 0 : digits.whole.toLongLong();
  const qint64 part = (digits.decimals.left(3) + QStringLiteral("000")).left(3).toLongLong();
  return whole * 1000 + part;
}

}  // namespace

QString CheckWeightText(const QString &typed) {
  const WeightDigits digits = TakeApart(typed);
  if (store::HalfWidth(typed).trimmed().isEmpty()) return QStringLiteral("错误：请输入重量。");
  if (!digits.number) {
    return QStringLiteral("错误：重量须为数字，如 0.535。");
  }
  if (digits.negative && !IsZero(digits)) return QStringLiteral("错误：重量不能为负数。");
  if (digits.decimals.size() > 3) return QStringLiteral("错误：重量最多保留三位小数。");
  if (IsZero(digits)) return QStringLiteral("错误：重量必须大于0。");
  if (Magnitude(digits) > MaxWeightThousandths)
    return QStringLiteral("错误：重量不能超过999.999。");
  return {};
}

qint64 ReadWeightThousandths(const QString &typed) {
  const WeightDigits digits = TakeApart(typed);
  if (!digits.number) return 0;
  const qint64 magnitude = Magnitude(digits);
  return digits.negative ? -magnitude : magnitude;
}

}  // namespace weighed
