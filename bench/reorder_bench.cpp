#include <benchmark/benchmark.h>

#include <QDate>

#include "reorder/purchase_suggestions.h"
#include "shop_fixtures.h"
#include "store/database.h"

namespace {

// The "进货建议" list as the window opens it: every stock record against its levels or the
// last 30 days' sales up to the end of June, each goods given the supplier of its newest
// purchase in any year, a week's cover.
void Suggestions(benchmark::State &state, const bench::ShopScale &scale) {
  auto db = bench::OpenShopAt(scale);
  const QDate today(scale.year, 6, 30);
  qsizetype listed = 0;
  for (auto _ : state) {
    const QList<reorder::Suggestion> suggestions =
        reorder::PurchaseSuggestions(*db, today, reorder::DefaultCoverDays);
    listed = suggestions.size();
    benchmark::DoNotOptimize(suggestions);
  }
  state.counters["suggested"] = double(listed);
}

void BM_PurchaseSuggestions(benchmark::State &state) { Suggestions(state, {}); }
void BM_PurchaseSuggestions_Supermarket(benchmark::State &state) {
  Suggestions(state, bench::SupermarketShop());
}

}  // namespace

BENCHMARK(BM_PurchaseSuggestions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseSuggestions_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(3);
