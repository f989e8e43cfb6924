/*
 * Turns one request for the business bar chart into plain drawing data: title, units and bar
 * labels first, then a series for each ticked choice. Summary figures are read per bar, corrected
 * for refunds, returned profit and losses, and turned into texts, from which both the bar values
 * and the axis tops are taken. The money top passes from one series to the next, so each starts
 * from what the one before it left.
 */
#include "charts/bar_chart.h"

#include <algorithm>

#include "charts/bar_values.h"
#include "charts/loss_bars.h"
#include "charts/return_bars.h"
#include "charts/summary_bar_values.h"
#include "store/value_text.h"

namespace charts {

QString BarSeriesName(BarSeriesKind kind) {
  switch (kind) {
    case BarSeriesKind::Sales:
      return QStringLiteral("销售总额");
    case BarSeriesKind::Profit:
      return QStringLiteral("销售毛利");
    case BarSeriesKind::Loss:
      return QStringLiteral("损耗");
    // Count leaves the switch for the return below it, which also gives the function a result for
    // a value outside the enum.
    case BarSeriesKind::Count:
      break;
  }
  return QStringLiteral("成交笔数");
}

Rgb BarSeriesColour(BarSeriesKind kind) {
  switch (kind) {
    case BarSeriesKind::Sales:
      return {0, 128, 0};
    case BarSeriesKind::Profit:
      return {0, 255, 0};
    case BarSeriesKind::Loss:
      return {220, 60, 60};
    case BarSeriesKind::Count:
      break;
  }
  return {255, 255, 0};
}

QString BarChartTitle(TimeSpan span, const QDate &date) {
  switch (span) {
    case TimeSpan::Year:
      return PeriodTitleStem(span, date) + QStringLiteral("各月经营表");
    case TimeSpan::Month:
      return PeriodTitleStem(span, date) + QStringLiteral("各天经营表");
    case TimeSpan::Day:
      break;
  }
  return PeriodTitleStem(span, date) + QStringLiteral("时段经营表");
}

QString BarItemUnit(TimeSpan span) {
  switch (span) {
    case TimeSpan::Year:
      return QStringLiteral("月");
    case TimeSpan::Month:
      return QStringLiteral("日");
    case TimeSpan::Day:
      break;
  }
  return QStringLiteral("时");
}

BarChartDrawing ComputeBarChart(store::Database &db, const BarChartRequest &request,
                                int currentValueMaximum) {
  BarChartDrawing drawing;
  drawing.title = BarChartTitle(request.span, request.date);
  drawing.valueUnit = QStringLiteral("元");
  drawing.itemUnit = BarItemUnit(request.span);
  const int bars = BarCount(request.span, request.date);
  // Labels count from 1, so bar n has index n - 1: a month of 31 days gives 1 to 31, a day gives 1
  // to 24.
  for (int n = 1; n <= bars; ++n) drawing.itemLabels.append(QString::number(n));
  drawing.valueMaximum = currentValueMaximum;

  // Sales and counts come from the same sale headers: one reading serves both.
  SaleHeaderBars headers;
  if (request.sales || request.count) {
    headers = ReadSummarySaleHeaderBars(db, request.span, request.date);
    // The refunds come off the amounts in place; the counts are not passed, so they stay as read.
    SubtractRefunds(db, request.span, request.date, headers.amounts);
  }
  // Must be set before the first add, which reads it to choose the axis. With counts ticked alone
  // it is false, and they go through valueMaximum.
  drawing.countsOnOwnAxis = request.count && (request.sales || request.profit);
  auto add = [&drawing](BarSeriesKind kind, const QStringList &texts) {
    BarSeriesDrawing series;
    series.kind = kind;
    series.name = BarSeriesName(kind);
    series.colour = BarSeriesColour(kind);
    series.valueTexts = texts;
    // Reading the texts back keeps each bar's height equal to the figure written on it.
    for (const QString &text : texts) series.values.append(store::ReadDouble(text));
    if (kind == BarSeriesKind::Count && drawing.countsOnOwnAxis) {
      // The count top starts from 0 at every drawing, whereas the money top starts from the last
      // one.
      drawing.countMaximum = AdjustValueMaximum(kind, texts, 0);
    } else {
      drawing.valueMaximum = AdjustValueMaximum(kind, texts, drawing.valueMaximum);
    }
    drawing.series.append(series);
  };
  if (request.sales) add(BarSeriesKind::Sales, AmountTexts(headers.amounts));
  if (request.profit) {
    QList<double> profit = ReadSummaryProfitBars(db, request.span, request.date);
    SubtractReturnedProfit(db, request.span, request.date, profit);
    // Profit net of the stock lost (write-offs, stock-take differences), and the loss beside it.
    const QList<double> losses = ReadLossBars(db, request.span, request.date);
    SubtractLosses(losses, profit);
    add(BarSeriesKind::Profit, AmountTexts(profit));
    // Losses have no tick of their own: they come with profit, and only when some bar is not zero,
    // whatever its sign.
    if (std::any_of(losses.cbegin(), losses.cend(), [](double loss) { return loss != 0; })) {
      add(BarSeriesKind::Loss, AmountTexts(losses));
    }
  }
  if (request.count) add(BarSeriesKind::Count, CountTexts(headers.counts));
  return drawing;
}

}  // namespace charts
