#pragma once

#include <QString>
#include <QtGlobal>

// A number typed by a person (a weight, a counted quantity) taken apart into its sign and
// digits, so it is read exactly, to the thousandth. Full-width digits and signs (a Chinese
// input method) read as their one-byte forms; blanks around it are ignored.
namespace store {

struct TypedDigits {
  bool number = false;
  bool negative = false;
  QString whole;     // without leading zeros
  QString decimals;  // without trailing zeros
  bool IsZero() const { return whole.isEmpty() && decimals.isEmpty(); }
};

TypedDigits TakeApartTyped(const QString &typed);
// The magnitude in thousandths, decimals beyond the third cut off; a whole part of more than
// maxWholeDigits digits reads as tooLarge.
qint64 TypedMagnitude(const TypedDigits &digits, int maxWholeDigits, qint64 tooLarge);

}  // namespace store
