/*
 * Decides when a promotion is in force and turns its fields into the texts people read. RunsAt
 * answers for one moment including the hours, StateAt for the dates alone, so a promotion can show
 * as running while RunsAt is false. Nothing here checks the terms or reads the database; the free
 * functions convert dates, times and typed barcodes.
 */
#include "promotions/promotion.h"

#include <QRegularExpression>

#include "discounts/discount_terms.h"
#include "store/value_text.h"

namespace promotions {

bool Promotion::RunsAt(const QDateTime &moment) const {
  if (stopped) return false;
  const QDate day = moment.date();
  if (day < start || day > end) return false;
  if (!HasHours()) return true;
  const QTime now = moment.time();
  // An evening that runs past midnight (20:00 to 02:00) holds on both sides of it.
  if (fromTime <= toTime) return now >= fromTime && now < toTime;
  // With 20:00 to 02:00, 23:30 passes the first test and 01:59 the second, while 02:00 passes
  // neither.
  return now >= fromTime || now < toTime;
}

QString Promotion::StateAt(const QDateTime &moment) const {
  // A stop outranks the dates, so a stopped promotion never shows as not started or ended.
  if (stopped) return Stopped;
  if (moment.date() < start) return NotStarted;
  if (moment.date() > end) return Ended;
  return Running;
}

QString Promotion::GoodsText() const {
  if (scope == WholeShop) return QStringLiteral("全场");
  if (scope == WholeCategory) return QStringLiteral("类别：") + category;
  return barcodes.join(QStringLiteral("，"));
}

QString Promotion::TermsText() const {
  const QString v = store::NumberText(store::ReadDouble(value));
  if (kind == PercentOff) {
    // Shops think in 折: the list says both.
    const QString zhe = discounts::ZheOfPercentOff(value);
    // When there is no 折 wording for the value, the percentage stands alone.
    return zhe.isEmpty() ? QStringLiteral("减%1%").arg(v) : QStringLiteral("减%1%（%2）").arg(v, zhe);
  }
  if (kind == SpecialPrice) return QStringLiteral("%1元").arg(store::MoneyText(store::ReadDouble(value)));
  if (kind == SpendAndSave) {
    return QStringLiteral("满%1减%2").arg(v, store::NumberText(store::ReadDouble(saving)));
  }
  return QStringLiteral("买%1送1").arg(v);
}

QString Promotion::PeriodText() const {
  QString text = DateText(start) + QStringLiteral(" 至 ") + DateText(end);
  if (HasHours()) {
    text += QStringLiteral("，每天") + TimeText(fromTime) + QStringLiteral("-") + TimeText(toTime);
  }
  return text;
}

QString DateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Text in another form gives an invalid QDate, not an error.
QDate ReadDate(const QString &text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

QString TimeText(const QTime &time) {
  return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

QStringList SplitBarcodes(const QString &text) {
  static const QRegularExpression separators(QStringLiteral("[,，、;；\\s]+"));
  QStringList barcodes;
  // The first appearance sets the order: "690,691，690" gives 690, 691.
  for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
    if (!barcodes.contains(piece)) barcodes.append(piece);
  }
  return barcodes;
}

}  // namespace promotions
