#include "summaries/summary_rebuild.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>

#include "store/document_numbers.h"
#include "store/schema.h"
#include "summaries/document_summaries.h"
#include "summaries/goods_cost.h"
#include "summaries/summary_tables.h"

namespace summaries {

namespace {

// The four tables the summaries are read from, in the order of SummaryState's columns.
const QStringList &DocumentSuffixes() {
  static const QStringList suffixes = {store::SalesSuffix, store::SaleLinesSuffix,
                                       store::PurchasesSuffix, store::PurchaseLinesSuffix};
  return suffixes;
}

QList<int> YearsWithDocuments(store::Database &db) {
  static const QRegularExpression yearTable(QStringLiteral("^(\\d{4})(.+)$"));
  QSet<int> years;
  for (const QString &table : db.Tables()) {
    const QRegularExpressionMatch match = yearTable.match(table);
    if (match.hasMatch() && DocumentSuffixes().contains(match.captured(2))) {
      years.insert(match.captured(1).toInt());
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
// A year of a large shop gathers millions of rows: they are written every so many, so the
// rebuild's memory stays small.
constexpr qsizetype RowsHeldAtMost = 100000;

}  // namespace

bool SummariesNeedRebuild(store::Database &db) {
  // Per year, the last rowid of each document table; a year without documents needs nothing.
  QMap<int, QList<qint64>> lastRowids;
  for (const int year : YearsWithDocuments(db)) {
    QList<qint64> last;
    for (const QString &suffix : DocumentSuffixes()) {
      last.append(LastRowid(db, store::YearTableName(year, suffix)));
    }
    if (std::any_of(last.cbegin(), last.cend(), [](qint64 rowid) { return rowid != 0; })) {
      lastRowids.insert(year, last);
    }
  }
  if (lastRowids.isEmpty()) return false;
  if (!db.TableExists(GoodsCosts().name) || !db.TableExists(SummaryState().name)) return true;
  QMap<int, store::Row> state;
  db.Each(QStringLiteral("SELECT \"年份\", \"版本\", \"销售单末行\", \"销售详单末行\", \"进货单末行\", "
                         "\"进货详单末行\" FROM %1")
              .arg(store::Quoted(SummaryState().name)),
          {}, [&](const store::Row &row) {
            state.insert(row[0].toInt(), row);
            return true;
          });
  for (auto year = lastRowids.cbegin(); year != lastRowids.cend(); ++year) {
    if (!state.contains(year.key())) return true;
    const store::Row &row = state[year.key()];
    if (row[1] != SummaryVersion) return true;
    for (const SummaryTable *table : YearSummaryTables()) {
      if (!db.TableExists(TableName(*table, year.key()))) return true;
    }
    for (int i = 0; i < DocumentSuffixes().size(); ++i) {
      if (year.value()[i] != row[2 + i].toLongLong()) return true;
    }
  }
  return false;
}

QString RebuildSummaries(store::Database &db, const RebuildProgress &progress) {
  return store::RunInTransaction(db, [&] {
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

    for (const int year : years) EnsureSummaryTables(db, year);
    for (const int year : SummaryYears(db) + years) {
      for (const SummaryTable *table : YearSummaryTables()) {
        if (db.TableExists(TableName(*table, year))) {
          db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(TableName(*table, year))));
        }
      }
    }
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(GoodsCosts().name)));
    db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(SummaryState().name)));

    // Today's cost of every goods, from one walk over the stock table.
    QHash<GoodsKey, GoodsCost> costs;
    db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"进价\" FROM \"库存表\""), {},
            [&](const store::Row &row) {
              AddStockPrice(costs[GoodsKey(row[0], row[1])], row[2]);
              return true;
            });
    QSet<GoodsKey> sold;

    for (const int year : years) {
      auto summary = std::make_unique<YearSummary>(year);
      bool fresh = true;
      auto gathered = [&] {
        step();
        if (summary->Size() < RowsHeldAtMost) return;
        summary->Write(db, costs, fresh);
        fresh = false;
        summary = std::make_unique<YearSummary>(year);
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
                summary->AddSale(header, 1);
                gathered();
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
                summary->AddSale(line, 1);
                gathered();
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
                summary->AddPurchase(header, 1);
                gathered();
                return true;
              });
      db.Each(QStringLiteral("SELECT rowid, \"自动单号\", \"商品类别\", \"小计\" FROM %1")
                  .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
              {}, [&](const store::Row &row) {
                PurchaseDocument line;
                line.hasHeader = false;
                line.lines.append({row[0].toLongLong(), row[1], row[2], row[3]});
                summary->AddPurchase(line, 1);
                gathered();
                return true;
              });
      summary->Write(db, costs, fresh);
    }
    for (const GoodsKey &goods : sold) StoreGoodsCost(db, goods, costs.value(goods));
    if (progress) progress(total, total);
  });
}

}  // namespace summaries
