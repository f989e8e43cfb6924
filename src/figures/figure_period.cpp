/*
 * Builds periods of whole days, both ends included, and turns them into text bounds for document
 * numbers that begin with yyyyMMdd. Such fixed-width digits sort as text in date order, which the
 * comparisons here rely on.
 */
#include "figures/figure_period.h"

namespace figures {

namespace {

QString DayText(const QDate &day) { return day.toString(QStringLiteral("yyyyMMdd")); }

// The first text past every number of the day: its last digit one higher.
QString AfterDay(const QDate &day) {
  // 20240331 becomes 20240332; a final 9 becomes a colon, the character after 9, which still sorts
  // past every number of that day.
  QString after = DayText(day);
  after.back() = QChar(after.back().unicode() + 1);
  return after;
}

}  // namespace

FigurePeriod DayPeriod(const QDate &day) { return {day, day, {}, {}, {}}; }

FigurePeriod MonthPeriod(const QDate &dayInMonth) {
  const QDate first(dayInMonth.year(), dayInMonth.month(), 1);
  return {first, first.addMonths(1).addDays(-1), {}, {}, {}};
}

FigurePeriod YearPeriod(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31), {}, {}, {}}; }

QList<FigurePeriod> YearParts(const QDate &first, const QDate &last) {
  QList<FigurePeriod> parts;
  for (int year = first.year(); year <= last.year(); ++year) {
    // The first and last years are cut to the given dates, and years between stay whole; a last
    // year before the first gives no parts.
    parts.append({qMax(first, QDate(year, 1, 1)), qMin(last, QDate(year, 12, 31)), {}, {}, {}});
  }
  return parts;
}

bool NumberInPeriod(const FigurePeriod &period, const QString &number) {
  return number.size() >= 8 && number.left(8) >= DayText(period.first) &&
         number.left(8) <= DayText(period.last);
}

QVariantList NumberRange(const FigurePeriod &period) {
  return {DayText(period.first), AfterDay(period.last)};
}

}  // namespace figures
