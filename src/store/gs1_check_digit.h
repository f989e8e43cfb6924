#pragma once

#include <QString>
#include <QStringView>

// The check digit that ends EAN-8, EAN-13 and the longer GS1 codes (a scale's 18-digit
// labels): a misread or mistyped digit almost always breaks it.
namespace store {

// The check digit (mod 10) of the digits before it, whatever their number.
int Gs1CheckDigit(QStringView digits);
// The digits with their check digit after them.
QString WithGs1CheckDigit(const QString &digits);
// Whether the code is all digits and its last one is the check digit of the others.
bool Gs1CheckDigitHolds(QStringView code);

}  // namespace store
