#include "store/document_numbers.h"

#include <QRegularExpression>
#include <algorithm>

#include "store/clock.h"
#include "store/schema.h"

namespace store {

namespace {

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Year, month, day and hour of a sale number; year, month and day of a purchase number.
constexpr int SaleStampLength = 10;
constexpr int PurchaseStampLength = 8;

// Whether shown carries the same time stamp as a number made at moment, followed by a serial.
bool SameStamp(const QString &shown, const QString &numberOfMoment, int stampLength) {
  return shown.size() > stampLength &&
         QStringView(shown).left(stampLength) == QStringView(numberOfMoment).left(stampLength);
}

}  // namespace

QString YearText(const QDateTime &moment) { return QString::number(moment.date().year()); }

QString CurrentYearText() { return YearText(Now()); }

QString YearTableName(int year, const QString &suffix) { return QString::number(year) + suffix; }

QString CurrentYearTable(const QString &suffix) { return CurrentYearText() + suffix; }

QString YearTableOfNumber(const QString &documentNumber, const QString &suffix) {
  return documentNumber.left(4) + suffix;
}

QList<int> YearsWithTable(Database &db, const QString &suffix) {
  static const QRegularExpression yearTable(QStringLiteral("^(\\d{4})(.+)$"));
  QList<int> years;
  for (const QString &table : db.Tables()) {
    const QRegularExpressionMatch match = yearTable.match(table);
    if (match.hasMatch() && match.captured(2) == suffix) years.append(match.captured(1).toInt());
  }
  std::sort(years.begin(), years.end());
  return years;
}

QString SaleNumber(const QDateTime &moment, qint64 storedThisYear) {
  const QDate date = moment.date();
  const QString serial = QStringLiteral("%1").arg(storedThisYear + 1, 4, 10, QLatin1Char('0'));
  return YearText(moment) + TwoDigits(date.month()) + TwoDigits(date.day()) +
         TwoDigits(moment.time().hour()) + serial;
}

QString ReturnNumber(const QDateTime &moment, qint64 storedThisYear) {
  const QString sale = SaleNumber(moment, storedThisYear);
  return sale.left(SaleStampLength) + QLatin1Char('T') + sale.mid(SaleStampLength);
}

QString TopUpNumber(const QDateTime &moment, qint64 storedThisYear) {
  const QString sale = SaleNumber(moment, storedThisYear);
  return sale.left(SaleStampLength) + QLatin1Char('C') + sale.mid(SaleStampLength);
}

QString PurchaseNumber(const QDateTime &moment, qint64 storedThisYear) {
  const QDate date = moment.date();
  return YearText(moment) + TwoDigits(date.month()) + TwoDigits(date.day()) +
         TwoDigits(moment.time().hour()) + TwoDigits(moment.time().minute()) +
         QString::number(storedThisYear + 1);
}

QString NextSaleNumber(Database &db, const QDateTime &moment) {
  return SaleNumber(moment, db.RecordCount(YearTableName(moment.date().year(), SalesSuffix)));
}

QString NextPurchaseNumber(Database &db, const QDateTime &moment) {
  return PurchaseNumber(moment,
                        db.RecordCount(YearTableName(moment.date().year(), PurchasesSuffix)));
}

namespace {

bool NumberTaken(Database &db, const QString &table, const QString &number,
                 const QString &column = QStringLiteral("自动单号")) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1").arg(Quoted(table), Quoted(column)),
                    {number})
              .isEmpty();
}

// The shown number when it is still of this moment and no other till has stored it since;
// else the next free one. Read inside the writing transaction, so two tills that race for
// one number meet in a conflict and the loser settles again.
QString SettleNumber(Database &db, const QString &shown, const QDateTime &moment,
                     const QString &suffix, int stampLength,
                     QString (*numberOf)(const QDateTime &, qint64)) {
  const QString table = YearTableName(moment.date().year(), suffix);
  if (SameStamp(shown, numberOf(moment, 0), stampLength) && !NumberTaken(db, table, shown)) {
    return shown;
  }
  // Counting gives the next number while no document was ever removed; a gap left by one
  // that was is stepped over.
  qint64 stored = db.RecordCount(table);
  QString number = numberOf(moment, stored);
  while (NumberTaken(db, table, number)) number = numberOf(moment, ++stored);
  return number;
}

}  // namespace

QString SettleSaleNumber(Database &db, const QString &shown, const QDateTime &moment) {
  return SettleNumber(db, shown, moment, SalesSuffix, SaleStampLength, SaleNumber);
}

QString SettleAdjustmentNumber(Database &db, int year) {
  const QString table = YearTableName(year, AdjustmentsSuffix);
  // Counting gives the next number while no record was ever removed; a number already taken
  // (a gap, or a shop from elsewhere) is stepped over, so the unique index never refuses it.
  qint64 stored = db.RecordCount(table);
  while (NumberTaken(db, table, QString::number(stored + 1), QStringLiteral("单号"))) ++stored;
  return QString::number(stored + 1);
}

QString SettleReturnNumber(Database &db, const QDateTime &moment) {
  // No number is shown before a return: the next free one of the series is settled.
  return SettleNumber(db, QString(), moment, ReturnsSuffix, SaleStampLength, ReturnNumber);
}

QString SettleLetteredNumber(Database &db, const QDateTime &moment, const QString &suffix,
                             QChar letter) {
  const QString table = YearTableName(moment.date().year(), suffix);
  const auto numberOf = [&](qint64 stored) {
    const QString sale = SaleNumber(moment, stored);
    return sale.left(SaleStampLength) + letter + sale.mid(SaleStampLength);
  };
  qint64 stored = db.RecordCount(table);
  QString number = numberOf(stored);
  while (NumberTaken(db, table, number)) number = numberOf(++stored);
  return number;
}

QString SettlePurchaseNumber(Database &db, const QString &shown, const QDateTime &moment) {
  return SettleNumber(db, shown, moment, PurchasesSuffix, PurchaseStampLength, PurchaseNumber);
}

QString OfflineSalePrefix(const QDateTime &moment, int tillId) {
  // The till takes one character, so the serial after it may grow past three digits without
  // meeting another till's number; the rare till beyond 35 takes two, behind a letter of
  // its own.
  const QString stamp = moment.toString(QStringLiteral("yyyyMMddHH"));
  if (tillId >= 1 && tillId <= 35) return stamp + QLatin1Char('L') + QString::number(tillId, 36).toUpper();
  return stamp + QLatin1Char('M') + QStringLiteral("%1").arg(tillId, 2, 36, QLatin1Char('0')).toUpper();
}

QString OfflineSaleNumber(const QDateTime &moment, int tillId, qint64 serial) {
  return OfflineSalePrefix(moment, tillId) + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

bool IsOfflineSaleNumber(const QString &number) {
  static const QRegularExpression form(QStringLiteral("^\\d{10}(L[1-9A-Z]|M[0-9A-Z]{2})\\d{3,}$"));
  return form.match(number).hasMatch();
}

}  // namespace store
