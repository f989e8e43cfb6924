#pragma once

#include <QString>

// A shop-scale run directory for the benchmarks: data1.mdb generated once per set of
// parameters (deterministic, fixed seed) and cached, so every benchmark and every run reads
// the same data. The cache lives in $KASSIMO_BENCH_DATA, else /tmp/kassimo-bench.
namespace bench {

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
};

// Generates (or reuses) the run directory for scale and returns its path.
QString ShopRunDirectory(const ShopScale &scale = {});

// The same directory for the full shop of the performance suite, library included.
ShopScale FullShop();

}  // namespace bench
