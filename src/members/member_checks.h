#pragma once

#include <QString>
#include <optional>

// What the member forms and the counter accept. Each check returns the empty text, or the
// reason (without the "错误：" of the status bar).
namespace members {

// Card numbers: 1 to 20 letters or digits, nothing else (a blank in a card number is a
// misread scan).
QString CheckCardNumber(const QString &card);
// A telephone, when given, is 11 digits.
QString CheckTelephone(const QString &telephone);
// A PIN, when given, is 6 digits.
QString CheckPin(const QString &pin);
QString CheckMemberName(const QString &name);
QString CheckMemberAddress(const QString &address);
QString CheckMemberClass(const QString &memberClass);

// The largest amount one top-up may bring.
inline constexpr double LargestTopUp = 100000;
// A money amount typed by the cashier: a plain positive number of yuan with at most two
// decimals, not above largest. Gives the amount, or nothing with *problem set.
std::optional<double> ReadMoneyAmount(const QString &text, double largest, QString *problem);
// A number of points: a whole positive number of at most seven digits.
std::optional<qint64> ReadPointCount(const QString &text, QString *problem);

}  // namespace members
