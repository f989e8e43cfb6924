/*
 * Turns days, months and years into periods and tests document numbers against them as text: a
 * number's first eight characters are compared with yyyyMMdd, whose text order is date order.
 * NumberRange gives a query its rough bounds, and NumberInPeriod then decides on the number
 * itself.
 */
#include "figures/figure_period.h"

namespace figures {

namespace {

// yyyyMMdd, written directly: a period's walk compares every document number with it.
QString DayText(const QDate &day) {
  if (!day.isValid()) return {};
  const int year = day.year();
  if (year < 1000 || year > 9999) return day.toString(QStringLiteral("yyyyMMdd"));
  const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                        day.month() / 10, day.month() % 10, day.day() / 10, day.day() % 10};
  QString text(8, Qt::Uninitialized);
  for (int i = 0; i < 8; ++i) text[i] = QChar(u'0' + digits[i]);
  return text;
}

// The first text past every number of the day: its last digit one higher.
QString AfterDay(const QDate &day) {
  QString after = DayText(day);
  // 20240131 becomes 20240132 and 20240109 becomes "2024010:", the character after 9, so a longer
  // number starting with the last day still sorts below the bound.
  after.back() = QChar(after.back().unicode() + 1);
  return after;
}

}  // namespace

FigurePeriod DayPeriod(const QDate &day) { return {day, day, {}, {}, {}}; }

FigurePeriod MonthPeriod(const QDate &dayInMonth) {
  const QDate first(dayInMonth.year(), dayInMonth.month(), 1);
  // Stepping back from the next month's first day finds the month's length: February 2024 ends on
  // the 29th.
  return {first, first.addMonths(1).addDays(-1), {}, {}, {}};
}

FigurePeriod YearPeriod(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31), {}, {}, {}}; }

QList<FigurePeriod> YearParts(const QDate &first, const QDate &last) {
  QList<FigurePeriod> parts;
  for (int year = first.year(); year <= last.year(); ++year) {
    // 2023-12-30 to 2024-01-02 gives two parts, cut at the year's end.
    parts.append({qMax(first, QDate(year, 1, 1)), qMin(last, QDate(year, 12, 31)), {}, {}, {}});
  }
  return parts;
}

bool NumberInPeriod(const FigurePeriod &period, const QString &number) {
  if (number.size() < 8) return false;
  const QStringView day = QStringView(number).left(8);
  return day >= QStringView(DayText(period.first)) && day <= QStringView(DayText(period.last));
}

QVariantList NumberRange(const FigurePeriod &period) {
  return {DayText(period.first), AfterDay(period.last)};
}

}  // namespace figures
