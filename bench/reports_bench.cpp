/*
 * Times the sales listing, its sorting and the periodic reports on generated shops of several
 * sizes, with slower table-reading references beside them. Each benchmark function is a thin
 * wrapper that picks a shop scale and, where needed, a report type, then hands over to a shared
 * body. That body opens the shop before the timing loop, so opening it stays out of the measured
 * time. The listings go through a paged row source owned by the list's model, while the reports
 * arrive as complete rows and are mostly moved into a model. Row counts are published as counters,
 * so a time can be read against the amount of data behind it.
 */
#include <benchmark/benchmark.h>

#include <QDate>

#include "app/list_sorting.h"
#include "reports/document_listing.h"
#include "reports/document_pages.h"
#include "reports/periodic_report.h"
#include "reports/summary_report.h"
#include "shop_data.h"
#include "shop_fixtures.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "store/database.h"
#include "ui/list_view.h"

// The document query and the periodic reports on a shop-scale year: a yearly listing and a
// monthly report must each appear within their targets. Each run includes filling the list's
// model, as the panels do.
namespace {

// Keeps the open database together with the year its tables are named after. It owns the database,
// so it has to outlive every source or model that reads from it.
struct ReportsShop {
  std::unique_ptr<store::Database> db;
  int year = 0;
};

ReportsShop OpenReportsShop(const bench::ShopScale &scale) {
  return ReportsShop{bench::OpenShopAt(scale), scale.year};
}

// The document list's rows read from the year table page by page, as the panel reads them.
class PagesSource : public ui::RowSource {
 public:
  // Holds on to the caller's database through m_pages, so a source must not be used after that
  // database is closed. The day in June serves only to name the year, as the span is Year.
  PagesSource(store::Database &db, int year)
      : m_pages(db, reports::DocumentKind::Sales, reports::DocumentSpan::Year,
                QDate(year, 6, 15)) {}
  QList<QStringList> Next(int count) override { return m_pages.Next(count); }
  bool AtEnd() const override { return m_pages.AtEnd(); }
  QStringList ColumnCells(int column) override { return m_pages.ColumnCells(column); }
  void Reorder(const std::vector<int> &order) override { m_pages.Reorder(order); }

 private:
  reports::DocumentPages m_pages;
};

// The whole year's sales listed: every page read into the list's model.
void YearlySalesListing(benchmark::State &state, const bench::ShopScale &scale) {
  ReportsShop shop = OpenReportsShop(scale);
  // Declared after shop and therefore destroyed before it, so a source still held by the model
  // goes before the database it reads.
  ui::ListModel model;
  for (auto _ : state) {
    // A new source for each iteration makes the listing start again from the first page; a source
    // already read to its end would leave FetchAll nothing to do.
    model.SetSource(std::make_unique<PagesSource>(*shop.db, shop.year));
    model.FetchAll();
  }
  state.counters["rows"] = double(model.RowCount());
}

// What the list shows first: the first page of the year's sales.
void YearlySalesListingFirstRows(benchmark::State &state, const bench::ShopScale &scale) {
  ReportsShop shop = OpenReportsShop(scale);
  ui::ListModel model;
  for (auto _ : state) model.SetSource(std::make_unique<PagesSource>(*shop.db, shop.year));
  state.counters["rows"] = double(model.RowCount());
}

// A click on the total amount's title of the listed year: the column read, the keys sorted
// and the first page read again in the new order.
void SortYearlySalesListing(benchmark::State &state, const bench::ShopScale &scale) {
  ReportsShop shop = OpenReportsShop(scale);
  ui::ListView list;
  list.SetColumns({{"单号", 80}, {"品类数", 80}, {"总金额", 80}});
  for (auto _ : state) {
    // Putting in a fresh, unsorted source is left out of the timing. Without it, later iterations
    // would sort a list that is already in order.
    state.PauseTiming();
    list.Model()->SetSource(std::make_unique<PagesSource>(*shop.db, shop.year));
    state.ResumeTiming();
    // Columns count from zero, so 2 is 总金额, compared as numbers: as text, 100 would come before
    // 20.
    app::SortListByColumn(&list, 2, app::SortKeyKind::Number);
  }
  state.counters["rows"] = double(list.RowCount());
}

void MonthlyReport(benchmark::State &state, const bench::ShopScale &scale, int type) {
  ReportsShop shop = OpenReportsShop(scale);
  ui::ListModel model;
  qsizetype rows = 0;
  for (auto _ : state) {
    reports::PeriodicReport report =
        reports::MakeSummaryReport(*shop.db, type, QDate(shop.year, 6, 15));
    // Counted before the move below, after which report.rows can no longer be relied on.
    rows = report.rows.size();
    model.SetRows(std::move(report.rows));
  }
  state.counters["rows"] = double(rows);
}

// Reference: the month's sale lines found by reading every line of the year in table order.
void MonthlySalesLinesWalk(benchmark::State &state, const bench::ShopScale &scale) {
  ReportsShop shop = OpenReportsShop(scale);
  const QString table = QString::number(shop.year) + store::SaleLinesSuffix;
  // The expected count is taken once, outside the timing, and each walk is checked against it.
  const qint64 inMonth = bench::LinesOfMonth(*shop.db, table, QStringLiteral("单号"), shop.year, 6);
  for (auto _ : state) {
    qsizetype kept = 0;
    shop.db->Each(QStringLiteral("SELECT * FROM ") + store::Quoted(table) +
                      QStringLiteral(" ORDER BY rowid"),
                  {}, [&](const store::Row &line) {
                    // Takes the number from the first column of SELECT *, so the walk depends on
                    // 单号 being the table's first field.
                    const QString &number = line[0];
                    // A number beginning 202606 splits into 2026 and 06, so it is kept when
                    // shop.year is 2026; one beginning 202607 is passed over.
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

void BM_YearlySalesListing(benchmark::State &state) { YearlySalesListing(state, {}); }
void BM_YearlySalesListingFirstRows(benchmark::State &state) {
  YearlySalesListingFirstRows(state, {});
}
void BM_MonthlyReport(benchmark::State &state) { MonthlyReport(state, {}, int(state.range(0))); }
void BM_DailySalesReport(benchmark::State &state) {
  ReportsShop shop = OpenReportsShop({});
  for (auto _ : state) {
    // No model takes this report, so DoNotOptimize keeps the compiler from treating the result as
    // unused.
    benchmark::DoNotOptimize(
        reports::MakeReport(*shop.db, reports::SalesDailyReport, QDate(shop.year, 6, 15)));
  }
}
void BM_MonthlySalesLines_Walk(benchmark::State &state) { MonthlySalesLinesWalk(state, {}); }
// Reference: the monthly sales report made from the month's lines instead of its summary.
void BM_MonthlyReport_Walk(benchmark::State &state) {
  ReportsShop shop = OpenReportsShop({});
  ui::ListModel model;
  for (auto _ : state) {
    reports::PeriodicReport report =
        reports::MakeReport(*shop.db, reports::SalesMonthlyReport, QDate(shop.year, 6, 15));
    model.SetRows(std::move(report.rows));
  }
}

void BM_YearlySalesListing_Supermarket(benchmark::State &state) {
  YearlySalesListing(state, bench::SupermarketShop());
}
void BM_YearlySalesListingFirstRows_Supermarket(benchmark::State &state) {
  YearlySalesListingFirstRows(state, bench::SupermarketShop());
}
void BM_SortYearlySalesListing_Supermarket(benchmark::State &state) {
  SortYearlySalesListing(state, bench::SupermarketShop());
}
void BM_MonthlySalesReport_Supermarket(benchmark::State &state) {
  MonthlyReport(state, bench::SupermarketShop(), reports::SalesMonthlyReport);
}
void BM_MonthlySalesReport_SupermarketTopTenth(benchmark::State &state) {
  MonthlyReport(state, bench::SupermarketTopTenthShop(), reports::SalesMonthlyReport);
}
void BM_MonthlySalesLines_Walk_Supermarket(benchmark::State &state) {
  MonthlySalesLinesWalk(state, bench::SupermarketShop());
}
void BM_MonthlySalesLines_Walk_SupermarketTopTenth(benchmark::State &state) {
  MonthlySalesLinesWalk(state, bench::SupermarketTopTenthShop());
}

}  // namespace

BENCHMARK(BM_YearlySalesListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlySalesListingFirstRows)->Unit(benchmark::kMillisecond);
// Each Arg becomes a run of its own and reaches MonthlyReport as the report type through
// state.range(0).
BENCHMARK(BM_MonthlyReport)
    ->Arg(reports::SalesMonthlyReport)
    ->Arg(reports::PurchaseMonthlyReport)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailySalesReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlySalesLines_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyReport_Walk)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_YearlySalesListing_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearlySalesListingFirstRows_Supermarket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortYearlySalesListing_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MonthlySalesReport_Supermarket)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MonthlySalesReport_SupermarketTopTenth)->Unit(benchmark::kMillisecond)->Iterations(1);
// One pass per repetition, as every pass reads the whole year's lines; the three repetitions show
// how much the time varies.
BENCHMARK(BM_MonthlySalesLines_Walk_Supermarket)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MonthlySalesLines_Walk_SupermarketTopTenth)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
