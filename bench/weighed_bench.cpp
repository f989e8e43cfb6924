#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "reports/summary_report.h"
#include "sales/scale_label_lookup.h"
#include "scale/scale_label.h"
#include "store/gs1_check_digit.h"
#include "shop_fixtures.h"
#include "store/database.h"
#include "summaries/summary_rebuild.h"
#include "weighed/weighed_goods.h"

namespace {

constexpr int WeighedCount = 1000;

// The shop's first WeighedCount single-record goods made weighed goods with PLUs 1 …, and
// the shop's scale printing 13-digit amount labels with flag 20. Gives their barcodes.
QStringList MakeWeighedGoods(store::Database &db) {
  const QStringList barcodes = bench::SingleBarcodes(db, WeighedCount);
  scale::LabelSettings settings;
  settings.enabled = true;
  settings.format = scale::LabelFormat::Amount13;
  settings.flags = {QStringLiteral("20")};
  scale::WriteLabelSettings(db, settings);
  const QString failed = store::RunInTransaction(db, [&] {
    for (int i = 0; i < barcodes.size(); ++i) {
      const QString problem = weighed::WriteWeighedGoods(
          db, barcodes[i], weighed::WeighedGoods{barcodes[i], weighed::WeightUnit::Kilogram, i + 1});
      if (!problem.isEmpty()) throw store::DbError(problem);
    }
  });
  if (!failed.isEmpty()) qFatal("weighed goods: %s", qPrintable(failed));
  return barcodes;
}

// A scale label scanned at the counter: the label read, its goods found by PLU, and the new
// line with its weight and amount on a grid of 200 lines with both totals.
void BM_ScanScaleLabelToGrid(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt({}, &copy);
  const QStringList barcodes = MakeWeighedGoods(*db);
  bench::SaleCounter counter(bench::SingleBarcodes(*db, 1200));
  QStringList labels;
  for (int plu = 1; plu <= WeighedCount; ++plu) {
    labels.append(store::WithGs1CheckDigit(QStringLiteral("20%1%2")
                                     .arg(plu, 5, 10, QLatin1Char('0'))
                                     .arg(100 + plu % 5000, 5, 10, QLatin1Char('0'))));
  }
  int next = 0;
  for (auto _ : state) {
    const QString &code = labels[next];
    next = (next + 1) % labels.size();
    const sales::LabelLookup found =
        sales::LookUpScaleLabel(*db, code, scale::ReadLabelSettings(*db));
    if (!found.error.isEmpty()) {
      state.SkipWithError(found.error.toStdString().c_str());
      break;
    }
    counter.grid->AddWeighedLine(found.saleLineText, found.weighedLine);
    counter.grid->RefreshSaleTotals();
    state.PauseTiming();
    counter.RemoveScannedLine();
    state.ResumeTiming();
  }
}

// The monthly sales report from the summaries, where a thousand goods are weighed and their
// lines of the month hold weights to the gram.
void BM_MonthlySalesReport_WeighedLines(benchmark::State &state) {
  QTemporaryDir copy;
  const bench::ShopScale scale;
  auto db = bench::OpenShopAt(scale, &copy);
  const QStringList barcodes = MakeWeighedGoods(*db);
  const QString lines = QString::number(scale.year) + store::SaleLinesSuffix;
  const QString failed = store::RunInTransaction(*db, [&] {
    for (const QString &barcode : barcodes) {
      db->Exec(QStringLiteral("UPDATE %1 SET \"数量\" = ?1 WHERE \"条码\" = ?2").arg(store::Quoted(lines)),
               {QStringLiteral("1.235"), barcode});
    }
  });
  if (!failed.isEmpty()) qFatal("weighed lines: %s", qPrintable(failed));
  if (const QString problem = summaries::RebuildSummaries(*db, {}); !problem.isEmpty()) {
    qFatal("summaries: %s", qPrintable(problem));
  }
  qsizetype rows = 0;
  for (auto _ : state) {
    const reports::PeriodicReport report =
        reports::MakeSummaryReport(*db, reports::SalesMonthlyReport, QDate(scale.year, 6, 15));
    rows = report.rows.size();
  }
  state.counters["rows"] = double(rows);
}

}  // namespace

BENCHMARK(BM_ScanScaleLabelToGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthlySalesReport_WeighedLines)->Unit(benchmark::kMillisecond)->Iterations(3);
