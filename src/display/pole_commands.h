#pragma once

#include <QByteArray>

// The commands of the common VFD pole display (客显): one row of eight digits and four lamps
// under it. ESC @ clears it, ESC s n lights one lamp (n the ASCII digit '0' … '4'), ESC Q A
// <digits> CR shows a number: digits '0'-'9' and one decimal point, which takes no digit of its
// own.
namespace display {

enum class PoleLamp : char {
  None = '0',
  Price = '1',     // 单价
  Total = '2',     // 总计
  Received = '3',  // 收款
  Change = '4',    // 找零
};

inline constexpr int PoleDigitCount = 8;

QByteArray PoleClear();
QByteArray PoleLampCommand(PoleLamp lamp);
// The amount in cents as the pole shows it: "12.50". An amount with more digits than the pole
// has loses its cents ("1234567", whole yuan), and one that still does not fit shows all nines.
// The pole has no minus sign: a negative amount shows its size.
QByteArray PoleDigits(qint64 cents);
QByteArray PoleNumberCommand(qint64 cents);
// The lamp, then the number.
QByteArray PoleShow(PoleLamp lamp, qint64 cents);

}  // namespace display
