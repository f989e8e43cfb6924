/*
 * Checks a typed quantity and converts it to whole thousandths. Both public functions take the
 * text apart the same way, so what the check accepted is what the reader converts. The check
 * returns the first problem it meets.
 */
#include "stocktake/count_quantity.h"

#include "store/typed_thousandths.h"
#include "store/value_text.h"

namespace stocktake {

namespace {

// The last argument is one above the largest count, the smallest value that the check refuses.
qint64 Magnitude(const store::TypedDigits &digits) {
  return store::TypedMagnitude(digits, 9, MaxCountThousandths + 1);
}

}  // namespace

QString CheckQuantityText(const QString &typed, bool weighed, const QString &what) {
  if (store::HalfWidth(typed).trimmed().isEmpty()) {
    return QStringLiteral("错误：请输入%1。").arg(what);
  }
  const store::TypedDigits digits = store::TakeApartTyped(typed);
  if (!digits.number) {
    return QStringLiteral("错误：%1“%2”不是数字。").arg(what, typed.trimmed());
  }
  // A typed "-0" passes, since it is zero.
  if (digits.negative && !digits.IsZero()) return QStringLiteral("错误：%1不能为负数。").arg(what);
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
  const store::TypedDigits digits = store::TakeApartTyped(typed);
  // Text that is no number reads as 0, just like a real zero, so the check must come first.
  if (!digits.number) return 0;
  return digits.negative ? -Magnitude(digits) : Magnitude(digits);
}

}  // namespace stocktake
