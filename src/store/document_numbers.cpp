#include "store/document_numbers.h"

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

QString SaleNumber(const QDateTime &moment, qint64 storedThisYear) {
  const QDate date = moment.date();
  const QString serial = QStringLiteral("%1").arg(storedThisYear + 1, 4, 10, QLatin1Char('0'));
  return YearText(moment) + TwoDigits(date.month()) + TwoDigits(date.day()) +
         TwoDigits(moment.time().hour()) + serial;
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

QString SettleSaleNumber(Database &db, const QString &shown, const QDateTime &moment) {
  if (SameStamp(shown, SaleNumber(moment, 0), SaleStampLength)) return shown;
  return NextSaleNumber(db, moment);
}

QString SettlePurchaseNumber(Database &db, const QString &shown, const QDateTime &moment) {
  if (SameStamp(shown, PurchaseNumber(moment, 0), PurchaseStampLength)) return shown;
  return NextPurchaseNumber(db, moment);
}

}  // namespace store
