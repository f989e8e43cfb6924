/*
 * Plans the goods rows of a file and writes them, batch by batch. PlanImport and RunImport both go
 * through PlanBatch, which reads the stored goods of a batch and lets PlanRow decide each row. The
 * dry run collects those plans as lists inside one read transaction. The import does not reuse
 * them: WriteBatch plans its rows again within the transaction that writes them, and RunImport
 * adds a batch's counts to the outcome after that transaction has succeeded. The two message
 * functions turn the results into status texts.
 */
#include "imports/goods_import.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "imports/row_plan.h"
#include "imports/stored_goods.h"
#include "masterdata/goods_catalogue.h"
#include "masterdata/parameter_lists.h"
#include "pricing/adjust_price.h"
#include "pricing/unpriced_goods.h"
#include "purchasing/confirm_purchase.h"
#include "store/clock.h"
#include "store/schema.h"

namespace imports {

namespace {

// Rows [from, to) planned against the shop as it stands.
QList<RowPlan> PlanBatch(store::Database &db, const QList<GoodsRow> &rows, qsizetype from,
                         qsizetype to, store::LibraryLookup *lookup, const PlanContext &context) {
  // The stored goods are read once for the whole batch, and WriteBatch gets the finished list
  // before it writes its first row. A plan therefore does not see the writes of earlier rows in
  // the same batch.
  QStringList barcodes;
  for (qsizetype i = from; i < to; ++i) barcodes.append(rows[i].barcode);
  const QHash<QString, StoredGoods> stored = ReadStoredGoods(db, barcodes);
  QList<RowPlan> plans;
  plans.reserve(to - from);
  for (qsizetype i = from; i < to; ++i) {
    const StoredGoods goods = stored.value(rows[i].barcode);
    // The library is asked when neither the file nor the shop's catalogue has anything to name the
    // goods by. The row is copied because rows is const; a null lookup means no library was given.
    if (rows[i].name.isEmpty() && goods.catalogue.isEmpty() && lookup != nullptr) {
      GoodsRow row = rows[i];
      row.library = lookup->Find(row.barcode);
      plans.append(PlanRow(db, row, goods, context));
    } else {
      plans.append(PlanRow(db, rows[i], goods, context));
    }
  }
  return plans;
}

ListedRow Listed(const RowPlan &plan) {
  return {plan.rowNumber, plan.barcode, plan.name, plan.Description()};
}

// Brings the file's own refusals into the form of those PlanRow finds, so both fit in one list;
// the callers sort it once the shop's refusals are appended.
QList<ListedRow> ListedRefusals(const SheetGoods &goods) {
  QList<ListedRow> listed;
  for (const RefusedRow &row : goods.refused) {
    listed.append({row.rowNumber, row.barcode, row.name, row.reason});
  }
  return listed;
}

// Stable, so entries with the same row number keep the order they were appended in.
void SortByRow(QList<ListedRow> &rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ListedRow &a, const ListedRow &b) {
    return a.rowNumber < b.rowNumber;
  });
}

PlanContext PlanContextOf(const ImportContext &context) {
  return {context.operatorName, context.library != nullptr && context.library->Loaded()};
}

// The row's writes, inside the batch's transaction. parameters: the values already added in
// this batch, which need no second look.
void WritePlan(store::Database &db, const RowPlan &plan, const QDateTime &moment,
               QSet<QPair<int, QString>> &parameters) {
  if (plan.addCatalogue) {
    masterdata::AddGoods(db, plan.catalogueTexts);
  } else if (plan.modifyCatalogue) {
    masterdata::ModifyGoods(db, plan.identity, plan.catalogueTexts);
  }
  // A value is remembered once it has been added. The set belongs to one WriteBatch call, so a
  // retried attempt starts with an empty one and adds again what the rollback took away.
  for (const QPair<int, QString> &value : plan.parameterValues) {
    if (parameters.contains(value)) continue;
    masterdata::AddParameterValue(db, value.first, value.second);
    parameters.insert(value);
  }
  if (plan.writeWeighing) {
    // The problem comes back as a text; throwing it stops the batch here, before the later writes
    // of this row and the rows after it.
    const QString problem = weighed::WriteWeighedGoods(db, plan.barcode, plan.weighing);
    if (!problem.isEmpty()) throw store::DbError(problem);
  }
  if (plan.adjustment) pricing::WriteAdjustment(db, *plan.adjustment, moment);
  if (plan.addStockRecord) {
    // AddStockRecord gets at least CatalogueColumnCount fields: a shorter list is filled up with
    // empty texts, the prices are passed separately.
    QStringList fields = plan.catalogueTexts;
    while (fields.size() < pricing::CatalogueColumnCount) fields.append(QString());
    pricing::AddStockRecord(db, fields, plan.sellingPrice, plan.purchasePrice, plan.wholesalePrice);
  }
}

// What one attempt at a batch did, kept apart from the outcome so that a failed attempt leaves the
// totals alone.
struct BatchResult {
  int added = 0;
  int changed = 0;
  int unchanged = 0;
  QList<ListedRow> refused;
  QStringList purchaseNumbers;
};

// Runs inside the caller's transaction. In the switch, continue goes on to the next row, so
// refused and unchanged rows are counted but not written; added and changed rows break out of it
// and reach WritePlan.
BatchResult WriteBatch(store::Database &db, const QList<GoodsRow> &rows, qsizetype from,
                       qsizetype to, store::LibraryLookup *lookup, const ImportContext &context,
                       const QDateTime &moment) {
  BatchResult result;
  QSet<QPair<int, QString>> parameters;
  // A QHash has no dependable order, so this list decides the order in which the documents are
  // written and numbered.
  QStringList suppliers;  // in the order the rows name them
  QHash<QString, purchasing::PurchaseDocument> purchases;
  for (const RowPlan &plan : PlanBatch(db, rows, from, to, lookup, PlanContextOf(context))) {
    switch (plan.kind) {
      case RowPlan::Kind::Refuse:
        result.refused.append(Listed(plan));
        continue;
      case RowPlan::Kind::Same:
        ++result.unchanged;
        continue;
      case RowPlan::Kind::Add:
        ++result.added;
        break;
      case RowPlan::Kind::Change:
        ++result.changed;
        break;
    }
    WritePlan(db, plan, moment, parameters);
    if (plan.purchaseLine.isEmpty()) continue;
    // This test must come before the next line, where operator[] creates the supplier's entry.
    // Rows for suppliers A, B, A give the list A, B and two documents, with two lines and one.
    if (!purchases.contains(plan.supplier)) suppliers.append(plan.supplier);
    purchases[plan.supplier].lines.append(plan.purchaseLine);
  }
  // The opening stock of the batch: one purchase document per supplier, confirmed as the
  // purchase page confirms one, so stock, purchase price and summaries follow as they always do.
  for (const QString &supplier : suppliers) {
    purchasing::PurchaseDocument &document = purchases[supplier];
    document.supplier = supplier;
    document.operatorName = context.operatorName;
    document.tillId = context.tillId;
    const QString number = purchasing::WritePurchase(db, document, moment);
    // An empty number means the document was not stored. Throwing keeps the batch from being
    // committed with goods whose opening stock is missing.
    if (number.isEmpty()) throw store::DbError(purchasing::NumberOccupiedMessage);
    result.purchaseNumbers.append(number);
  }
  return result;
}

// As text, a count can go into the same arg call as other texts, which takes strings only.
QString RowsText(int count) { return QString::number(count); }

}  // namespace

DryRun PlanImport(store::Database &db, const SheetGoods &goods, const ImportContext &context,
                  const Progress &progress, const std::atomic<bool> *cancel) {
  DryRun dryRun;
  dryRun.refused = ListedRefusals(goods);
  std::optional<store::LibraryLookup> lookup;
  if (context.library != nullptr) lookup.emplace(*context.library, db);
  const PlanContext planContext = PlanContextOf(context);
  const qsizetype total = goods.rows.size();
  if (progress) progress(0, int(total));
  try {
    // One snapshot: the lists agree with each other even while other tills write.
    db.BeginRead();
    // With 1200 rows the batches are [0, 500), [500, 1000) and [1000, 1200).
    for (qsizetype from = 0; from < total; from += RowsPerBatch) {
      if (cancel != nullptr && cancel->load()) {
        dryRun.cancelled = true;
        break;
      }
      const qsizetype to = qMin<qsizetype>(total, from + RowsPerBatch);
      for (const RowPlan &plan :
           PlanBatch(db, goods.rows, from, to, lookup ? &*lookup : nullptr, planContext)) {
        switch (plan.kind) {
          case RowPlan::Kind::Add: dryRun.added.append(Listed(plan)); break;
          case RowPlan::Kind::Change: dryRun.changed.append(Listed(plan)); break;
          case RowPlan::Kind::Refuse: dryRun.refused.append(Listed(plan)); break;
          case RowPlan::Kind::Same: ++dryRun.unchanged; break;
        }
      }
      if (progress) progress(int(to), int(total));
    }
    // Also reached after a cancel, which leaves just the loop: the read transaction is ended and
    // the lists gathered so far are returned.
    db.Commit();
  } catch (const store::DbError &e) {
    try {
      // The error may come from BeginRead itself, when there is no transaction to roll back.
      if (db.InTransaction()) db.Rollback();
    } catch (const store::DbError &) {
      // The connection is gone with its snapshot.
    }
    dryRun.error = QStringLiteral("错误：无法读取商品资料（%1），未导入任何内容。").arg(e.message());
  }
  SortByRow(dryRun.refused);
  return dryRun;
}

QString DryRunMessage(const DryRun &dryRun) {
  if (!dryRun.error.isEmpty()) return dryRun.error;
  const QString refused =
      dryRun.refused.isEmpty()
          ? QString()
          : QStringLiteral("，拒绝%1行（原因见“拒绝”一栏）").arg(RowsText(int(dryRun.refused.size())));
  // Refused rows alone do not make an import worth starting; they are still named in this message.
  if (dryRun.added.isEmpty() && dryRun.changed.isEmpty()) {
    return QStringLiteral("提示：没有需要导入的内容：%1种商品与现有资料相同%2。")
        .arg(RowsText(dryRun.unchanged), refused);
  }
  return QStringLiteral("提示：试导入：将新增%1种商品，修改%2种，%3种不变%4。核对无误后点击“开始导入”。")
      .arg(RowsText(int(dryRun.added.size())), RowsText(int(dryRun.changed.size())),
           RowsText(dryRun.unchanged), refused);
}

ImportOutcome RunImport(store::Database &db, const SheetGoods &goods, const ImportContext &context,
                        const Progress &progress, const std::atomic<bool> *cancel) {
  ImportOutcome outcome;
  outcome.refused = ListedRefusals(goods);
  outcome.rowsTotal = int(goods.rows.size());
  std::optional<store::LibraryLookup> lookup;
  if (context.library != nullptr) lookup.emplace(*context.library, db);
  if (progress) progress(0, outcome.rowsTotal);
  for (qsizetype from = 0; from < goods.rows.size(); from += RowsPerBatch) {
    if (cancel != nullptr && cancel->load()) {
      outcome.cancelled = true;
      break;
    }
    const qsizetype to = qMin<qsizetype>(goods.rows.size(), from + RowsPerBatch);
    // One moment serves the whole batch, retries included: its year picks the tables made ready
    // below, and the adjustments and purchase documents are written with it.
    const QDateTime moment = store::Now();
    BatchResult batch;
    QString failure;
    try {
      // Done before the batch's transaction starts. A failure here is turned into a text so that
      // it takes the same way out as a failed batch.
      store::EnsureYearTables(db, moment.date().year());
    } catch (const store::DbError &e) {
      failure = e.message();
    }
    if (failure.isEmpty()) {
      failure = store::RunInTransaction(db, [&] {
        // A retried attempt plans afresh against what the other till wrote.
        batch = WriteBatch(db, goods.rows, from, to, lookup ? &*lookup : nullptr, context, moment);
      });
    }
    if (!failure.isEmpty()) {
      // The first failed batch ends the import. The range names rows by their numbers in the file,
      // not by their index; to is greater than from here, so to - 1 is a valid index.
      outcome.error = failure;
      outcome.failedFromRow = goods.rows[from].rowNumber;
      outcome.failedToRow = goods.rows[to - 1].rowNumber;
      break;
    }
    outcome.added += batch.added;
    outcome.changed += batch.changed;
    outcome.unchanged += batch.unchanged;
    outcome.refused += batch.refused;
    outcome.purchaseNumbers += batch.purchaseNumbers;
    // Counts the rows of the committed batches, refused and unchanged ones included, so it can
    // exceed added plus changed.
    outcome.rowsWritten = int(to);
    outcome.lastRowNumber = goods.rows[to - 1].rowNumber;
    if (progress) progress(outcome.rowsWritten, outcome.rowsTotal);
  }
  SortByRow(outcome.refused);
  return outcome;
}

// An error is told before a cancel, and both say how far the import got; the remaining two texts
// are for a run that reached the end.
QString OutcomeMessage(const ImportOutcome &outcome) {
  const QString done = QStringLiteral("新增%1种商品，修改%2种，%3种不变")
                           .arg(RowsText(outcome.added), RowsText(outcome.changed),
                                RowsText(outcome.unchanged));
  const QString refused = outcome.refused.isEmpty()
                              ? QString()
                              : QStringLiteral("，拒绝%1行").arg(RowsText(int(outcome.refused.size())));
  const QStringList &numbers = outcome.purchaseNumbers;
  QString purchases;
  // Up to three numbers are listed one by one; five are shown as the first to the last, with the
  // count 5.
  if (numbers.size() > 3) {
    purchases = QStringLiteral("；期初库存记入进货单%1至%2，共%3张")
                    .arg(numbers.first(), numbers.last())
                    .arg(numbers.size());
  } else if (!numbers.isEmpty()) {
    purchases = QStringLiteral("；期初库存记入进货单%1").arg(numbers.join(QStringLiteral("、")));
  }
  // Includes the rows of a failed batch: if the second batch of 1200 rows fails, 500 are written
  // and 700 are left.
  const int left = outcome.rowsTotal - outcome.rowsWritten;
  const QString reached =
      outcome.rowsWritten == 0
          ? QStringLiteral("没有导入任何商品")
          : QStringLiteral("文件第%1行及之前的%2行已导入（%3%4）")
                .arg(outcome.lastRowNumber)
                .arg(outcome.rowsWritten)
                .arg(done, purchases);
  if (!outcome.error.isEmpty()) {
    return QStringLiteral("错误：导入文件第%1至%2行时失败（%3），这一批未导入；%4，其后%5行未导入。")
        .arg(outcome.failedFromRow)
        .arg(outcome.failedToRow)
        .arg(outcome.error, reached)
        .arg(left);
  }
  if (outcome.cancelled) {
    return QStringLiteral("提示：导入已取消：%1，其后%2行未导入。").arg(reached).arg(left);
  }
  // No purchase numbers are needed here, since WriteBatch takes purchase lines from added and
  // changed rows alone.
  if (outcome.added == 0 && outcome.changed == 0) {
    return QStringLiteral("提示：导入完成，没有任何改动：%1种商品与现有资料相同%2。")
        .arg(RowsText(outcome.unchanged), refused);
  }
  return QStringLiteral("提示：导入完成：%1%2%3。").arg(done, refused, purchases);
}

}  // namespace imports
