/*
 * Sorts a printer address by its first character: a slash means a device path, anything else a
 * host with an optional port, and a text that fits neither is quoted in the problem message as
 * typed.
 */
#include "receipts/printer_address.h"

#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>

namespace receipts {

std::optional<PrinterAddress> ParsePrinterAddress(const QString &text, QString *problem) {
  const QString plain = text.trimmed();
  PrinterAddress address;
  if (plain.startsWith(QLatin1Char('/'))) {
    static const QRegularExpression device(QStringLiteral("^/dev/[A-Za-z0-9_./-]+$"));
    // The pattern admits dots, so /dev/../etc/x passes it; cleanPath turns that into /etc/x, and
    // the comparison fails.
    if (device.match(plain).hasMatch() && QDir::cleanPath(plain) == plain) {
      address.devicePath = plain;
      return address;
    }
  } else {
    // host, host:port or [v6]:port; a host is letters, digits, dots and hyphens.
    static const QRegularExpression network(QStringLiteral(
        "^(?:\\[([0-9A-Fa-f:.]+)\\]|([A-Za-z0-9](?:[A-Za-z0-9.-]{0,252}[A-Za-z0-9])?))"
        "(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = network.match(plain);
    const QString v6 = m.captured(1);
    // The bracket pattern only limits the characters; QHostAddress decides whether they form an
    // address.
    const bool hostOk = m.hasMatch() && (v6.isEmpty() || !QHostAddress(v6).isNull());
    const int port = m.captured(3).isEmpty() ? 9100 : m.captured(3).toInt();
    // Five digits reach up to 99999, beyond the quint16 range.
    if (hostOk && port >= 1 && port <= 65535) {
      address.network = true;
      address.host = v6.isEmpty() ? m.captured(2) : v6;
      address.port = quint16(port);
      return address;
    }
  }
  *problem = PrinterAddressInvalid.arg(text);
  return std::nullopt;
}

}  // namespace receipts
