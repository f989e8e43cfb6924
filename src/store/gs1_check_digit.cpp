#include "store/gs1_check_digit.h"

namespace store {

int Gs1CheckDigit(QStringView digits) {
  // From the right: the digit next to the check digit counts three times, the next once, and
  // so on, whatever the length.
  int sum = 0;
  bool triple = true;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    const int digit = digits[i].unicode() - '0';
    sum += triple ? digit * 3 : digit;
    triple = !triple;
  }
  return (10 - sum % 10) % 10;
}

QString WithGs1CheckDigit(const QString &digits) {
  return digits + QString::number(Gs1CheckDigit(digits));
}

bool Gs1CheckDigitHolds(QStringView code) {
  if (code.size() < 2) return false;
  for (const QChar c : code) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return Gs1CheckDigit(code.first(code.size() - 1)) == code.last().unicode() - '0';
}

}  // namespace store
