#pragma once

#include <QString>

// A shop-scale run directory for the benchmarks: data1.mdb generated once per set of
// parameters (deterministic, fixed seed) and cached, so every benchmark and every run reads
// the same data. The cache lives in $KASSIMO_BENCH_DATA, else /tmp/kassimo-bench.
namespace bench {

// Which goods the sales lines go to.
enum class SalesSpread {
  RecentGoods,  // the first 2,000 to 7,000 goods (a convenience store's regulars)
  Even,         // every goods alike
  TopTenth,     // four lines in five go to the first tenth of the goods
};

struct ShopScale {
  int catalogue = 100000;       // 商品基本信息 records
  int stock = 100000;           // 库存表 records
  int categories = 500;
  int sales = 110000;           // a year of sales ...
  int saleLines = 550000;       // ... and their lines
  int purchases = 7000;
  int purchaseLines = 140000;
  int adjustments = 5000;
  int memos = 1000;
  int suppliers = 200;
  int library = 0;              // 商品基本信息2 records (the barcode library)
  int year = 2026;
  int earlierYears = 0;         // years before year with documents of the same size
  SalesSpread spread = SalesSpread::RecentGoods;
};

// Generates (or reuses) the run directory for scale and returns its path.
QString ShopRunDirectory(const ShopScale &scale = {});

// The same directory for the full shop of the performance suite, library included.
ShopScale FullShop();

// A small supermarket: 200,000 goods, 550,000 sales with 2,750,000 lines a year spread
// evenly over the goods, 35,000 purchases with 700,000 lines, four earlier years alike and
// the barcode library.
ShopScale SupermarketShop();
// The same year with four lines in five sold from a tenth of the goods (no earlier years).
ShopScale SupermarketTopTenthShop();

// How long the generation of scale's directory took and what it holds on disk, as a line for
// the suite's output ("generated in 61.2 s, 2,712 MB"), or empty when it is not generated.
QString GenerationNote(const ShopScale &scale);

}  // namespace bench
