#include "summaries/summary_rebuild.h"

#include <QSet>
#include <algorithm>
#include <memory>

#include "store/document_numbers.h"
#include "store/schema.h"
#include "summaries/document_summaries.h"
#include "weighed/line_quantity.h"
#include "summaries/goods_cost.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"
#include "store/till_registry.h"

namespace summaries {

namespace {

// The four tables the summaries are read from, in the order of SummaryState's columns.
const QStringList &DocumentSuffixes() {
  static const QStringList suffixes = {store::SalesSuffix, store::SaleLinesSuffix,
                                       store::PurchasesSuffix, store::PurchaseLinesSuffix};
  return suffixes;
}

// A year table's name: four digits, then the rest of the name (a line end after it ignored,
// none in it), as "^(\\d{4})(.+)$" reads it. Read by hand: every start asks this, and a
// regular expression would load the expression engine before anyone needs it.
bool SplitYearTable(const QString &table, int *year, QString *suffix) {
  if (table.size() < 5) return false;
  for (int i = 0; i < 4; ++i) {
    if (table[i] < u'0' || table[i] > u'9') return false;
  }
  QString rest = table.mid(4);
  if (rest.endsWith(QLatin1Char('\n'))) rest.chop(1);
  if (rest.isEmpty() || rest.contains(QLatin1Char('\n'))) return false;
  *year = table.left(4).toInt();
  *suffix = rest;
  return true;
}

QList<int> YearsWithDocuments(store::Database &db) {
  QSet<int> years;
  for (const QString &table : db.Tables()) {
    int year = 0;
    QString suffix;
    if (SplitYearTable(table, &year, &suffix) && DocumentSuffixes().contains(suffix)) {
      years.insert(year);
    }
  }
  QList<int> sorted(years.begin(), years.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

qint64 LastRowid(store::Database &db, const QString &table) {
  if (!db.TableExists(table)) return 0;
  return db.Scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(store::Quoted(table))).toLongLong();
}

constexpr qint64 ProgressStep = 5000;
constexpr int RebuildCacheMegabytes = 512;

// The last rowid of each document table of year.
QList<qint64> LastRowids(store::Database &db, int year) {
  QList<qint64> last;
  for (const QString &suffix : DocumentSuffixes()) {
    last.append(LastRowid(db, store::YearTableName(year, suffix)));
  }
  return last;
}

bool HoldsDocuments(const QList<qint64> &lastRowids) {
  return std::any_of(lastRowids.cbegin(), lastRowids.cend(), [](qint64 rowid) { return rowid != 0; });
}

// Whether the summaries of year are of this version and cover documents up to lastRowids:
// over all tills, the highest rowid any of them counted.
bool Covers(store::Database &db, int year, const QList<qint64> &lastRowids) {
  if (!db.TableExists(SummaryState().name)) return false;
  const MergedRows state =
      ReadAllTills(db, SummaryState(), year, {{QStringLiteral("年份"), QString::number(year)}});
  if (state.rows.isEmpty()) return false;
  const store::Row &row = state.rows.first();
  if (row[state.Column(QStringLiteral("版本"))] != SummaryVersion) return false;
  for (const SummaryTable *table : YearSummaryTables()) {
    if (!db.TableExists(TableName(*table, year))) return false;
  }
  const int first = state.Column(QStringLiteral("销售单末行"));
  for (int i = 0; i < lastRowids.size(); ++i) {
    if (lastRowids[i] != row[first + i].toLongLong()) return false;
  }
  return true;
}

// Runs read in one read transaction of its own (or the caller's), so every mark it reads is
// of the same moment.
template <typename Read>
auto InOneSnapshot(store::Database &db, Read read) {
  if (db.InTransaction()) return read();
  db.BeginRead();
  try {
    auto result = read();
    db.Commit();
    return result;
  } catch (...) {
    if (db.InTransaction()) db.Rollback();
    throw;
  }
}

}  // namespace

bool SummariesCoverYear(store::Database &db, int year) {
  // A document table that cannot be read (damaged, or something else in its place) leaves
  // the year to the walk, which reads what it can and reports the rest as it always has.
  try {
    const QList<qint64> last = LastRowids(db, year);
    // A year without documents is walked: there is nothing to read, and whatever stands in
    // the place of its tables answers as the walk finds it.
    return HoldsDocuments(last) && Covers(db, year, last);
  } catch (const store::DbError &) {
    return false;
  }
}

bool NumbersAllPlain(store::Database &db, int year) {
  const MergedRows state =
      ReadAllTills(db, SummaryState(), year, {{QStringLiteral("年份"), QString::number(year)}});
  return state.rows.isEmpty() || Whole(state.rows.first()[state.Column(QStringLiteral("手写单号"))]) == 0;
}

bool SummariesNeedRebuild(store::Database &db) {
  // A sale stored by another till between two of these reads would make the marks disagree.
  return InOneSnapshot(db, [&] {
    bool documents = false;
    for (const int year : YearsWithDocuments(db)) {
      const QList<qint64> last = LastRowids(db, year);
      if (!HoldsDocuments(last)) continue;  // a year without documents needs nothing
      documents = true;
      if (!Covers(db, year, last)) return true;
    }
    return documents && !db.TableExists(GoodsCosts().name);
  });
}

namespace {

// Tables of an earlier version, whose columns differ, are made afresh; every other table is
// kept, with its index, so tills keep selling into it while the rebuild runs.
void ReplaceOldTables(store::Database &db, const QList<int> &years) {
  QList<QPair<const SummaryTable *, int>> tables = {{&SummaryState(), 0}};
  for (const int year : years) {
    for (const SummaryTable *table : YearSummaryTables()) tables.append({table, year});
  }
  bool old = false;
  for (const auto &[table, year] : tables) old = old || !HasCurrentColumns(db, *table, year);
  if (!old) return;
  const QString error = store::RunInTransaction(db, [&] {
    db.LockSchema();
    for (const auto &[table, year] : tables) {
      if (HasCurrentColumns(db, *table, year)) continue;
      db.Exec(QStringLiteral("DROP TABLE ") + store::Quoted(TableName(*table, year)));
    }
  });
  if (!error.isEmpty()) throw store::DbError(error);
}

// Brings the goods whose stored cost is not today's to today's, repricing the rows of the
// other years, so the year rebuilt next is priced as they are.
void SyncChangedCosts(store::Database &db, const QHash<GoodsKey, GoodsCost> &costs) {
  QList<GoodsKey> changed;
  db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"记录数\", \"进价和\", \"最大进价\", \"不规则\" "
                         "FROM %1")
              .arg(store::Quoted(GoodsCosts().name)),
          {}, [&](const store::Row &row) {
            const GoodsKey goods(row[0], row[1]);
            const GoodsCost stored{Whole(row[2]), Whole(row[3]), Whole(row[4]), Whole(row[5])};
            if (!(costs.value(goods) == stored)) changed.append(goods);
            return true;
          });
  for (const GoodsKey &goods : changed) SyncGoodsCost(db, goods);
}

}  // namespace

QString RebuildSummaries(store::Database &db, const RebuildProgress &progress,
                         const RebuildBatch &batch) {
  // Each year is one transaction: its pages stay in memory rather than being spilled to the
  // file and read back.
  db.SetPageCacheMegabytes(RebuildCacheMegabytes);
  QString error;
  try {
    const QList<int> years = YearsWithDocuments(db);
    qint64 total = 0;
    for (const int year : years) {
      for (const QString &suffix : DocumentSuffixes()) {
        total += db.RecordCount(store::YearTableName(year, suffix));
      }
    }
    qint64 done = 0;
    auto step = [&] {
      if (++done % ProgressStep == 0 && progress) progress(done, total);
    };
    if (progress) progress(0, total);

    QList<int> summaryYears = years;
    if (db.TableExists(SummaryState().name)) {
      for (const int year : SummaryYears(db)) {
        if (!summaryYears.contains(year)) summaryYears.append(year);
      }
    }
    ReplaceOldTables(db, summaryYears);
    for (const int year : years) EnsureSummaryTables(db, year, true);

    // A year at a time, in a transaction of its own, so tills selling meanwhile wait for one
    // year at most. Within it the year's rows of every till are replaced by what its documents
    // add up to: a sale stored before the transaction is among the documents read, one stored
    // after it writes its till's rows afresh; the engines' isolation keeps the two apart.
    for (const int year : summaryYears) {
      const qint64 doneBefore = done;
      const QString failed = store::RunInTransaction(db, [&] {
        done = doneBefore;
        for (const SummaryTable *table : YearSummaryTables()) {
          if (db.TableExists(TableName(*table, year))) {
            db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(TableName(*table, year))));
          }
        }
        db.Exec(QStringLiteral("DELETE FROM %1 WHERE \"年份\" = ?1").arg(store::Quoted(SummaryState().name)),
                {QString::number(year)});
        if (!years.contains(year)) return;

        // Today's cost of every goods, from one walk over the stock table.
        QHash<GoodsKey, GoodsCost> costs;
        db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"进价\" FROM \"库存表\""), {},
                [&](const store::Row &row) {
                  AddStockPrice(costs[GoodsKey(row[0], row[1])], row[2]);
                  return true;
                });
        SyncChangedCosts(db, costs);
        QSet<GoodsKey> sold;

        const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
        auto summary = std::make_unique<YearSummary>(year, store::RebuiltTillId, weighedBarcodes);
        WrittenParts written;
        QString lastMonth;
        // A year of a large shop gathers millions of rows, so they are written now and then.
        // Documents come in the order they were stored, which is the order of their numbers,
        // so that is done before the first document of a new month: each month's keys are
        // then new and go in without a look-up. Only a month larger than the batch, or
        // numbers out of order, make a write in mid-month.
        auto arriving = [&](const QString &number) {
          step();
          const QString month = number.left(6);
          const bool monthEnds = month != lastMonth;
          lastMonth = month;
          if (summary->Size() < batch.rowsAtMonthEnd ||
              (!monthEnds && summary->Size() < batch.rowsAtMost)) {
            return;
          }
          summary->Write(db, costs, &written);
          summary = std::make_unique<YearSummary>(year, store::RebuiltTillId, weighedBarcodes);
        };
        db.Each(QStringLiteral("SELECT rowid, \"自动单号\", \"总金额\", \"录入时间\", \"优惠额度\" FROM %1")
                    .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
                {}, [&](const store::Row &row) {
                  SaleDocument header;
                  header.headerRowid = row[0].toLongLong();
                  header.number = row[1];
                  header.amount = row[2];
                  header.time = row[3];
                  header.saving = row[4];
                  arriving(header.number);
                  summary->AddSale(header, 1);
                  return true;
                });
        db.Each(QStringLiteral("SELECT rowid, \"单号\", \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", "
                               "\"单位\", \"规格型号\", \"主要参数\", \"参数\", \"单价\", \"数量\", "
                               "\"单项合计\" FROM %1")
                    .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
                {}, [&](const store::Row &row) {
                  SaleDocument line;
                  line.hasHeader = false;
                  line.lines.append({row[0].toLongLong(), row.mid(1)});
                  sold.insert(GoodsKey(row[4], row[5]));
                  arriving(row[1]);
                  summary->AddSale(line, 1);
                  return true;
                });
        db.Each(QStringLiteral("SELECT rowid, \"自动单号\", \"供货商\", \"总金额\", \"录入时间\" FROM %1")
                    .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
                {}, [&](const store::Row &row) {
                  PurchaseDocument header;
                  header.headerRowid = row[0].toLongLong();
                  header.number = row[1];
                  header.supplier = row[2];
                  header.amount = row[3];
                  header.time = row[4];
                  arriving(header.number);
                  summary->AddPurchase(header, 1);
                  return true;
                });
        db.Each(QStringLiteral("SELECT rowid, \"自动单号\", \"商品类别\", \"小计\" FROM %1")
                    .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
                {}, [&](const store::Row &row) {
                  PurchaseDocument line;
                  line.hasHeader = false;
                  line.lines.append({row[0].toLongLong(), row[1], row[2], row[3]});
                  arriving(row[1]);
                  summary->AddPurchase(line, 1);
                  return true;
                });
        summary->Write(db, costs, &written);
        for (const GoodsKey &goods : sold) StoreGoodsCost(db, goods, costs.value(goods));
      });
      if (!failed.isEmpty()) {
        error = failed;
        break;
      }
      if (progress) progress(done, total);  // a year done: between two years' transactions
    }
    if (error.isEmpty() && progress) progress(total, total);
  } catch (const store::DbError &e) {
    error = e.message();
  }
  db.SetPageCacheMegabytes(0);
  return error;
}

}  // namespace summaries
