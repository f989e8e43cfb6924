/*
 * Compares figures computed in two ways by turning both into text and reporting the first pair
 * that differs. YearMismatch is the entry point: it walks the year, its months and the chosen
 * days, handing each to PeriodMismatch and each month to ReportMismatch as well. These read both
 * versions, format them with Texts and let Differs word the result. An empty string means
 * agreement all the way through, and every step runs only while the result so far is empty.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "charts/bar_values.h"
#include "charts/pie_chart.h"
#include "charts/summary_bar_values.h"
#include "charts/summary_pie_groups.h"
#include "reports/periodic_report.h"
#include "reports/summary_report.h"
#include "store/database.h"
#include "store/value_text.h"

// Every figure the charts and the monthly report read from the summaries, against the same
// figure walked from the documents' lines. Empty when all agree, else the first difference.
namespace summary_checks {

// Seventeen significant digits tell any two different doubles apart, so the comparison is exact,
// with no tolerance: 0.1 + 0.2 prints 0.30000000000000004 and does not match 0.3.
inline QString Texts(const QList<double> &values) {
  QStringList texts;
  for (const double value : values) texts.append(QString::number(value, 'g', 17));
  return texts.join(QLatin1Char(' '));
}

inline QString Texts(const QList<int> &values) {
  QStringList texts;
  for (const int value : values) texts.append(QString::number(value));
  return texts.join(QLatin1Char(' '));
}

// Groups are written in list order, so the same names and amounts in another order count as a
// difference: "a=10 b=5" is not "b=5 a=10".
inline QString Texts(const QList<charts::PieGroup> &groups) {
  QStringList texts;
  for (const charts::PieGroup &group : groups) {
    texts.append(group.name + QLatin1Char('=') + QString::number(group.amount, 'g', 17));
  }
  return texts.join(QLatin1Char(' '));
}

// Texts "10" and "10" give an empty result; "10" and "12.5" under the label x give "x: summary
// [10] walk [12.5]".
inline QString Differs(const QString &what, const QString &summary, const QString &walk) {
  if (summary == walk) return {};
  return what + QStringLiteral(": summary [") + summary + QStringLiteral("] walk [") + walk +
         QLatin1Char(']');
}

inline QString PeriodMismatch(store::Database &db, charts::TimeSpan span, const QDate &date) {
  // Leads each message, so a failure names the date and span it came from.
  const QString period = date.toString(Qt::ISODate) + QStringLiteral(" span ") +
                         QString::number(int(span)) + QLatin1Char(' ');
  const charts::SaleHeaderBars summaryBars = charts::ReadSummarySaleHeaderBars(db, span, date);
  const charts::SaleHeaderBars walkBars = charts::ReadSaleHeaderBars(db, span, date);
  QString problem = Differs(period + QStringLiteral("amounts"), Texts(summaryBars.amounts),
                            Texts(walkBars.amounts));
  // Without this guard, a later figure that agrees would overwrite the difference already found
  // with an empty string.
  if (problem.isEmpty()) {
    problem = Differs(period + QStringLiteral("counts"), Texts(summaryBars.counts),
                      Texts(walkBars.counts));
  }
  if (problem.isEmpty()) {
    problem = Differs(period + QStringLiteral("profit"),
                      Texts(charts::ReadSummaryProfitBars(db, span, date)),
                      Texts(charts::ReadProfitBars(db, span, date)));
  }
  for (const charts::PieChartType type :
       {charts::PieChartType::SupplierPurchases, charts::PieChartType::CategorySales,
        charts::PieChartType::CategoryPurchases}) {
    // Tested before reading, so a difference found earlier also spares the queries for the
    // remaining pies.
    if (!problem.isEmpty()) break;
    problem = Differs(period + QStringLiteral("pie ") + QString::number(int(type)),
                      Texts(charts::CollectSummaryPieGroups(db, type, span, date)),
                      Texts(charts::CollectPieGroups(db, type, span, date)));
  }
  return problem;
}

inline QString ReportMismatch(store::Database &db, const QDate &date) {
  const reports::PeriodicReport summary =
      reports::MakeSummaryReport(db, reports::SalesMonthlyReport, date);
  const reports::PeriodicReport walk = reports::MakeReport(db, reports::SalesMonthlyReport, date);
  const QString period = date.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(" report ");
  QStringList summaryRows;
  QStringList walkRows;
  // Cells are joined by a bar and rows by a newline, which makes the order of both part of the
  // comparison.
  for (const QStringList &row : summary.rows) summaryRows.append(row.join(QLatin1Char('|')));
  for (const QStringList &row : walk.rows) walkRows.append(row.join(QLatin1Char('|')));
  QString problem = Differs(period + QStringLiteral("rows"), summaryRows.join(QLatin1Char('\n')),
                            walkRows.join(QLatin1Char('\n')));
  if (problem.isEmpty()) {
    problem = Differs(period + QStringLiteral("total and saving"),
                      Texts(QList<double>{summary.total, summary.saving}),
                      Texts(QList<double>{walk.total, walk.saving}));
  }
  // Only the number of columns is compared, not what they hold.
  if (problem.isEmpty() && summary.columns.size() != walk.columns.size()) {
    problem = period + QStringLiteral("columns differ");
  }
  return problem;
}

// The year, each of its months (bars, pies and the monthly report) and, when everyDay, each
// of its days; else only the days in days.
inline QString YearMismatch(store::Database &db, int year, bool everyDay,
                            const QList<QDate> &days = {}) {
  // One date stands for the whole year here, as the first of the month does for each month below.
  QString problem = PeriodMismatch(db, charts::TimeSpan::Year, QDate(year, 6, 1));
  for (int month = 1; month <= 12 && problem.isEmpty(); ++month) {
    problem = PeriodMismatch(db, charts::TimeSpan::Month, QDate(year, month, 1));
    if (problem.isEmpty()) problem = ReportMismatch(db, QDate(year, month, 1));
  }
  // A copy, since days is const and everyDay adds to it. Days passed in come first and are
  // compared again if everyDay adds them too.
  QList<QDate> checked = days;
  if (everyDay) {
    // Ends when the date moves into the next year, so leap years need no special case: 366 days
    // for 2024, 365 for 2023.
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) checked.append(day);
  }
  // With no days given and everyDay false, nothing finer than a month is compared. Days are not
  // held to year, so one from another year is compared as well.
  for (const QDate &day : checked) {
    if (!problem.isEmpty()) break;
    problem = PeriodMismatch(db, charts::TimeSpan::Day, day);
  }
  return problem;
}

}  // namespace summary_checks
