// The goods import at shop scale: a new shop's 100,000 goods brought in from a workbook.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <xlsxwriter.h>

#include "imports/goods_import.h"
#include "imports/goods_rows.h"
#include "imports/import_fields.h"
#include "imports/import_sheet.h"
#include "store/database.h"
#include "store/gs1_check_digit.h"
#include "store/schema.h"

namespace {

// Both the number of goods rows written and the count that the dry run and the import must each
// report as added.
constexpr int ImportedGoods = 100000;

// The workbook a shop brings: barcode, name, category, unit, packing, purchase, selling and
// wholesale price and the count on the shelf, numbers as numbers.
bool WriteGoodsWorkbook(const QString &path) {
  lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
  const char *const header[] = {"条码", "商品名称", "商品类别", "单位", "规格型号",
                                "进价", "零售价", "批发价", "库存数量"};
  for (int c = 0; c < 9; ++c) worksheet_write_string(sheet, 0, lxw_col_t(c), header[c], nullptr);
  const char *const units[] = {"瓶", "袋", "盒", "包", "个"};
  for (int i = 0; i < ImportedGoods; ++i) {
    const lxw_row_t row = lxw_row_t(i + 1);
    // Costs cycle every 400 goods from 1.00 to 100.75 in steps of 0.25.
    const double cost = 1 + (i % 400) * 0.25;
    // Rounds to whole cents, as the markups leave longer fractions: a cost of 1.25 gives a
    // wholesale price of 1.6375, written as 1.64.
    const auto cents = [](double yuan) { return std::round(yuan * 100) / 100; };
    // The bases run from 690000000000 to 690000099999, so no two goods share a barcode and each
    // row counts as a good of its own.
    worksheet_write_string(sheet, row, 0, store::WithGs1CheckDigit(QString::number(690000000000LL + i)).toUtf8().constData(), nullptr);
    worksheet_write_string(sheet, row, 1, QStringLiteral("商品%1号").arg(i).toUtf8().constData(), nullptr);
    worksheet_write_string(sheet, row, 2, QStringLiteral("类别%1").arg(i % 500).toUtf8().constData(), nullptr);
    worksheet_write_string(sheet, row, 3, units[i % 5], nullptr);
    worksheet_write_string(sheet, row, 4, QStringLiteral("%1g").arg(100 + i % 50 * 10).toUtf8().constData(), nullptr);
    worksheet_write_number(sheet, row, 5, cost, nullptr);
    worksheet_write_number(sheet, row, 6, cents(cost * 1.3 + 0.5), nullptr);
    worksheet_write_number(sheet, row, 7, cents(cost * 1.15 + 0.2), nullptr);
    worksheet_write_number(sheet, row, 8, 1 + i % 60, nullptr);
  }
  // libxlsxwriter assembles the file only on closing, so a path that cannot be written shows up
  // here. Closing also frees the workbook and its sheet.
  return workbook_close(workbook) == LXW_NO_ERROR;
}

// Reading the workbook, the dry run and the import into a new, empty shop, one after the other
// as the owner waits for them in the import window; the phases are given as counters.
void BM_ImportGoodsXlsx100k(benchmark::State &state) {
  QTemporaryDir dir;
  const QString workbook = QDir(dir.path()).filePath(QStringLiteral("goods.xlsx"));
  if (!WriteGoodsWorkbook(workbook)) {
    state.SkipWithError("cannot write the workbook");
    return;
  }
  double readMs = 0, dryRunMs = 0, importMs = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new file name for each pass keeps the shop empty; goods left from an earlier pass would no
    // longer count as added.
    const QString shopFile = QDir(dir.path()).filePath(QStringLiteral("shop%1.mdb").arg(++run));
    QString error;
    std::unique_ptr<store::Database> db = store::Database::Open(shopFile, &error);
    if (!db) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    store::CreateTables(*db, 2026);
    state.ResumeTiming();

    QElapsedTimer phase;
    phase.start();
    const std::optional<imports::ImportSheet> sheet = imports::ReadImportSheet(workbook, &error);
    if (!sheet) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
    const imports::SheetGoods goods =
        imports::ReadGoodsRows(*sheet, imports::GuessMapping(sheet->header), &error);
    // The read phase includes guessing the columns and turning cells into goods. restart() returns
    // the elapsed milliseconds and starts the next phase at once, so no time falls between phases.
    readMs += double(phase.restart());
    // The plan has to come before the import, while the shop is still empty, to find all goods
    // new.
    const imports::DryRun dryRun = imports::PlanImport(*db, goods, {});
    dryRunMs += double(phase.restart());
    const imports::ImportOutcome outcome = imports::RunImport(*db, goods, {});
    importMs += double(phase.restart());
    // A pass that added fewer goods did less work, so its times are reported as an error.
    if (outcome.added != ImportedGoods || dryRun.added.size() != ImportedGoods) {
      state.SkipWithError(imports::OutcomeMessage(outcome).toStdString().c_str());
      return;
    }
  }
  // The sums become averages per pass; qMax keeps the divisor above zero.
  const double runs = double(qMax(run, 1));
  state.counters["read_ms"] = readMs / runs;
  state.counters["dry_run_ms"] = dryRunMs / runs;
  state.counters["import_ms"] = importMs / runs;
  state.counters["goods"] = ImportedGoods;
}
// A single pass, so each phase counter is simply that pass's time.
BENCHMARK(BM_ImportGoodsXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
