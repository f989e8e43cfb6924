#include "store/exact_money.h"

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

}  // namespace

qint64 ReadThousandths(const QString &text) {
  const QString half = HalfWidth(text);
  return FromYuan(ReadDouble(half), DecimalsOf(half.toLatin1()));
}

qint64 ReadThousandthsUtf8(QByteArrayView utf8) {
  return FromYuan(ReadDoubleUtf8(utf8), DecimalsOf(utf8));
}

QString ThousandthsText(qint64 thousandths) {
  const bool negative = thousandths < 0;
  const quint64 magnitude = negative ? quint64(-(thousandths + 1)) + 1 : quint64(thousandths);
  QString text = QString::number(magnitude / 1000);
  quint64 fraction = magnitude % 1000;
  if (fraction != 0) {
    QString decimals = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    text += QLatin1Char('.') + decimals;
  }
  return negative ? QLatin1Char('-') + text : text;
}

QString ShownAmountText(const QString &stored) {
  const QString half = HalfWidth(stored);
  if (!SinglePrecisionCent(ReadDouble(half), DecimalsOf(half.toLatin1()))) return stored;
  return ThousandthsText(ReadThousandths(stored));
}

qint64 LineChargeThousandths(const QString &price, const QString &quantity, const QString &subtotal) {
  if (!subtotal.trimmed().isEmpty()) return ReadThousandths(subtotal);
  const double charge = ReadDouble(price) * ReadDouble(quantity);
  if (!std::isfinite(charge) || std::fabs(charge) > LargestYuan) return 0;
  return std::llround(charge * 100.0) * 10;
}

qint64 RoundedToCents(qint64 thousandths) { return CentsOfThousandths(thousandths) * 10; }

qint64 CentsOfThousandths(qint64 thousandths) {
  return thousandths >= 0 ? (thousandths + 5) / 10 : -((-thousandths + 5) / 10);
}

}  // namespace store
