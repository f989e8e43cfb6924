/*
 * Takes a typed number apart into its sign and bare digits, then turns those digits into whole
 * thousandths without passing through floating point. Callers must look at number first, since an
 * unreadable text leaves the same empty digits as a zero.
 */
#include "store/typed_thousandths.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace store {

TypedDigits TakeApartTyped(const QString &typed) {
  static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
  const QRegularExpressionMatch match = form.match(HalfWidth(typed).trimmed());
  TypedDigits digits;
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

qint64 TypedMagnitude(const TypedDigits &digits, int maxWholeDigits, qint64 tooLarge) {
  if (digits.whole.size() > maxWholeDigits) return tooLarge;
  const qint64 whole = digits.whole.isEmpty() ? 0 : digits.whole.toLongLong();
  // Padding before the cut yields exactly three digits: 5 becomes 500, 2345 becomes 234, nothing
  // becomes 000.
  const qint64 part = (digits.decimals.left(3) + QStringLiteral("000")).left(3).toLongLong();
  return whole * 1000 + part;
}

}  // namespace store
