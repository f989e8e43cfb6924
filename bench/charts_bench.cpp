#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "charts/bar_chart.h"
#include "charts/pie_chart.h"
#include "shop_fixtures.h"
#include "store/database.h"

namespace {

// A yearly chart of sales, profit and counts: every sale header and sale line of the year,
// each line priced at its goods' stock records.
void YearlyBarChartAllSeries(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  charts::BarChartRequest request;
  request.span = charts::TimeSpan::Year;
  request.date = QDate(scale.year, 6, 15);
  request.sales = request.profit = request.count = true;
  for (auto _ : state) benchmark::DoNotOptimize(charts::ComputeBarChart(*db, request, 100));
}

void YearlyPieChart(benchmark::State &state, const bench::ShopScale &scale,
                    charts::PieChartType type) {
  auto db = bench::OpenShopAt(scale);
  const QDate date(scale.year, 6, 15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(charts::CollectPieGroups(*db, type, charts::TimeSpan::Year, date));
  }
}

void BM_YearlyBarChartAllSeries(benchmark::State &state) { YearlyBarChartAllSeries(state, {}); }

// A yearly pie of each type: 1 suppliers (purchase headers), 2 category sales (sale lines),
// 3 category purchases (purchase lines).
void BM_YearlyPieChart(benchmark::State &state) {
  YearlyPieChart(state, {}, static_cast<charts::PieChartType>(state.range(0)));
}

void BM_YearlyBarChartAllSeries_Supermarket(benchmark::State &state) {
  YearlyBarChartAllSeries(state, bench::SupermarketShop());
}
void BM_YearlyBarChartAllSeries_SupermarketTopTenth(benchmark::State &state) {
  YearlyBarChartAllSeries(state, bench::SupermarketTopTenthShop());
}
void BM_YearlyCategorySalesPie_Supermarket(benchmark::State &state) {
  YearlyPieChart(state, bench::SupermarketShop(), charts::PieChartType::CategorySales);
}
void BM_YearlyCategorySalesPie_SupermarketTopTenth(benchmark::State &state) {
  YearlyPieChart(state, bench::SupermarketTopTenthShop(), charts::PieChartType::CategorySales);
}

}  // namespace

BENCHMARK(BM_YearlyBarChartAllSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyPieChart)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyBarChartAllSeries_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyBarChartAllSeries_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyCategorySalesPie_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlyCategorySalesPie_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
