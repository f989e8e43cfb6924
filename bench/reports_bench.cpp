#include <benchmark/benchmark.h>

#include <QDate>

#include "reports/document_listing.h"
#include "reports/periodic_report.h"
#include "reports/summary_report.h"
#include "shop_data.h"
#include "shop_fixtures.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "store/database.h"
#include "summary_prep.h"
#include "ui/list_view.h"

// The document query and the periodic reports on a shop-scale year (110,000 sales with
// 550,000 lines): a yearly listing and a monthly report must each appear within half a
// second. Each run includes filling the list's model, as the panels do.
namespace {

struct ReportsShop {
  std::unique_ptr<store::Database> db;
  int year = 0;
};

ReportsShop &Shop() {
  static ReportsShop shop = [] {
    const bench::ShopScale scale;
    ReportsShop s;
    QString error;
    s.db = store::Database::Open(bench::ShopRunDirectory(scale) + QStringLiteral("/data1.mdb"),
                                 &error, false);
    if (!s.db) qFatal("shop database: %s", qPrintable(error));
    bench::EnsureSummaries(*s.db);
    s.year = scale.year;
    return s;
  }();
  return shop;
}

void BM_YearlySalesListing(benchmark::State &state) {
  ReportsShop &shop = Shop();
  ui::ListModel model;
  qsizetype rows = 0;
  for (auto _ : state) {
    reports::DocumentListing listing = reports::ListDocuments(
        *shop.db, reports::DocumentKind::Sales, reports::DocumentSpan::Year,
        QDate(shop.year, 6, 15));
    rows = listing.rows.size();
    model.SetRows(std::move(listing.rows));
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_YearlySalesListing)->Unit(benchmark::kMillisecond);

void BM_MonthlyReport(benchmark::State &state) {
  ReportsShop &shop = Shop();
  const int type = int(state.range(0));
  ui::ListModel model;
  qsizetype rows = 0;
  for (auto _ : state) {
    reports::PeriodicReport report =
        reports::MakeSummaryReport(*shop.db, type, QDate(shop.year, 6, 15));
    rows = report.rows.size();
    model.SetRows(std::move(report.rows));
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_MonthlyReport)
    ->Arg(reports::SalesMonthlyReport)
    ->Arg(reports::PurchaseMonthlyReport)
    ->Unit(benchmark::kMillisecond);

// Reference: the monthly sales report made from the month's lines instead of its summary.
void BM_MonthlyReport_Walk(benchmark::State &state) {
  ReportsShop &shop = Shop();
  ui::ListModel model;
  for (auto _ : state) {
    reports::PeriodicReport report =
        reports::MakeReport(*shop.db, reports::SalesMonthlyReport, QDate(shop.year, 6, 15));
    model.SetRows(std::move(report.rows));
  }
}
BENCHMARK(BM_MonthlyReport_Walk)->Unit(benchmark::kMillisecond);

void BM_DailySalesReport(benchmark::State &state) {
  ReportsShop &shop = Shop();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        reports::MakeReport(*shop.db, reports::SalesDailyReport, QDate(shop.year, 6, 15)));
  }
}
BENCHMARK(BM_DailySalesReport)->Unit(benchmark::kMillisecond);

// Reference: the month's sale lines found by reading every line of the year in table order.
void BM_MonthlySalesLines_Walk(benchmark::State &state) {
  ReportsShop &shop = Shop();
  const QString table = QString::number(shop.year) + store::SaleLinesSuffix;
  const qint64 inMonth = bench::LinesOfMonth(*shop.db, table, QStringLiteral("单号"), shop.year, 6);
  for (auto _ : state) {
    qsizetype kept = 0;
    shop.db->Each(QStringLiteral("SELECT * FROM ") + store::Quoted(table) +
                      QStringLiteral(" ORDER BY rowid"),
                  {}, [&](const store::Row &line) {
                    const QString &number = line[0];
                    if (number.left(4).toInt() == shop.year &&
                        store::ReadInteger(number.mid(4, 2)) == 6) {
                      ++kept;
                    }
                    return true;
                  });
    if (kept != inMonth) {
      state.SkipWithError("the walk found another number of lines than the month holds");
      return;
    }
  }
}
BENCHMARK(BM_MonthlySalesLines_Walk)->Unit(benchmark::kMillisecond);

}  // namespace
