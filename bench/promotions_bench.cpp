#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "promotions/counter_pricing.h"
#include "promotions/promotion_records.h"
#include "sales/look_up_barcode.h"
#include "sales/sale_line_text.h"
#include "shop_fixtures.h"
#include "store/clock.h"
#include "store/schema.h"

namespace {

// 200 promotions running today on a copy of the shop: 150 on five chosen goods each (打折,
// 特价 and 赠送 by turns, among them the goods scanned), 40 on whole categories and 10 满减
// over the whole shop.
void RunTwoHundredPromotions(store::Database &db, const QStringList &scanned) {
  store::CreateTables(db, store::Now().date().year());
  const QDate today = store::Now().date();
  const store::Rows categories = db.Query(QStringLiteral(
      "SELECT \"商品类别\" FROM \"库存表\" GROUP BY \"商品类别\" ORDER BY \"商品类别\" LIMIT 40"));
  const QString failed = store::RunInTransaction(db, [&] {
    for (int i = 0; i < 200; ++i) {
      promotions::Promotion p;
      p.name = QStringLiteral("活动%1").arg(i);
      p.start = today.addDays(-1);
      p.end = today.addDays(30);
      p.created = store::Now();
      if (i < 150) {
        p.kind = promotions::Kinds.value(i % 3 == 2 ? 3 : i % 3);
        p.scope = promotions::ChosenGoods;
        for (int k = 0; k < 5; ++k) p.barcodes.append(scanned[(i * 5 + k) % scanned.size()]);
        p.value = p.kind == promotions::SpecialPrice ? QStringLiteral("0.5") : QStringLiteral("10");
      } else if (i < 190) {
        p.kind = promotions::PercentOff;
        p.scope = promotions::WholeCategory;
        p.category = categories.value(i - 150).value(0);
        p.value = QStringLiteral("5");
      } else {
        p.kind = promotions::SpendAndSave;
        p.scope = promotions::WholeShop;
        p.value = QString::number(100 * (i - 189));
        p.saving = QString::number(5 * (i - 189));
      }
      // Stored as the page stores them, without its checks against the stock (the special
      // price of 0.5 is below every selling price anyway).
      db.Exec(QStringLiteral("INSERT INTO \"活动表\" (\"活动名称\", \"活动类型\", \"活动范围\", "
                             "\"活动商品\", \"数值\", \"优惠值\", \"开始日期\", \"结束日期\") "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
              {p.name, p.kind, p.scope,
               p.scope == promotions::ChosenGoods ? p.barcodes.join(QLatin1Char(','))
                                                  : p.category,
               p.value, p.saving, promotions::DateText(p.start), promotions::DateText(p.end)});
    }
  });
  if (!failed.isEmpty()) qFatal("promotions: %s", qPrintable(failed));
}

}  // namespace

// A scan at the counter while 200 promotions run: the lookup, the line priced with the best
// promotion, the 满减 of the whole grid of 200 lines and both totals.
static void BM_ScanToGrid_Promotions(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt({}, &copy);
  const QStringList barcodes = bench::SingleBarcodes(*db, 1200);
  RunTwoHundredPromotions(*db, barcodes.mid(200));
  promotions::CounterPricing pricing(*db);
  pricing.Refresh(store::Now());
  if (pricing.Count() != 200) state.SkipWithError("the promotions do not run");
  bench::SaleCounter counter(barcodes);
  counter.grid->SetPricing(&pricing);
  counter.grid->RepriceLines();
  int next = 200;
  for (auto _ : state) {
    const QString barcode = barcodes[next];
    next = next + 1 < barcodes.size() ? next + 1 : 200;
    const QStringList members =
        sales::LookupMembers(sales::LookUpBarcode(*db, barcode, bench::NeverAsked));
    counter.Show(members.value(0));
    state.PauseTiming();
    counter.RemoveScannedLine();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScanToGrid_Promotions)->Unit(benchmark::kMicrosecond);
