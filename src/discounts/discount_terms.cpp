#include "discounts/discount_terms.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace discounts {

namespace {

// A plain decimal: digits, at most one point. Gives the number in hundredths and the count
// of decimals typed, or nothing when the text is no such number.
struct Decimal {
  qint64 hundredths = 0;
  int decimals = 0;
  bool negative = false;
};

std::optional<Decimal> ReadDecimal(QString text) {
  text = text.trimmed();
  static const QRegularExpression form(QStringLiteral("^([-+]?)\\s*([0-9]{1,9})(?:\\.([0-9]*))?$"));
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  Decimal d;
  d.negative = m.captured(1) == QLatin1String("-");
  const QString fraction = m.captured(3);
  d.decimals = int(fraction.size());
  qint64 value = m.captured(2).toLongLong() * 100;
  if (!fraction.isEmpty()) value += fraction.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
  d.hundredths = value;
  // Digits beyond the second count only when they say something: "9.50折" is 9.5折.
  static const QRegularExpression zeros(QStringLiteral("^0*$"));
  if (d.decimals > 2 && zeros.match(fraction.mid(2)).hasMatch()) d.decimals = 2;
  return d;
}

// value / 10^places, without the zeros at the end: (9550, 3) → "9.55".
QString ScaledText(qint64 value, int places) {
  qint64 unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  QString text = QString::number(value / unit);
  const qint64 rest = value % unit;
  if (rest != 0) {
    QString fraction = QStringLiteral("%1").arg(rest, places, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    text += QLatin1Char('.') + fraction;
  }
  return text;
}

QString HundredthsText(qint64 hundredths) { return ScaledText(hundredths, 2); }

}  // namespace

RateReading ReadDiscountRate(const QString &typed) {
  QString text = store::HalfWidth(typed).trimmed();
  RateReading r;
  const bool zhe = text.endsWith(QStringLiteral("折"));
  const bool percent = text.endsWith(QLatin1Char('%'));
  if (!zhe && !percent) {
    r.error = NoDiscountFormMessage;
    return r;
  }
  text.chop(1);
  const std::optional<Decimal> d = ReadDecimal(text);
  if (!d) {
    r.error = NoDiscountFormMessage;
    return r;
  }
  if (d->negative && d->hundredths != 0) {
    r.error = NegativeDiscountMessage;
    return r;
  }
  if (d->decimals > 2) {
    r.error = TooManyDecimalsMessage;
    return r;
  }
  if (percent) {
    if (d->hundredths > 10000) {
      r.error = DiscountAboveAllMessage;
      return r;
    }
    r.pay = int(FullPrice - d->hundredths);
    return r;
  }
  // 折: up to 10 it is tenths of the price (9.5折 = 95%); a whole number from 11 to 99 is
  // the shop's short form of the same (95折 = 9.5折). Anything else is no price a shop means.
  if (d->hundredths <= 1000) {
    r.pay = int(d->hundredths * 10);
    return r;
  }
  if (d->decimals == 0 && d->hundredths < 10000) {
    r.pay = int(d->hundredths);
    return r;
  }
  r.error = QStringLiteral("错误：“%1”不是折扣：最多10折（原价）。").arg(typed.trimmed());
  return r;
}

QString ZheText(int pay) {
  if (pay >= FullPrice) return QStringLiteral("不打折");
  // pay is in ten-thousandths; 折 counts tenths: 9000 → 9, 9550 → 9.55, 8775 → 8.775.
  return ScaledText(pay, 3) + QStringLiteral("折");
}

QString PercentOffText(int pay) { return HundredthsText(FullPrice - pay) + QLatin1Char('%'); }

QString BothFormsText(int pay) {
  if (pay >= FullPrice) return QStringLiteral("不打折 = 优惠0%");
  return ZheText(pay) + QStringLiteral(" = 优惠") + PercentOffText(pay);
}

QString PercentOffOfTyped(const QString &typed) {
  const QString text = store::HalfWidth(typed).trimmed();
  if (!text.endsWith(QStringLiteral("折")) && !text.endsWith(QLatin1Char('%'))) return typed.trimmed();
  const RateReading rate = ReadDiscountRate(text);
  if (!rate.pay) return typed.trimmed();
  return HundredthsText(FullPrice - *rate.pay);
}

QString ZheOfPercentOff(const QString &percentOff) {
  const std::optional<Decimal> d = ReadDecimal(store::HalfWidth(percentOff));
  if (!d || d->negative || d->decimals > 2 || d->hundredths > FullPrice) return {};
  return ZheText(int(FullPrice - d->hundredths));
}

qint64 AmountAtRate(qint64 thousandths, int pay) {
  // In cents first, so the half-cent rounds the way the books round money.
  const __int128 product = __int128(thousandths) * pay;  // thousandths × ten-thousandths
  const __int128 per = __int128(FullPrice) * 10;         // to cents
  const __int128 cents = product >= 0 ? (product + per / 2) / per : -((-product + per / 2) / per);
  return qint64(cents) * 10;
}

std::optional<qint64> ReadTypedMoney(const QString &typed, QString *error) {
  const std::optional<Decimal> d = ReadDecimal(store::HalfWidth(typed));
  QString problem;
  if (!d) {
    problem = NoMoneyMessage;
  } else if (d->negative && d->hundredths != 0) {
    problem = NegativeMoneyMessage;
  } else if (d->decimals > 2) {
    problem = MoneyDecimalsMessage;
  }
  if (!problem.isEmpty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return d->hundredths * 10;
}

int SavedPercentHundredths(qint64 saved, qint64 base) {
  if (base <= 0 || saved <= 0) return 0;
  const __int128 scaled = __int128(saved) * 10000;
  return int((scaled + base - 1) / base);
}

QString PercentText(int hundredths) { return HundredthsText(hundredths) + QLatin1Char('%'); }

}  // namespace discounts
