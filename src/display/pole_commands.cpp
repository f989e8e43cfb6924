/*
 * Builds the bytes of the pole display's commands from a lamp and an amount in cents, leaving the
 * sending to others.
 */
#include "display/pole_commands.h"

namespace display {

QByteArray PoleClear() { return QByteArray("\x1b\x40", 2); }

QByteArray PoleLampCommand(PoleLamp lamp) {
  return QByteArray("\x1b\x73", 2) + static_cast<char>(lamp);
}

QByteArray PoleDigits(qint64 cents) {
  // Negated as unsigned, since the smallest qint64 has no positive counterpart and plain negation
  // would overflow.
  const quint64 size = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
  const QByteArray yuan = QByteArray::number(size / 100);
  const QByteArray withCents =
      yuan + '.' + QByteArray::number(size % 100).rightJustified(2, '0');
  // The point takes no digit, hence the minus one: 999999.99 fits, while 1000000.00 needs nine and
  // becomes 1000000.
  if (withCents.size() - 1 <= PoleDigitCount) return withCents;
  if (yuan.size() <= PoleDigitCount) return yuan;
  return QByteArray(PoleDigitCount, '9');
}

QByteArray PoleNumberCommand(qint64 cents) {
  return QByteArray("\x1b\x51\x41", 3) + PoleDigits(cents) + '\r';
}

QByteArray PoleShow(PoleLamp lamp, qint64 cents) {
  return PoleLampCommand(lamp) + PoleNumberCommand(cents);
}

}  // namespace display
