#include "store/exact_money.h"

#include <algorithm>
#include <cmath>

#include "store/value_text.h"

namespace store {

namespace {

// Beyond this the books do not count (a trillion yuan).
constexpr double LargestYuan = 1e12;

// Decimals written after the point of the leading number, however it is spelt.
int DecimalsOf(QByteArrayView text) {
  qsizetype k = 0;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
  if (k >= text.size() || text[k] != '.') return 0;
  int decimals = 0;
  for (++k; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++decimals;
  return decimals;
}

// Single precision moves a price by a few parts in a hundred million: a text of more than
// three decimals that close to a whole cent is that cent.
bool SinglePrecisionCent(double yuan, int decimals) {
  return decimals > 3 &&
         std::fabs(yuan * 100.0 - std::round(yuan * 100.0)) <= std::fabs(yuan) * 1e-5 + 1e-9;
}

qint64 FromYuan(double yuan, int decimals) {
  if (!std::isfinite(yuan)) return 0;
  yuan = qBound(-LargestYuan, yuan, LargestYuan);
  if (SinglePrecisionCent(yuan, decimals)) return std::llround(yuan * 100.0) * 10;
  return std::llround(yuan * 1000.0);
}

bool IsAsciiBytes(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The form the program stores amounts in, at most three decimals ("12", "-4.5", "0.125"),
// read exactly in thousandths; false for any other form. Below a trillion yuan the general
// reading of such a text comes to the same whole number of thousandths.
bool PlainThousandths(QByteArrayView text, qint64 *thousandths) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  const bool negative = n > 0 && text[0] == '-';
  if (negative) ++i;
  const qsizetype digits = i;
  qint64 whole = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (i - digits >= 12) return false;
    whole = whole * 10 + (text[i] - '0');
  }
  if (i == digits) return false;
  qint64 fraction = 0;
  int places = 0;
  if (i < n && text[i] == '.') {
    for (++i; i < n && places < 3 && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
      fraction = fraction * 10 + (text[i] - '0');
    }
    if (places == 0) return false;
  }
  if (i != n) return false;
  for (; places < 3; ++places) fraction *= 10;
  *thousandths = negative ? -(whole * 1000 + fraction) : whole * 1000 + fraction;
  return true;
}

}  // namespace

qint64 ReadThousandths(const QString &text) {
  const QString half = HalfWidth(text);
  return FromYuan(ReadDouble(half), DecimalsOf(half.toLatin1()));
}

qint64 ReadThousandthsUtf8(QByteArrayView utf8) {
  qint64 plain = 0;
  if (PlainThousandths(utf8, &plain)) return plain;
  // ASCII is its own half-width form; any other text is read as its text is.
  if (!IsAsciiBytes(utf8)) return ReadThousandths(QString::fromUtf8(utf8));
  return FromYuan(ReadDoubleUtf8(utf8), DecimalsOf(utf8));
}

QString ThousandthsText(qint64 thousandths) {
  // Written from the back into a buffer: reports turn every row's amount into text.
  const bool negative = thousandths < 0;
  const quint64 magnitude = negative ? quint64(-(thousandths + 1)) + 1 : quint64(thousandths);
  char buffer[32];
  char *const end = buffer + sizeof buffer;
  char *p = end;
  quint64 fraction = magnitude % 1000;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    for (; digits > 0; --digits) {
      *--p = char('0' + fraction % 10);
      fraction /= 10;
    }
    *--p = '.';
  }
  quint64 whole = magnitude / 1000;
  do {
    *--p = char('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--p = '-';
  return QString::fromLatin1(p, end - p);
}

QString ShownAmountText(const QString &stored) {
  const QString half = HalfWidth(stored);
  if (!SinglePrecisionCent(ReadDouble(half), DecimalsOf(half.toLatin1()))) return stored;
  return ThousandthsText(ReadThousandths(stored));
}

namespace {

qint64 ChargeOfPriceTimesQuantity(double price, double quantity) {
  const double charge = price * quantity;
  if (!std::isfinite(charge) || std::fabs(charge) > LargestYuan) return 0;
  return std::llround(charge * 100.0) * 10;
}

}  // namespace

qint64 LineChargeThousandths(const QString &price, const QString &quantity, const QString &subtotal) {
  if (!subtotal.trimmed().isEmpty()) return ReadThousandths(subtotal);
  return ChargeOfPriceTimesQuantity(ReadDouble(price), ReadDouble(quantity));
}

qint64 LineChargeThousandthsUtf8(QByteArrayView price, QByteArrayView quantity,
                                 QByteArrayView subtotal) {
  // ASCII reads the same as its text; anything else (full-width digits, other blanks) takes
  // the way through the texts.
  if (!IsAsciiBytes(price) || !IsAsciiBytes(quantity) || !IsAsciiBytes(subtotal)) {
    return LineChargeThousandths(QString::fromUtf8(price), QString::fromUtf8(quantity),
                                 QString::fromUtf8(subtotal));
  }
  const bool blank = std::all_of(subtotal.begin(), subtotal.end(),
                                 [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  if (!blank) return ReadThousandthsUtf8(subtotal);
  return ChargeOfPriceTimesQuantity(ReadDoubleUtf8(price), ReadDoubleUtf8(quantity));
}

qint64 RoundedToCents(qint64 thousandths) { return CentsOfThousandths(thousandths) * 10; }

qint64 CentsOfThousandths(qint64 thousandths) {
  return thousandths >= 0 ? (thousandths + 5) / 10 : -((-thousandths + 5) / 10);
}

QString CentsTextOfThousandths(qint64 thousandths) {
  const qint64 cents = CentsOfThousandths(thousandths);
  const qint64 magnitude = cents < 0 ? -cents : cents;
  return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
         QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace store
