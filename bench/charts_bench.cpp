#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "charts/bar_chart.h"
#include "charts/bar_values.h"
#include "charts/pie_chart.h"
#include "charts/summary_pie_groups.h"
#include "shop_data.h"
#include "store/database.h"
#include "summary_prep.h"

namespace {

std::unique_ptr<store::Database> OpenShop(const bench::ShopScale &scale) {
  QString error;
  auto db = store::Database::Open(QDir(bench::ShopRunDirectory(scale)).filePath("data1.mdb"),
                                  &error, false);
  if (!db) qFatal("cannot open the bench shop: %s", qPrintable(error));
  bench::EnsureSummaries(*db);
  return db;
}

}  // namespace

// A yearly chart of sales, profit and counts, as the chart page draws it: from the hour and
// month summaries.
static void BM_YearlyBarChartAllSeries(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = OpenShop(scale);
  charts::BarChartRequest request;
  request.span = charts::TimeSpan::Year;
  request.date = QDate(scale.year, 6, 15);
  request.sales = request.profit = request.count = true;
  for (auto _ : state) benchmark::DoNotOptimize(charts::ComputeBarChart(*db, request, 100));
}
BENCHMARK(BM_YearlyBarChartAllSeries)->Unit(benchmark::kMillisecond);

// Reference: the same three series walked from every sale header and sale line of the year,
// each line priced at its goods' stock records (100,000 of them).
static void BM_YearlyBarChartAllSeries_Walk(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = OpenShop(scale);
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(charts::ReadSaleHeaderBars(*db, charts::TimeSpan::Year, date));
    benchmark::DoNotOptimize(charts::ReadProfitBars(*db, charts::TimeSpan::Year, date));
  }
}
BENCHMARK(BM_YearlyBarChartAllSeries_Walk)->Unit(benchmark::kMillisecond);

// A yearly pie of each type (1 suppliers, 2 category sales, 3 category purchases), read by
// collect.
template <auto collect>
static void YearlyPie(benchmark::State &state) {
  const bench::ShopScale scale;
  auto db = OpenShop(scale);
  const auto type = static_cast<charts::PieChartType>(state.range(0));
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) benchmark::DoNotOptimize(collect(*db, type, charts::TimeSpan::Year, date));
}

// As the pie page reads it: from the month summaries.
static void BM_YearlyPieChart(benchmark::State &state) {
  YearlyPie<charts::CollectSummaryPieGroups>(state);
}
BENCHMARK(BM_YearlyPieChart)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Reference: the same groups walked from the year's purchase headers, sale lines and
// purchase lines.
static void BM_YearlyPieChart_Walk(benchmark::State &state) {
  YearlyPie<charts::CollectPieGroups>(state);
}
BENCHMARK(BM_YearlyPieChart_Walk)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
