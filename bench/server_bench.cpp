// The PostgreSQL rows: the operations of the counter, the reports and the charts on the bench
// shop copied to a server over 127.0.0.1, beside the same operations on the SQLite file, and
// the copy itself.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

#include "charts/bar_chart.h"
#include "offline/sale_queue.h"
#include "offline/sale_upload.h"
#include "reports/document_listing.h"
#include "reports/periodic_report.h"
#include "reports/summary_report.h"
#include "sales/checkout.h"
#include "sales/look_up_barcode.h"
#include "server_shop.h"
#include "shop_data.h"
#include "shop_fixtures.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/shop_identity.h"
#include "store/shop_copy.h"
#include "suite.h"
#include "summaries/document_summaries.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"
#include "store/till_registry.h"
#include "ui/list_view.h"

namespace {

// The copied shop, or the benchmark marked as not measured with the reason.
store::Database *ServerShop(benchmark::State &state) {
  static QString problem;
  static std::unique_ptr<store::Database> shop = bench::OpenServerShop(&problem);
  if (!shop) state.SkipWithError(problem.toStdString().c_str());
  return shop.get();
}

// The sales the writing benchmarks add are taken out again afterwards, so the reports and
// charts read the shop as generated (stock quantities keep the changes; nothing timed here
// reads them). Their summaries are taken out with them and the summaries' record of the last
// rows they cover put back, so the reports and charts still read the summaries rather than
// walking the lines.
class SalesAddedLater {
 public:
  explicit SalesAddedLater(store::Database &db) : m_db(db) {
    for (const QString &suffix : {store::SalesSuffix, store::SaleLinesSuffix}) {
      const QString table = store::YearTableName(Year(), suffix);
      m_last[table] = db.Scalar("SELECT max(rowid) FROM " + store::Quoted(table)).toLongLong();
    }
    const summaries::MergedRows state = summaries::ReadAllTills(
        db, summaries::SummaryState(), Year(), {{QStringLiteral("年份"), QString::number(Year())}});
    if (!state.rows.isEmpty()) {
      m_coveredUpTo = {{state.rows[0][state.Column(QStringLiteral("销售单末行"))],
                        state.rows[0][state.Column(QStringLiteral("销售详单末行"))]}};
    }
  }
  ~SalesAddedLater() {
    const QString error = store::RunInTransaction(m_db, [&] {
      const QString sales = store::YearTableName(Year(), store::SalesSuffix);
      QStringList numbers;
      m_db.Each("SELECT \"自动单号\" FROM " + store::Quoted(sales) + " WHERE rowid > ?1",
                {m_last.value(sales)}, [&](const store::Row &row) {
                  if (!numbers.contains(row[0])) numbers.append(row[0]);
                  return true;
                });
      for (const QString &number : numbers) {
        summaries::ApplySale(m_db, Year(), summaries::ReadStoredSale(m_db, Year(), number), -1,
                             store::SingleTillId);
      }
      for (auto it = m_last.cbegin(); it != m_last.cend(); ++it) {
        m_db.Exec("DELETE FROM " + store::Quoted(it.key()) + " WHERE rowid > ?1", {it.value()});
      }
      if (m_coveredUpTo.isEmpty()) return;
      m_db.Exec("UPDATE " + store::Quoted(summaries::SummaryState().name) +
                    " SET \"销售单末行\" = ?1, \"销售详单末行\" = ?2 WHERE \"年份\" = ?3",
                {m_coveredUpTo[0][0], m_coveredUpTo[0][1], QString::number(Year())});
    });
    if (!error.isEmpty()) std::fprintf(stderr, "bench shop on the server: %s\n", qPrintable(error));
  }

 private:
  static int Year() { return bench::ShopScale().year; }

  store::Database &m_db;
  QHash<QString, qint64> m_last;
  store::Rows m_coveredUpTo;
};

const QDate MidYear(bench::ShopScale().year, 6, 15);

void BM_ScanToGrid_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  bench::TimeScansToGrid(state, *db);
}
BENCHMARK(BM_ScanToGrid_Pg)->Unit(benchmark::kMicrosecond);

// A sale of ten lines by one till at the given hour of June 1st.
sales::Sale TenLineSale(const QList<sales::SoldLine> &lines, int hour, int serial) {
  return {QStringLiteral("20260601%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(serial, 6, 10, QLatin1Char('0')),
          "20", "100", QDateTime(QDate(bench::ShopScale().year, 6, 1), QTime(hour, 0)), lines};
}

void BM_Checkout10Lines_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  SalesAddedLater cleanUp(*db);
  const QList<sales::SoldLine> lines = bench::SoldLines(*db, bench::SingleBarcodes(*db, 10));
  int serial = 0;
  for (auto _ : state) {
    const QString failed = sales::StoreSale(*db, TenLineSale(lines, 10, ++serial));
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
  }
}
BENCHMARK(BM_Checkout10Lines_Pg)->Unit(benchmark::kMillisecond);

// Several tills (the argument), each on its own connection, thread and till id, checking out
// 10-line sales of their own goods one after the other: the checkouts they manage together
// per second, and how often a collision with another till made one run again.
void BM_TillsCheckout_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  constexpr int SalesPerTill = 150;
  const int tillCount = int(state.range(0));
  SalesAddedLater cleanUp(*db);
  const QStringList goods = bench::SingleBarcodes(*db, 10 * tillCount);
  QList<QList<sales::SoldLine>> lines;
  for (int t = 0; t < tillCount; ++t) lines.append(bench::SoldLines(*db, goods.mid(10 * t, 10)));
  for (auto _ : state) {
    QList<QString> failures(tillCount);
    const qint64 retriesBefore = store::CollisionRetries();
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> tills;
    for (int t = 0; t < tillCount; ++t) {
      tills.emplace_back([&, t] {
        QString error;
        auto till = store::Database::Connect(db->Path(), &error);
        if (!till) {
          failures[t] = error;
          return;
        }
        for (int s = 0; s < SalesPerTill && failures[t].isEmpty(); ++s) {
          sales::Sale sale = TenLineSale(lines[t], 11 + t, s + 1);
          sale.tillId = t + 1;
          failures[t] = sales::StoreSale(*till, sale);
        }
      });
    }
    for (std::thread &till : tills) till.join();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    for (const QString &failure : failures) {
      if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
      }
    }
    const double rate = tillCount * SalesPerTill / seconds;
    const qint64 retries = store::CollisionRetries() - retriesBefore;
    state.counters["checkouts_per_s"] = rate;
    state.counters["retries"] = double(retries);
    bench::Record(QStringLiteral("BM_TillsCheckout_Pg/%1").arg(tillCount).toStdString().c_str(), rate);
    std::fprintf(stderr, "%d till(s): %.0f checkouts/s, %lld retries\n", tillCount, rate,
                 static_cast<long long>(retries));
  }
}
BENCHMARK(BM_TillsCheckout_Pg)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

// A till's offline queue of 1,000 five-line sales uploaded onto the server in order, as the
// till does once its server is back: each sale in its own durable transaction beside its key,
// then marked uploaded in the queue's file, durably too. Queuing them is not timed.
void BM_UploadQueuedSales_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  constexpr int QueuedSales = 1000;
  SalesAddedLater cleanUp(*db);
  const QString keys = store::Quoted(store::OfflineUploadsTable);
  const qint64 keysBefore = db->Scalar("SELECT max(rowid) FROM " + keys).toLongLong();
  const QStringList goods = bench::SingleBarcodes(*db, 50);
  QList<QList<sales::SoldLine>> lines;
  for (int k = 0; k < 10; ++k) lines.append(bench::SoldLines(*db, goods.mid(5 * k, 5)));
  const QString shopId = store::ShopIdentity(*db);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    QString error;
    auto queue = offline::SaleQueue::Open(dir.filePath(offline::QueueFileName), shopId,
                                          store::SingleTillId, &error);
    for (int s = 0; queue && error.isEmpty() && s < QueuedSales; ++s) {
      sales::Sale sale{QString(), "10", QString(),
                       QDateTime(QDate(bench::ShopScale().year, 6, 2), QTime(12, 0)),
                       lines[s % 10]};
      qint64 amount = 0;
      for (const sales::SoldLine &line : sale.lines)
        amount += store::ReadThousandths(line.subtotal);
      sale.totalAmount = store::ThousandthsText(amount);
      sale.number = queue->NextNumber(sale.time);
      error = queue->Queue(sale, &sale.number);
    }
    if (!queue || !error.isEmpty()) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    int uploaded = 0;
    while (const std::optional<offline::QueuedSale> first = queue->First()) {
      const offline::UploadOutcome outcome = offline::UploadSale(*db, *first);
      error = outcome.error.isEmpty() ? queue->MarkUploaded(first->serial, outcome.storedNumber)
                                      : outcome.error;
      if (!error.isEmpty()) break;
      ++uploaded;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    state.PauseTiming();
    if (error.isEmpty() && uploaded != QueuedSales) {
      error = QStringLiteral("%1 of %2 sales uploaded").arg(uploaded).arg(QueuedSales);
    }
    if (!error.isEmpty()) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    state.counters["sales_per_s"] = uploaded / seconds;
    std::fprintf(stderr, "upload of %d queued sales: %.0f ms, %.0f sales/s\n", uploaded,
                 seconds * 1000, uploaded / seconds);
    state.ResumeTiming();
  }
  // The keys go with the sales SalesAddedLater takes out again.
  db->Exec("DELETE FROM " + keys + " WHERE rowid > ?1", {keysBefore});
}
BENCHMARK(BM_UploadQueuedSales_Pg)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_YearlySalesListing_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  ui::ListModel model;
  for (auto _ : state) {
    reports::DocumentListing listing = reports::ListDocuments(
        *db, reports::DocumentKind::Sales, reports::DocumentSpan::Year, MidYear);
    model.SetRows(std::move(listing.rows));
  }
}
BENCHMARK(BM_YearlySalesListing_Pg)->Unit(benchmark::kMillisecond);

void BM_MonthlyReport_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  ui::ListModel model;
  for (auto _ : state) {
    reports::PeriodicReport report =
        reports::MakeSummaryReport(*db, int(state.range(0)), MidYear);
    model.SetRows(std::move(report.rows));
  }
}
BENCHMARK(BM_MonthlyReport_Pg)
    ->Arg(reports::SalesMonthlyReport)
    ->Arg(reports::PurchaseMonthlyReport)
    ->Unit(benchmark::kMillisecond);

void BM_YearlyBarChartAllSeries_Pg(benchmark::State &state) {
  store::Database *db = ServerShop(state);
  if (!db) return;
  charts::BarChartRequest request;
  request.span = charts::TimeSpan::Year;
  request.date = MidYear;
  request.sales = request.profit = request.count = true;
  for (auto _ : state) benchmark::DoNotOptimize(charts::ComputeBarChart(*db, request, 100));
}
BENCHMARK(BM_YearlyBarChartAllSeries_Pg)->Unit(benchmark::kMillisecond);

// The whole bench shop, its 1,000,000-record barcode library included, copied into an
// empty server database by the routine kassimo --copy-to runs.
void BM_CopyToServer(benchmark::State &state) {
  QString problem;
  const QString base = bench::BenchServerUri(&problem);
  if (base.isEmpty()) {
    state.SkipWithError(problem.toStdString().c_str());
    return;
  }
  const QString file =
      QDir(bench::ShopRunDirectory(bench::FullShop())).filePath(QStringLiteral("data1.mdb"));
  const QString schema = QStringLiteral("bench_copy");
  for (auto _ : state) {
    state.PauseTiming();
    bench::EmptySchema(base, schema);
    const QString uri = bench::SchemaUri(base, schema);
    state.ResumeTiming();
    const store::ShopCopyResult copied = store::CopyShopFile(file, uri);
    state.PauseTiming();
    if (!copied.error.isEmpty()) {
      state.SkipWithError(copied.error.toStdString().c_str());
      break;
    }
    state.counters["records"] = double(copied.records);
    bench::EmptySchema(base, schema);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyToServer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace
