/*
 * Gives each span its title text, its membership test, its bar number and its figures period.
 * PeriodBar does not check the period, so InPeriod has to be asked first: 5 April would otherwise
 * land on bar 5 of a March chart.
 */
#include "charts/chart_period.h"

#include "store/value_text.h"

namespace charts {

QString PeriodTitleStem(TimeSpan span, const QDate &date) {
  switch (span) {
    case TimeSpan::Year:
      return QString::number(date.year()) + QStringLiteral("年");
    case TimeSpan::Month:
      return QString::number(date.year()) + QStringLiteral("年") + QString::number(date.month()) +
             QStringLiteral("月");
    case TimeSpan::Day:
      break;
  }
  return store::DateTimeText(QDateTime(date, QTime(0, 0)));
}

bool InPeriod(const QDateTime &moment, TimeSpan span, const QDate &date) {
  const QDate day = moment.date();
  // An invalid moment has year 0, so it falls outside the period of any valid date.
  if (day.year() != date.year()) return false;
  if (span == TimeSpan::Year) return true;
  if (day.month() != date.month()) return false;
  return span == TimeSpan::Month || day.day() == date.day();
}

int PeriodBar(const QDateTime &moment, TimeSpan span) {
  switch (span) {
    case TimeSpan::Year:
      return moment.date().month();
    case TimeSpan::Month:
      return moment.date().day();
    case TimeSpan::Day:
      break;
  }
  // Bars count from 1: 13:05 gives 13 and 00:30 gives 24, so callers index their lists with bar -
  // 1.
  return HourBar(moment.time().hour());
}

figures::FigurePeriod FigurePeriodOf(TimeSpan span, const QDate &date) {
  switch (span) {
    case TimeSpan::Year:
      return figures::YearPeriod(date.year());
    case TimeSpan::Month:
      return figures::MonthPeriod(date);
    case TimeSpan::Day:
      break;
  }
  return figures::DayPeriod(date);
}

}  // namespace charts
