#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "imports/goods_rows.h"
#include "store/barcode_library.h"
#include "store/database.h"

// The dry run and the import of the goods rows of a file. Both run on whatever thread owns
// db (the panel's worker, with a connection of its own), batch by batch, and decide each row
// through PlanRow against the shop as it stands.
namespace imports {

struct ImportContext {
  const store::BarcodeLibrary *library = nullptr;  // names for goods without one, once loaded
  QString operatorName;  // the signed-in account; empty in a shop without accounts
  int tillId = 1;        // whose summary rows the purchases add to
};

// A row as the dry run's lists and the outcome show it.
struct ListedRow {
  int rowNumber = 0;
  QString barcode;
  QString name;
  QString description;  // the changes, or the reason of a refusal
};

struct DryRun {
  QList<ListedRow> added;
  QList<ListedRow> changed;
  QList<ListedRow> refused;  // the file's own refusals and the shop's, by row
  int unchanged = 0;
  bool cancelled = false;
  QString error;  // "错误：…" when the shop could not be read
};

// Rows per transaction of the import; the dry run reads in the same steps.
inline constexpr int RowsPerBatch = 500;

// progress(rows done, rows to do) after each batch; cancel (when given) is looked at before
// each batch.
using Progress = std::function<void(int, int)>;

// What the import would do, read in one snapshot; writes nothing.
DryRun PlanImport(store::Database &db, const SheetGoods &goods, const ImportContext &context,
                  const Progress &progress = {}, const std::atomic<bool> *cancel = nullptr);
// "提示：…" naming what the import will add, change and refuse, or that it changes nothing.
QString DryRunMessage(const DryRun &dryRun);

struct ImportOutcome {
  int added = 0;
  int changed = 0;
  int unchanged = 0;
  QList<ListedRow> refused;  // the file's own refusals and those found while writing
  int rowsTotal = 0;         // goods rows to write
  int rowsWritten = 0;       // in the batches committed
  int lastRowNumber = 0;     // the file row the committed batches reach
  QStringList purchaseNumbers;
  bool cancelled = false;
  QString error;             // a batch that failed: its reason; that batch is not stored
  int failedFromRow = 0;     // the file rows of that batch
  int failedToRow = 0;
};

// Writes the rows in batches of RowsPerBatch, each in one transaction: the goods, their
// weighing, price adjustments, stock records and, per supplier, one purchase document of the
// opening stock. A cancel or a failed batch keeps the batches committed before it.
ImportOutcome RunImport(store::Database &db, const SheetGoods &goods, const ImportContext &context,
                        const Progress &progress = {}, const std::atomic<bool> *cancel = nullptr);
// The status-bar message: "提示：…" on success or cancel, "错误：…" when a batch failed; each
// says how far the import got.
QString OutcomeMessage(const ImportOutcome &outcome);

}  // namespace imports
