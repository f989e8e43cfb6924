#include "weighed/weight_text.h"

#include "store/typed_thousandths.h"
#include "store/value_text.h"

namespace weighed {

namespace {

// A whole part too long for any weight reads as more than the largest one.
qint64 Magnitude(const store::TypedDigits &digits) {
  return store::TypedMagnitude(digits, 12, MaxWeightThousandths + 1);
}

}  // namespace

QString CheckWeightText(const QString &typed) {
  const store::TypedDigits digits = store::TakeApartTyped(typed);
  if (store::HalfWidth(typed).trimmed().isEmpty()) return QStringLiteral("错误：请输入重量。");
  if (!digits.number) {
    return QStringLiteral("错误：重量须为数字，如 0.535。");
  }
  if (digits.negative && !digits.IsZero()) return QStringLiteral("错误：重量不能为负数。");
  if (digits.decimals.size() > 3) return QStringLiteral("错误：重量最多保留三位小数。");
  if (digits.IsZero()) return QStringLiteral("错误：重量必须大于0。");
  if (Magnitude(digits) > MaxWeightThousandths)
    return QStringLiteral("错误：重量不能超过999.999。");
  return {};
}

qint64 ReadWeightThousandths(const QString &typed) {
  const store::TypedDigits digits = store::TakeApartTyped(typed);
  if (!digits.number) return 0;
  const qint64 magnitude = Magnitude(digits);
  return digits.negative ? -magnitude : magnitude;
}

}  // namespace weighed
