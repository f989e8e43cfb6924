/*
 * Times the sales and goods charts in two ways: through the functions that read summaries and, for
 * reference, through walks over the sale and purchase records. Each benchmark function picks a
 * shop scale and passes it to one of four shared helpers, which open that shop's database first
 * and leave only the chart computation inside the timed loop. All helpers date their request 15
 * June of the scale's year, so a summary figure and a walk figure for the same scale and span
 * cover the same period and can be compared. The registrations at the end decide how often each
 * one runs.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "charts/bar_chart.h"
#include "charts/bar_values.h"
#include "charts/pie_chart.h"
#include "charts/summary_pie_groups.h"
#include "shop_fixtures.h"
#include "store/database.h"

namespace {

// A chart of sales, profit and counts, as the chart page draws it: from the hour and month
// summaries (a month's or a day's profit from that period's lines).
void BarChartAllSeries(benchmark::State &state, const bench::ShopScale &scale,
                       charts::TimeSpan span) {
  // Opened ahead of the loop so that its cost stays out of the timing. The library may call the
  // whole function several times while it settles on an iteration count, and each call opens the
  // database again.
  auto db = bench::OpenShopAt(scale);
  charts::BarChartRequest request;
  request.span = span;
  // The date only picks the period: with TimeSpan::Year it stands for the whole of scale.year,
  // with TimeSpan::Month for its June.
  request.date = QDate(scale.year, 6, 15);
  request.sales = request.profit = request.count = true;
  for (auto _ : state) benchmark::DoNotOptimize(charts::ComputeBarChart(*db, request, 100));
}

// Counterpart of YearlyPieChartWalk: type, span and date are the same and only the collecting
// function differs, so keep the two helpers in step or their timings no longer compare.
void YearlyPieChart(benchmark::State &state, const bench::ShopScale &scale,
                    charts::PieChartType type) {
  auto db = bench::OpenShopAt(scale);
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        charts::CollectSummaryPieGroups(*db, type, charts::TimeSpan::Year, date));
  }
}

// Reference: the same three series walked from every sale header and sale line of the year,
// each line priced at its goods' stock records.
void YearlyBarChartAllSeriesWalk(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) {
    // Both calls together make one pass. They stay in the same loop because ComputeBarChart is
    // asked for all three series at once, and timing only one of them would flatter the walk.
    benchmark::DoNotOptimize(charts::ReadSaleHeaderBars(*db, charts::TimeSpan::Year, date));
    benchmark::DoNotOptimize(charts::ReadProfitBars(*db, charts::TimeSpan::Year, date));
  }
}

// Reference: the pie groups walked from the year's purchase headers, sale lines and purchase
// lines.
void YearlyPieChartWalk(benchmark::State &state, const bench::ShopScale &scale,
                        charts::PieChartType type) {
  auto db = bench::OpenShopAt(scale);
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(charts::CollectPieGroups(*db, type, charts::TimeSpan::Year, date));
  }
}

// The empty braces build a default ShopScale, which is also what the unsuffixed walk below uses.
void BM_YearlyBarChartAllSeries(benchmark::State &state) { BarChartAllSeries(state, {}, charts::TimeSpan::Year); }
void BM_YearlyBarChartAllSeries_Walk(benchmark::State &state) {
  YearlyBarChartAllSeriesWalk(state, {});
}
void BM_YearlyPieChart_Walk(benchmark::State &state) {
  // The argument is cast without a check, so the registration must list only valid types. It also
  // becomes part of the reported name: BM_YearlyPieChart_Walk/2 is the reference for
  // BM_YearlyPieChart/2.
  YearlyPieChartWalk(state, {}, static_cast<charts::PieChartType>(state.range(0)));
}

// A yearly pie of each type: 1 suppliers (purchase headers), 2 category sales (sale lines),
// 3 category purchases (purchase lines).
void BM_YearlyPieChart(benchmark::State &state) {
  YearlyPieChart(state, {}, static_cast<charts::PieChartType>(state.range(0)));
}

void BM_YearlyBarChartAllSeries_Supermarket(benchmark::State &state) {
  BarChartAllSeries(state, bench::SupermarketShop(), charts::TimeSpan::Year);
}
void BM_YearlyBarChartAllSeries_SupermarketTopTenth(benchmark::State &state) {
  BarChartAllSeries(state, bench::SupermarketTopTenthShop(), charts::TimeSpan::Year);
}
void BM_MonthlyBarChartAllSeries_Supermarket(benchmark::State &state) {
  BarChartAllSeries(state, bench::SupermarketShop(), charts::TimeSpan::Month);
}
void BM_MonthlyBarChartAllSeries_SupermarketTopTenth(benchmark::State &state) {
  BarChartAllSeries(state, bench::SupermarketTopTenthShop(), charts::TimeSpan::Month);
}
// The type is fixed here instead of coming from state.range(0), so this row corresponds to
// argument 2 of BM_YearlyPieChart.
void BM_YearlyCategorySalesPie_Supermarket(benchmark::State &state) {
  YearlyPieChart(state, bench::SupermarketShop(), charts::PieChartType::CategorySales);
}
void BM_YearlyCategorySalesPie_SupermarketTopTenth(benchmark::State &state) {
  YearlyPieChart(state, bench::SupermarketTopTenthShop(), charts::PieChartType::CategorySales);
}
void BM_YearlyBarChartAllSeries_Walk_Supermarket(benchmark::State &state) {
  YearlyBarChartAllSeriesWalk(state, bench::SupermarketShop());
}
void BM_YearlyBarChartAllSeries_Walk_SupermarketTopTenth(benchmark::State &state) {
  YearlyBarChartAllSeriesWalk(state, bench::SupermarketTopTenthShop());
}
void BM_YearlyCategorySalesPie_Walk_Supermarket(benchmark::State &state) {
  YearlyPieChartWalk(state, bench::SupermarketShop(), charts::PieChartType::CategorySales);
}
void BM_YearlyCategorySalesPie_Walk_SupermarketTopTenth(benchmark::State &state) {
  YearlyPieChartWalk(state, bench::SupermarketTopTenthShop(), charts::PieChartType::CategorySales);
}

}  // namespace

BENCHMARK(BM_YearlyBarChartAllSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyPieChart)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyBarChartAllSeries_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyPieChart_Walk)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
// Iterations(1) replaces the library's own choice of a count, so the figure is one pass straight
// after opening the database and not an average.
BENCHMARK(BM_YearlyBarChartAllSeries_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyBarChartAllSeries_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MonthlyBarChartAllSeries_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MonthlyBarChartAllSeries_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyCategorySalesPie_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyCategorySalesPie_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
// The walks read millions of lines: one pass each, three times.
BENCHMARK(BM_YearlyBarChartAllSeries_Walk_Supermarket)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// Each repetition calls the function afresh, reopening the database, and the library adds the
// mean, median and standard deviation to the three single results.
BENCHMARK(BM_YearlyBarChartAllSeries_Walk_SupermarketTopTenth)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_YearlyCategorySalesPie_Walk_Supermarket)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_YearlyCategorySalesPie_Walk_SupermarketTopTenth)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
