/*
 * Describes each summary table as data (key columns, value columns with merge rules, parts for a
 * rebuild) and turns the descriptions into database tables. Each description is a local static, so
 * the references and pointers handed out stay valid while the program runs. EnsureSummaryTables
 * feeds them inside one transaction to CreateOne, which takes the schema lock before it changes
 * anything. The order of keys and values is also the column order HasCurrentColumns checks, so
 * adding, renaming or moving a column makes existing tables out of date.
 */
#include "summaries/summary_tables.h"

#include "store/document_numbers.h"
#include "store/index_catalogue.h"
#include "store/schema.h"
#include "store/summary_table_names.h"

namespace summaries {

namespace {

SummaryColumn Sum(const QString &name) { return {name, Merge::Sum}; }
SummaryColumn Max(const QString &name) { return {name, Merge::Max}; }
SummaryColumn FirstText(const QString &name) { return {name, Merge::FirstText}; }

// Keys first, then values, the order HasCurrentColumns compares with. Every column is text, the
// sums and maxima too.
store::TableDef TableDefOf(const SummaryTable &table) {
  store::TableDef def{table.name, table.perYear, {}};
  for (const QString &key : table.keys) def.columns.append({key, QStringLiteral("text")});
  for (const SummaryColumn &column : table.values) {
    def.columns.append({column.name, QStringLiteral("text")});
  }
  return def;
}

void CreateOne(store::Database &db, const SummaryTable &table, int year) {
  const QString name = TableName(table, year);
  // The full table name is part of the index name, so each year's table has an index of its own.
  // IndexExists looks for exactly this name.
  const QString index = QStringLiteral("索引_") + name + QStringLiteral("_键");
  QStringList keys;
  for (const QString &key : table.keys) keys.append(store::Quoted(key));
  const QString createIndex = QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                  .arg(store::Quoted(index), store::Quoted(name),
                                       keys.join(QLatin1Char(',')));
  // An index made on a table in use holds every till's sales up while it is built, so it
  // comes with the table; only a table copied from a shop file, which comes without it,
  // gets it afterwards.
  if (db.TableExists(name)) {
    if (!store::IndexExists(db, index)) {
      // Another connection may add the index between the check and the lock; IF NOT EXISTS then
      // makes the statement do nothing.
      db.LockSchema();
      db.Exec(createIndex);
    }
    return;
  }
  db.LockSchema();
  // Looked up again under the lock, as another connection may have made the table since the first
  // look. It made the index in the same transaction, so nothing is left to do.
  if (db.TableExists(name)) return;
  db.Exec(store::CreateTableStatement(db.Kind(), TableDefOf(table), year));
  db.Exec(createIndex);
}

}  // namespace

const SummaryTable &HourTotals() {
  static const SummaryTable table{store::HourTotalsSuffix, true,
                                  {"月", "日", "时", TillKey},
                                  {Sum("金额"), Sum("笔数"), Sum("不精确")},
                                  {0}};
  return table;
}

const SummaryTable &MonthTotals() {
  static const SummaryTable table{
      store::MonthTotalsSuffix, true, {"月", TillKey},
      {Sum("售额"), Sum("成本"), Sum("不规则"), Sum("优惠"), Sum("优惠不精确")},
      {0}};
  return table;
}

// The part key is 2 because 月 is the third key here; moving the keys means changing it too.
const SummaryTable &GoodsMonths() {
  static const SummaryTable table{
      store::GoodsMonthsSuffix, true, {"条码", "商品名称", "月", TillKey},
      {Sum("数量"), Sum("金额"), Max("最大单价"), Max("最大数量"), Sum("不规则")},
      {2}};
  return table;
}

const SummaryTable &ReportRows() {
  static const SummaryTable table{
      store::ReportRowsSuffix, true, {"月", "条码", TillKey},
      {{QStringLiteral("首行"), Merge::First}, FirstText("商品类别"), FirstText("品牌商标"),
       FirstText("商品名称"), FirstText("单位"), FirstText("规格型号"), FirstText("主要参数"),
       FirstText("参数"), FirstText("单价"), FirstText("首行数量"), Sum("行数"),
       Sum("数量和")},
      {0}};
  return table;
}

// A lowest price is kept with Max by storing it negated: prices of 3000 and 5000 give -3000 and
// -5000, whose maximum -3000 stands for the lowest, 3000.
const SummaryTable &ReportCharges() {
  static const SummaryTable table{
      store::ReportChargesSuffix, true, {"月", "条码", TillKey},
      {Sum("金额"), Sum("不精确"), Max("最高单价"), Max("负最低单价")},
      {0}};
  return table;
}

// A part is one source in one month, keys 0 and 2.
const SummaryTable &ShareGroups() {
  static const SummaryTable table{
      store::ShareGroupsSuffix, true, {"来源", "粒度", "月", "日", "名称", TillKey},
      {{QStringLiteral("首行"), Merge::First}, Sum("金额"), Sum("不精确"), Sum("行数")},
      {0, 2}};
  return table;
}

const SummaryTable &GoodsCosts() {
  static const SummaryTable table{store::GoodsCostsTable, false,
                                  {"条码", "商品名称"},
                                  {Sum("记录数"), Sum("进价和"), Max("最大进价"), Sum("不规则")}};
  return table;
}

// A plain table for all years, so the year is a key column instead of part of the table name.
const SummaryTable &SummaryState() {
  static const SummaryTable table{
      store::SummaryStateTable, false, {"年份", TillKey},
      {FirstText("版本"), Max("销售单末行"), Max("销售详单末行"), Max("进货单末行"),
       Max("进货详单末行"), Sum("手写单号")}};
  return table;
}

QList<const SummaryTable *> YearSummaryTables() {
  return {&HourTotals(), &MonthTotals(), &GoodsMonths(), &ReportRows(), &ReportCharges(),
          &ShareGroups()};
}

QString TableName(const SummaryTable &table, int year) {
  return table.perYear ? store::YearTableName(year, table.name) : table.name;
}

bool IsSummaryTable(const QString &table) { return store::IsSummaryTableName(table); }

// A table that does not exist counts as current. Column order matters: the same names in another
// order give false.
bool HasCurrentColumns(store::Database &db, const SummaryTable &table, int year) {
  const QString name = TableName(table, year);
  if (!db.TableExists(name)) return true;
  QStringList wanted = table.keys;
  for (const SummaryColumn &column : table.values) wanted.append(column.name);
  return db.Columns(name) == wanted;
}

void EnsureSummaryTables(store::Database &db, int year, bool indexesToo) {
  bool present = db.TableExists(TableName(GoodsCosts(), year)) &&
                 db.TableExists(TableName(SummaryState(), year));
  for (const SummaryTable *table : YearSummaryTables()) {
    present = present && db.TableExists(TableName(*table, year));
  }
  // The usual case ends here with lookups only, without a transaction or the schema lock.
  if (present && !indexesToo) return;
  auto work = [&] {
    for (const SummaryTable *table : YearSummaryTables()) CreateOne(db, *table, year);
    CreateOne(db, GoodsCosts(), year);
    CreateOne(db, SummaryState(), year);
  };
  // In the caller's transaction an exception from work passes straight to the caller, who has to
  // roll back.
  if (db.InTransaction()) {
    work();
    return;
  }
  // RunInTransaction gives a failure back as text; it is thrown again here, so callers see an
  // exception on this path too.
  const QString error = store::RunInTransaction(db, work);
  if (!error.isEmpty()) throw store::DbError(error);
}

}  // namespace summaries
