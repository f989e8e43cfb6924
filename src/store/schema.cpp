/*
 * Keeps the shop's database layout as data and turns it into tables and indexes on either engine.
 * CreateTableStatement and IndexStatement write the definitions out as SQL, and CreateTables runs
 * them for the fixed tables and one year. Further year tables come when needed: EnsureYearTables
 * makes the main five, and the other Ensure functions go through EnsureOwnYearTable. Each path
 * locks the schema before creating anything and joins the caller's transaction when one is open.
 * ForeignDatabaseProblem uses the same definitions the other way round, to tell whether an
 * existing database holds the shop's tables.
 */
#include "store/schema.h"

#include <QRegularExpression>

#include "store/barcode_library.h"
#include "store/document_numbers.h"
#include "store/on_demand_tables.h"
#include "store/unique_indexes.h"

namespace store {

namespace {

// Gives each name the same type, for tables whose columns do not differ. The second argument is
// what tells this overload from the one for pairs when a call passes a braced list.
QList<ColumnDef> Columns(const QStringList &names, const QString &type) {
  QList<ColumnDef> columns;
  for (const QString &name : names) columns.append({name, type});
  return columns;
}

// Keeps the order of the pairs, which becomes the column order of the created table; an entry put
// in the middle shifts the position of those after it.
QList<ColumnDef> Columns(const QList<QPair<QString, QString>> &pairs) {
  QList<ColumnDef> columns;
  for (const auto &[name, type] : pairs) columns.append({name, type});
  return columns;
}

// Seven tables with a full name and five kept per year. For a per-year entry (second member true)
// the name is just the suffix, and YearTableName adds the year when the SQL is written. An edited
// definition affects tables created from then on; an existing table keeps its old columns.
QList<TableDef> BuildTables() {
  // The length is not a limit: SQLite ignores the number and gives the column text affinity, so a
  // number stored here comes back as text. On PostgreSQL CreateTableStatement leaves this type
  // out.
  const QString t50 = QStringLiteral("text(50)");
  QList<TableDef> tables;
  tables.append({QStringLiteral("注册信息"), false,
                 Columns({"账号", "密码", "真实姓名", "登陆次数", "最后登陆时间", "最后退出时间",
                          "注册时间", "记住帐号", "记住密码"},
                         t50)});
  tables.append({QStringLiteral("供货商信息"), false,
                 Columns({"名称", "地址", "法定代表人", "营业执照号", "食品流通许可证号", "电话",
                          "主业务"},
                         QStringLiteral("text"))});
  // Indexes has a separate index for 商品条码 and for 条码, because a single index over both would not
  // directly serve a lookup by the second one alone.
  tables.append({QStringLiteral("商品基本信息"), false,
                 Columns({{"商品类别", "text(50)"},
                          {"品牌商标", "text(20)"},
                          {"商品条码", "text(20)"},
                          {"商品名称", "text(50)"},
                          {"单位", "text(12)"},
                          {"规格型号", "text(20)"},
                          {"生产厂家", "text(100)"},
                          {"产地", "text(100)"},
                          {"保质期", "text(20)"},
                          {"注意事项", "text(100)"},
                          {"重要指标", "text(20)"},
                          {"指标", "text(20)"},
                          {"成分", "text(100)"},
                          {"厂家电话", "text(100)"},
                          {"拆分数量", "text(10)"},
                          {"条码", "text(20)"},
                          {"拆分名称", "text(50)"}})});
  // Prices and quantities are text like the rest, so SQL compares them as strings: '10' sorts
  // before '9'. Numeric order needs a conversion first.
  tables.append({QStringLiteral("库存表"), false,
                 Columns({"商品类别", "品牌商标", "条码", "代码", "商品名称", "单位", "规格型号",
                          "主要参数", "参数", "进价", "售价", "批发价", "数量", "小计",
                          "综合进价", "自拆分"},
                         t50)});
  tables.append({QStringLiteral("参数表"), false,
                 Columns({"商品类别", "品牌商标", "单位", "规格型号", "主要参数", "参数"}, t50)});
  // The widths cut nothing: a telephone of 11 digits fits whole into 联系电话, declared text(10), on
  // SQLite, and goes into plain text on a server.
  tables.append({QStringLiteral("会员表"), false,
                 Columns({{"会员类别", "text(10)"},
                          {"账号", "text(20)"},
                          {"姓名", "text(10)"},
                          {"性别", "text(2)"},
                          {"身份证号", "text(20)"},
                          {"住址", "text(60)"},
                          {"密码", "text(10)"},
                          {"注册时间", "text(50)"},
                          {"使用次数", "text(10)"},
                          {"充值总额", "text(10)"},
                          {"消费总额", "text(10)"},
                          {"现金余额", "text(10)"},
                          {"最后使用日期", "text(60)"},
                          {"拥有积分", "text(10)"},
                          {"已使用积分", "text(10)"},
                          {"联系电话", "text(10)"},
                          {"有效性", "text(4)"},
                          {"备用", "text(20)"}})});
  tables.append({QStringLiteral("记事板"), false,
                 Columns({{"类型", "text(1)"},
                          {"时间", "text(50)"},
                          {"内容", "text(250)"},
                          {"备用1", "text(20)"},
                          {"备用2", "text(20)"}})});
  // A per-year table added to this list also needs its suffix in the check at the top of
  // EnsureYearTables, which otherwise returns before creating it in a year that already has the
  // other five.
  tables.append({SalesSuffix, true,
                 Columns({{"自动单号", "text(15)"},
                          {"品类数", "text(3)"},
                          {"总金额", "text(10)"},
                          {"录入时间", "text(30)"},
                          {"操作员", "text(16)"},
                          {"有效性", "text(2)"},
                          {"项目数", "text(3)"},
                          {"客户卡号", "text(30)"},
                          {"本单积分", "text(4)"},
                          {"优惠项目", "text(26)"},
                          {"优惠额度", "text(8)"}})});
  tables.append({PurchasesSuffix, true,
                 Columns({"自动单号", "货单号", "供货商", "品类数", "总金额", "录入时间", "操作员"},
                         t50)});
  tables.append({AdjustmentsSuffix, true,
                 Columns({{"单号", "text(10)"},
                          {"时间", "text(50)"},
                          {"条码", "text(20)"},
                          {"商品名称", "text(100)"},
                          {"原发价", "text(12)"},
                          {"原售价", "text(12)"},
                          {"新发价", "text(12)"},
                          {"新售价", "text(12)"},
                          {"原因", "text(1)"},
                          {"操作员", "text(10)"}})});
  // Has both 自动单号 and 单号. The document index in Indexes is on 自动单号 here, while the sale lines have
  // theirs on 单号, so a query copied from one table to the other can lose its index.
  tables.append({PurchaseLinesSuffix, true,
                 Columns({{"自动单号", "text(20)"},
                          {"单号", "text(20)"},
                          {"商品类别", "text(20)"},
                          {"品牌商标", "text(20)"},
                          {"条码", "text(20)"},
                          {"商品名称", "text(50)"},
                          {"单位", "text(12)"},
                          {"规格型号", "text(20)"},
                          {"主要参数", "text(20)"},
                          {"参数", "text(20)"},
                          {"进价", "text(10)"},
                          {"零售价", "text(10)"},
                          {"批发价", "text(10)"},
                          {"数量", "text(8)"},
                          {"生产日期", "text(50)"},
                          {"小计", "text(12)"},
                          {"赠品", "text(1)"},
                          {"备注", "text(100)"}})});
  // 进价 is a column of the sale line itself, so changing the price in 库存表 leaves the lines already
  // written as they are.
  tables.append({SaleLinesSuffix, true,
                 Columns({{"单号", "text(20)"},
                          {"商品类别", "text(20)"},
                          {"品牌商标", "text(20)"},
                          {"条码", "text(20)"},
                          {"商品名称", "text(50)"},
                          {"单位", "text(12)"},
                          {"规格型号", "text(20)"},
                          {"主要参数", "text(20)"},
                          {"参数", "text(20)"},
                          {"单价", "text(10)"},
                          {"数量", "text(8)"},
                          {"单项合计", "text(12)"},
                          {"自拆分", "text(8)"},
                          {"进价", "text(10)"}})});
  return tables;
}

// Lookup indexes: (table or year suffix, per year, index name suffix, columns). Lookups
// by barcode, category and document number are indexed so they do not read every record.
struct IndexDef {
  QString table;
  bool perYear;
  // Just the last part of the index's name; IndexStatement puts the table's name before it, so one
  // word can serve several tables.
  QString name;
  // In key order: with 条码 then 商品名称, a lookup by 条码 alone can still use the index, but one by 商品名称
  // alone gains little from it.
  QStringList columns;
};

// Built at the first call, not at program start, so it does not depend on the order in which other
// files' constants are initialised. The tables come from ShopTables and AddedTables. A column must
// be spelled as in its definition there, or CreateIndexes finds it absent and skips the index
// without an error.
const QList<IndexDef> &Indexes() {
  static const QList<IndexDef> indexes = {
      {QStringLiteral("库存表"), false, QStringLiteral("条码"), {"条码"}},
      {QStringLiteral("库存表"), false, QStringLiteral("商品类别"), {"商品类别"}},
      {QStringLiteral("库存表"), false, QStringLiteral("商品名称"), {"商品名称"}},
      {QStringLiteral("商品基本信息"), false, QStringLiteral("商品条码"), {"商品条码"}},
      {QStringLiteral("商品基本信息"), false, QStringLiteral("条码"), {"条码"}},
      {QStringLiteral("供货商信息"), false, QStringLiteral("名称"), {"名称"}},
      {QStringLiteral("记事板"), false, QStringLiteral("时间"), {"时间"}},
      {SalesSuffix, true, QStringLiteral("自动单号"), {"自动单号"}},
      {SaleLinesSuffix, true, QStringLiteral("单号"), {"单号"}},
      {PurchasesSuffix, true, QStringLiteral("自动单号"), {"自动单号"}},
      {PurchasesSuffix, true, QStringLiteral("货单号"), {"货单号"}},
      {PurchaseLinesSuffix, true, QStringLiteral("自动单号"), {"自动单号"}},
      {PurchaseLinesSuffix, true, QStringLiteral("条码"), {"条码", "商品名称"}},
      {AdjustmentsSuffix, true, QStringLiteral("单号"), {"单号"}},
      // A card is found by its number or by the member's telephone.
      {QStringLiteral("会员表"), false, QStringLiteral("账号"), {"账号"}},
      {QStringLiteral("会员表"), false, QStringLiteral("联系电话"), {"联系电话"}},
      // The running promotions are read by their end date; a promotion's sales by its name.
      {PromotionsTable, false, QStringLiteral("结束日期"), {"结束日期"}},
      {PromotionSalesTable, false, QStringLiteral("活动名称"), {"活动名称"}},
      // A period's promotion figures read its records by sale number.
      {PromotionSalesTable, false, QStringLiteral("单号"), {"单号"}},
      {ShopSettingsTable, false, QStringLiteral("项目"), {"项目"}},
      {MemberPinLocksTable, false, QStringLiteral("账号"), {"账号"}},
      // A sale line, a purchase or a report asks whether its goods are weighed by barcode.
      {WeighedGoodsTable, false, QStringLiteral("商品条码"), {"商品条码"}},
      // The last price each goods' shelf label was printed at.
      {LabelPrintsTable, false, QStringLiteral("条码"), {"条码", "商品名称"}},
      {StockLevelsTable, false, QStringLiteral("条码"), {"条码", "商品名称"}},
      // A scan while counting finds its goods' line by barcode.
      {OpenCountLinesTable, false, QStringLiteral("条码"), {"条码"}},
      // A till lists its own held sales; a held sale is found by its number.
      {HeldSalesTable, false, QStringLiteral("收银台编号"), {"收银台编号"}},
      {HeldSalesTable, false, QStringLiteral("挂单号"), {"挂单号"}},
  };
  return indexes;
}

// For 库存表 and 条码 this gives CREATE INDEX IF NOT EXISTS 索引_库存表_条码 ON 库存表 (条码), with the names
// quoted. The table is part of the index name because both engines want index names unique within
// a schema: without it, the 条码 index of a second table would be taken for the first and not made.
// year has no effect unless the index is per year.
QString IndexStatement(const IndexDef &index, int year) {
  const QString table = index.perYear ? YearTableName(year, index.table) : index.table;
  QStringList columns;
  for (const QString &column : index.columns) columns.append(Quoted(column));
  // One arg call with three texts fills the markers in a single pass; chained calls would also
  // replace a marker that came in with a name.
  return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
      .arg(Quoted(QStringLiteral("索引_") + table + QStringLiteral("_") + index.name),
           Quoted(table), columns.join(QLatin1Char(',')));
}

// Creates the lookup indexes that fit the tables actually there, then the unique ones. With
// yearOnly the tables without a year are passed over. The tables must exist by now, and both
// callers hold the schema lock.
void CreateIndexes(Database &db, int year, bool yearOnly) {
  for (const IndexDef &index : Indexes()) {
    if (yearOnly && !index.perYear) continue;
    const QString table = index.perYear ? YearTableName(year, index.table) : index.table;
    // A table kept from elsewhere with other columns is left as it is.
    const QStringList columns = db.Columns(table);
    // CREATE INDEX fails on a missing column, and that would end the whole transaction. For 条码 and
    // 商品名称 on a table that has just 条码, present stays true for the first and turns false at the
    // second, so the index is skipped. A table for which Columns returns nothing is skipped the
    // same way.
    bool present = true;
    for (const QString &column : index.columns) present = present && columns.contains(column);
    if (present) db.Exec(IndexStatement(index, year));
  }
  // Runs for either value of yearOnly and before the commit, so if it throws, none of this work
  // has been committed yet.
  EnsureUniqueIndexes(db, year);
}

}  // namespace

// The list is built once, even if several threads ask at the same time, and the reference stays
// valid until the program ends.
const QList<TableDef> &ShopTables() {
  static const QList<TableDef> tables = BuildTables();
  return tables;
}

// None of these is kept per year. CreateTables makes them together with the shop's tables, but
// TableByName does not search them and EnsureYearTables does not create them, so a per-year table
// put here would come into being just for the year given to CreateTables.
const QList<TableDef> &AddedTables() {
  static const QList<TableDef> tables = {
      {PromotionsTable, false,
       Columns({{"活动名称", "text(50)"},
                {"活动类型", "text(4)"},
                {"活动范围", "text(4)"},
                {"活动商品", "text"},
                {"数值", "text(12)"},
                {"优惠值", "text(12)"},
                {"开始日期", "text(10)"},
                {"结束日期", "text(10)"},
                {"开始时刻", "text(5)"},
                {"结束时刻", "text(5)"},
                {"会员同享", "text(1)"},
                {"状态", "text(4)"},
                {"操作员", "text(16)"},
                {"建立时间", "text(30)"}})},
      {PromotionSalesTable, false,
       Columns({{"活动名称", "text(50)"},
                {"单号", "text(20)"},
                {"时间", "text(30)"},
                {"条码", "text(20)"},
                {"商品名称", "text(50)"},
                {"数量", "text(8)"},
                {"金额", "text(12)"},
                {"优惠", "text(12)"}})},
      {ActionRecordsTable, false,
       Columns({{"时间", "text(30)"},
                {"操作员", "text(16)"},
                {"授权人", "text(16)"},
                {"事项", "text(20)"},
                {"单号", "text(20)"},
                {"内容", "text"}})},
      {ShopSettingsTable, false, Columns({{"项目", "text(50)"}, {"值", "text"}})},
      {MemberPinLocksTable, false,
       Columns({{"账号", "text(20)"}, {"连续输错次数", "text(10)"}, {"锁定截止时间", "text(50)"}})},
      {WeighedGoodsTable, false,
       Columns({{"商品条码", "text(20)"}, {"计价单位", "text(4)"}, {"PLU", "text(5)"}})},
      {LabelPrintsTable, false,
       Columns({{"条码", "text(20)"},
                {"商品名称", "text(50)"},
                {"打印价格", "text(12)"},
                {"打印时间", "text(30)"},
                {"操作员", "text(16)"}})},
      {StockLevelsTable, false,
       Columns({{"条码", "text(20)"},
                {"商品名称", "text(50)"},
                {"下限", "text(12)"},
                {"上限", "text(12)"}})},
      {OpenCountTable, false,
       Columns({{"盘点号", "text(20)"},
                {"范围", "text(10)"},
                {"范围值", "text(50)"},
                {"开始时间", "text(30)"},
                {"操作员", "text(16)"}})},
      {OpenCountLinesTable, false,
       Columns({{"盘点号", "text(20)"},
                {"条码", "text(20)"},
                {"商品名称", "text(50)"},
                {"单位", "text(12)"},
                {"商品类别", "text(50)"},
                {"计重", "text(1)"},
                {"开始账面", "text(12)"},
                {"进价", "text(12)"},
                {"实盘数量", "text(12)"},
                {"盘点时账面", "text(12)"},
                {"盘点时间", "text(30)"},
                {"盘点人", "text(16)"},
                {"收银台", "text(20)"}})},
      {OpenShiftsTable, false,
       Columns({{"收银台", "text(20)"},
                {"操作员", "text(16)"},
                {"开始时间", "text(30)"},
                {"待接班单号", "text(20)"}})},
      {HeldSalesTable, false,
       Columns({{"挂单号", "text(40)"},
                {"收银台编号", "text(10)"},
                {"收银台", "text(20)"},
                {"挂单时间", "text(30)"},
                {"操作员", "text(16)"},
                {"会员卡号", "text(20)"},
                {"行数", "text(8)"},
                {"总金额", "text(12)"},
                {"状态", "text(8)"},
                {"取单时间", "text(30)"},
                {"内容", "text"}})},
      {OfflineUploadsTable, false,
       Columns({{"唯一键", "text(40)"},
                {"单号", "text(20)"},
                {"离线单号", "text(20)"},
                {"收银台编号", "text(10)"},
                {"售出时间", "text(30)"},
                {"上传时间", "text(30)"},
                {"备注", "text"}})},
  };
  return tables;
}

// Searches ShopTables by the bare name: for a per-year table pass the suffix, not the name with
// its year. A name not in that list gives a definition with an empty name, so the caller has to
// test name.isEmpty() before using the rest.
const TableDef &TableByName(const QString &nameOrSuffix) {
  for (const TableDef &table : ShopTables()) {
    if (table.name == nameOrSuffix) return table;
  }
  // Static because a reference to it is returned; an ordinary local would be gone before the
  // caller could read it.
  static const TableDef none;
  return none;
}

// Writes one definition for the given engine. 性别 in 会员表 becomes 性别 text(2) on SQLite and 性别 text
// COLLATE "C" on PostgreSQL, whose text type takes no length and would reject the first form. year
// matters just for a per-year table.
QString CreateTableStatement(Database::Engine engine, const TableDef &table, int year) {
  const bool server = engine == Database::Engine::Postgres;
  QStringList definitions;
  for (const ColumnDef &column : table.columns) {
    // On a server every column is plain text compared byte by byte, as SQLite compares.
    definitions.append(Quoted(column.name) + QLatin1Char(' ') +
                       (server ? QStringLiteral("text COLLATE \"C\"") : column.type));
  }
  // SQLite's rowid gives table order by itself; a server needs it as a column of its own,
  // named so that the same "ORDER BY rowid" works on both. It comes last, so the shop's
  // columns keep their places.
  if (server) {
    // BY DEFAULT lets an INSERT bring its own rowid, which ALWAYS would refuse without an
    // override. A rowid given that way does not move the sequence on, so a generated one can later
    // collide with it on the primary key.
    definitions.append(QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
  }
  // IF NOT EXISTS looks at the name alone: a table already there is kept whatever its columns are,
  // which is why CreateIndexes checks them before indexing.
  const QString name = table.perYear ? YearTableName(year, table.name) : table.name;
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + Quoted(name) + QStringLiteral(" (") +
         definitions.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Can be run again on a shop already set up, since the table and lookup index statements skip what
// exists. A caller with an open transaction commits it itself; without one, the work gets its own
// transaction and a failure is thrown as DbError.
void CreateTables(Database &db, int year) {
  auto work = [&] {
    // Comes before the first CREATE: on PostgreSQL two sessions running CREATE TABLE IF NOT EXISTS
    // for the same name at once can both find it missing, and one of them then fails.
    db.LockSchema();
    for (const TableDef &table : ShopTables()) db.Exec(CreateTableStatement(db.Kind(), table, year));
    for (const TableDef &table : AddedTables()) db.Exec(CreateTableStatement(db.Kind(), table, year));
    // After both loops, because the index list covers tables from AddedTables too, and an index
    // whose columns are not found is skipped, not retried.
    CreateIndexes(db, year, false);
  };
  // Inside a caller's transaction (a shop being copied) the tables join it.
  if (db.InTransaction()) {
    // Neither engine starts a second transaction inside an open one. An exception from work goes
    // straight to the caller, who owns the rollback.
    work();
    return;
  }
  // RunInTransaction hands a failure back as text; throwing it again keeps it from being lost and
  // lets callers meet errors as exceptions on both paths.
  const QString error = RunInTransaction(db, work);
  if (!error.isEmpty()) throw DbError(error);
}

// Makes the five per-year tables of ShopTables for one year. Once they exist, the five lookups are
// the whole cost. If even one is missing, the statements for all five run, and those present are
// left as they are.
void EnsureYearTables(Database &db, int year) {
  // A year with all five tables counts as complete and its indexes are not looked at, so an index
  // added to Indexes reaches such a year through CreateTables, not from here.
  if (db.TableExists(YearTableName(year, SaleLinesSuffix)) &&
      db.TableExists(YearTableName(year, AdjustmentsSuffix)) &&
      db.TableExists(YearTableName(year, PurchaseLinesSuffix)) &&
      db.TableExists(YearTableName(year, PurchasesSuffix)) &&
      db.TableExists(YearTableName(year, SalesSuffix))) {
    return;
  }
  auto work = [&] {
    // Two tills writing the first document of a year create the same tables: the second
    // waits here for the first to commit, then finds them there.
    db.LockSchema();
    // The check above ran before the lock was held, so tables may have appeared since. That is why
    // each per-year table goes through IF NOT EXISTS instead of just those found missing.
    for (const TableDef &table : ShopTables()) {
      if (table.perYear) db.Exec(CreateTableStatement(db.Kind(), table, year));
    }
    // true limits the lookup indexes to the year's tables; those of 库存表 and the like do not change
    // with a new year.
    CreateIndexes(db, year, true);
  };
  // Inside a caller's transaction the tables join it; otherwise they get their own.
  if (db.InTransaction()) {
    work();
    return;
  }
  const QString error = RunInTransaction(db, work);
  if (!error.isEmpty()) throw DbError(error);
}

// One definition serves all years, since the year enters at YearTableName. It is not in
// ShopTables, so CreateTables does not make this table; EnsureMemberRecordsTable does. The other
// on-demand definitions below work the same way.
const TableDef &MemberRecordsTable() {
  static const TableDef table{MemberRecordsSuffix, true,
                              Columns({{"账号", "text(20)"},
                                       {"时间", "text(50)"},
                                       {"类别", "text(10)"},
                                       {"金额", "text(12)"},
                                       {"积分", "text(10)"},
                                       {"余额", "text(12)"},
                                       {"操作员", "text(16)"},
                                       {"支付方式", "text(10)"},
                                       {"单号", "text(20)"}})};
  return table;
}

namespace {

// A year table outside the shop's twelve, made on demand with its lookup indexes.
void EnsureOwnYearTable(Database &db, const TableDef &table, int year,
                        const QStringList &indexed) {
  // The full name is for the existence check and the indexes. CreateTableStatement gets the
  // definition with its bare suffix and adds the year itself.
  const QString name = YearTableName(year, table.name);
  // An existing table ends the work, indexes included: a column added to indexed later takes
  // effect in years whose table is still to be made. The check also spares the usual call the
  // schema lock.
  if (db.TableExists(name)) return;
  auto work = [&] {
    // Another till may have passed the check above at the same moment. It waits here, and its IF
    // NOT EXISTS statements then find the table and indexes in place.
    db.LockSchema();
    db.Exec(CreateTableStatement(db.Kind(), table, year));
    // One index per column, named as IndexStatement names them. Unlike CreateIndexes this does not
    // check that the column exists, so each entry of indexed must be spelled as in the table's
    // definition.
    for (const QString &column : indexed) {
      db.Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                  .arg(Quoted(QStringLiteral("索引_") + name + QStringLiteral("_") + column),
                       Quoted(name), Quoted(column)));
    }
    // Before the commit, because otherwise another till could write duplicates into the new table
    // first, and a unique index cannot be built over them.
    EnsureUniqueIndexes(db, year);
  };
  // Inside a caller's transaction the table shares its fate: after a rollback it is gone too, and
  // the next call has to create it again.
  if (db.InTransaction()) {
    work();
    return;
  }
  const QString error = RunInTransaction(db, work);
  if (!error.isEmpty()) throw DbError(error);
}

}  // namespace

// Takes the suffix without the year and knows the eighteen tables made through EnsureOwnYearTable.
// A new one must be added here as well, or ForeignDatabaseProblem does not count it as the shop's.
// The per-year tables of ShopTables are not listed; TableByName finds those.
bool IsOnDemandYearSuffix(const QString &suffix) {
  return suffix == MemberRecordsSuffix || suffix == PaymentsSuffix || suffix == ReturnsSuffix ||
         suffix == ReturnLinesSuffix || suffix == SaleSavingsSuffix || suffix == CashDrawerSuffix ||
         suffix == DocumentTillsSuffix || suffix == SaleDiscountsSuffix || suffix == StockTakesSuffix ||
         suffix == StockTakeLinesSuffix || suffix == WriteOffsSuffix ||
         suffix == WriteOffLinesSuffix || suffix == SupplierReturnsSuffix ||
         suffix == SupplierReturnLinesSuffix || suffix == PurchaseOrdersSuffix ||
         suffix == PurchaseOrderLinesSuffix || suffix == ShiftsSuffix ||
         suffix == ShiftLinesSuffix;
}

// Covers a single year, so work that spans two years needs a call for each. The index on 账号 finds
// one member's records without reading the whole table.
void EnsureMemberRecordsTable(Database &db, int year) {
  EnsureOwnYearTable(db, MemberRecordsTable(), year, {QStringLiteral("账号")});
}

// A row has room for one 方式 and one 金额, so a payment split between two ways takes two rows under
// the same 单号.
const TableDef &PaymentsTable() {
  static const TableDef table{PaymentsSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"方式", "text(10)"},
                                       {"金额", "text(12)"},
                                       {"实收", "text(12)"},
                                       {"找零", "text(12)"},
                                       {"时间", "text(50)"},
                                       {"操作员", "text(16)"},
                                       {"优惠", "text(12)"}})};
  return table;
}

void EnsurePaymentsTable(Database &db, int year) {
  EnsureOwnYearTable(db, PaymentsTable(), year, {QStringLiteral("单号")});
}

// 自动单号 is the return's own number and 原单号 that of the sale it takes back, so more than one return
// can point to the same sale.
const TableDef &ReturnsTable() {
  static const TableDef table{ReturnsSuffix, true,
                              Columns({{"自动单号", "text(15)"},
                                       {"原单号", "text(15)"},
                                       {"品类数", "text(8)"},
                                       {"总金额", "text(12)"},
                                       {"录入时间", "text(30)"},
                                       {"操作员", "text(16)"},
                                       {"项目数", "text(3)"},
                                       {"客户卡号", "text(30)"},
                                       {"退还积分", "text(10)"}})};
  return table;
}

// 原单号 is repeated on the lines, so what was already taken back from a sale can be added up without
// joining ReturnsTable.
const TableDef &ReturnLinesTable() {
  static const TableDef table{ReturnLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"原单号", "text(20)"},
                                       {"行号", "text(4)"},
                                       {"商品类别", "text(20)"},
                                       {"品牌商标", "text(20)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"单位", "text(12)"},
                                       {"规格型号", "text(20)"},
                                       {"主要参数", "text(20)"},
                                       {"参数", "text(20)"},
                                       {"单价", "text(10)"},
                                       {"数量", "text(8)"},
                                       {"单项合计", "text(12)"},
                                       {"自拆分", "text(8)"}})};
  return table;
}

void EnsureReturnTables(Database &db, int year) {
  // The lines are looked up by the sale they take back (what is left to return) and by
  // their return (the document query).
  EnsureOwnYearTable(db, ReturnsTable(), year,
                     {QStringLiteral("自动单号"), QStringLiteral("原单号")});
  // Outside a caller's transaction each call commits by itself, so a failure here can leave the
  // header table without its lines. As each table has its own check, the next call makes just the
  // missing one.
  EnsureOwnYearTable(db, ReturnLinesTable(), year, {QStringLiteral("单号"), QStringLiteral("原单号")});
}

// The saving is split over 会员优惠, 活动优惠, 满减分摊 and 整单折让分摊, so one kind can be added up without
// working it out again from 原价合计 and 单项合计.
const TableDef &SaleSavingsTable() {
  static const TableDef table{SaleSavingsSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"行号", "text(4)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"数量", "text(8)"},
                                       {"原价", "text(12)"},
                                       {"原价合计", "text(12)"},
                                       {"单项合计", "text(12)"},
                                       {"会员优惠", "text(12)"},
                                       {"活动优惠", "text(12)"},
                                       {"活动名称", "text(50)"},
                                       {"满减分摊", "text(12)"},
                                       {"整单折让分摊", "text(12)"}})};
  return table;
}

// The index stops at 单号: a sale has few lines, so picking one by 行号 needs no key of its own.
void EnsureSaleSavingsTable(Database &db, int year) {
  EnsureOwnYearTable(db, SaleSavingsTable(), year, {QStringLiteral("单号")});
}

const TableDef &CashDrawerTable() {
  static const TableDef table{CashDrawerSuffix, true,
                              Columns({{"时间", "text(30)"},
                                       {"收银台", "text(20)"},
                                       {"操作员", "text(16)"},
                                       {"类别", "text(10)"},
                                       {"金额", "text(12)"},
                                       {"原因", "text(100)"}})};
  return table;
}

// These rows have no document number, so they are indexed by 时间. As text, a range of times is
// right just when the written forms sort in order: 9:05 would come after 10:00, while 09:05 comes
// before it.
void EnsureCashDrawerTable(Database &db, int year) {
  EnsureOwnYearTable(db, CashDrawerTable(), year, {QStringLiteral("时间")});
}

// Ties a document number to its till in a table of its own, so the document tables keep their
// columns unchanged.
const TableDef &DocumentTillsTable() {
  static const TableDef table{DocumentTillsSuffix, true,
                              Columns({{"单号", "text(20)"}, {"收银台", "text(20)"}})};
  return table;
}

void EnsureDocumentTillsTable(Database &db, int year) {
  EnsureOwnYearTable(db, DocumentTillsTable(), year, {QStringLiteral("单号")});
}

// 操作员 and 授权人 are separate columns, so the person at the till and the one who allowed the discount
// can both be recorded, with the time of the approval.
const TableDef &SaleDiscountsTable() {
  static const TableDef table{SaleDiscountsSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"行号", "text(4)"},
                                       {"种类", "text(10)"},
                                       {"折扣", "text(20)"},
                                       {"金额", "text(12)"},
                                       {"原因", "text(20)"},
                                       {"操作员", "text(16)"},
                                       {"授权人", "text(16)"},
                                       {"授权时间", "text(30)"}})};
  return table;
}

void EnsureSaleDiscountsTable(Database &db, int year) {
  EnsureOwnYearTable(db, SaleDiscountsTable(), year, {QStringLiteral("单号")});
}

// 盘盈金额 and 盘亏金额 are kept apart instead of as one net figure: a count 50 over on some goods and 50
// short on others would net to 0 and hide both.
const TableDef &StockTakesTable() {
  static const TableDef table{StockTakesSuffix, true,
                              Columns({{"自动单号", "text(15)"},
                                       {"范围", "text(60)"},
                                       {"开始时间", "text(30)"},
                                       {"录入时间", "text(30)"},
                                       {"品类数", "text(8)"},
                                       {"盘盈金额", "text(12)"},
                                       {"盘亏金额", "text(12)"},
                                       {"未盘处理", "text(4)"},
                                       {"操作员", "text(16)"}})};
  return table;
}

// Book and counted quantity are both stored with the difference, so a line can still be understood
// after the stock figure in 库存表 has moved on.
const TableDef &StockTakeLinesTable() {
  static const TableDef table{StockTakeLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"单位", "text(12)"},
                                       {"账面数量", "text(12)"},
                                       {"实盘数量", "text(12)"},
                                       {"差异数量", "text(12)"},
                                       {"进价", "text(12)"},
                                       {"差异金额", "text(12)"},
                                       {"盘点时间", "text(30)"}})};
  return table;
}

const TableDef &WriteOffsTable() {
  static const TableDef table{WriteOffsSuffix, true,
                              Columns({{"自动单号", "text(15)"},
                                       {"品类数", "text(8)"},
                                       {"总金额", "text(12)"},
                                       {"录入时间", "text(30)"},
                                       {"操作员", "text(16)"}})};
  return table;
}

const TableDef &WriteOffLinesTable() {
  static const TableDef table{WriteOffLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"单位", "text(12)"},
                                       {"数量", "text(12)"},
                                       {"进价", "text(12)"},
                                       {"金额", "text(12)"},
                                       {"原因", "text(4)"},
                                       {"备注", "text(100)"}})};
  return table;
}

void EnsureStockTakeTables(Database &db, int year) {
  // Lines are read by their count (the document query) and by goods (a goods' counts).
  EnsureOwnYearTable(db, StockTakesTable(), year, {QStringLiteral("自动单号")});
  // Two indexes rather than one over both columns, which would serve 单号 but not a lookup by 条码
  // alone.
  EnsureOwnYearTable(db, StockTakeLinesTable(), year, {QStringLiteral("单号"), QStringLiteral("条码")});
}

// Header and lines are checked separately, so a year holding just one of the two tables gets the
// other.
void EnsureWriteOffTables(Database &db, int year) {
  EnsureOwnYearTable(db, WriteOffsTable(), year, {QStringLiteral("自动单号")});
  EnsureOwnYearTable(db, WriteOffLinesTable(), year, {QStringLiteral("单号")});
}

const TableDef &SupplierReturnsTable() {
  static const TableDef table{SupplierReturnsSuffix, true,
                              Columns({{"自动单号", "text(20)"},
                                       {"原进货单号", "text(20)"},
                                       {"供货商", "text"},
                                       {"品类数", "text(8)"},
                                       {"数量", "text(12)"},
                                       {"总金额", "text(12)"},
                                       {"成本金额", "text(12)"},
                                       {"录入时间", "text(30)"},
                                       {"操作员", "text(16)"},
                                       {"备注", "text(100)"}})};
  return table;
}

// Carries two pairs of figures, 退货价 with 小计 and 综合进价 with 成本小计, since goods may go back at a price
// other than their cost: 10 pieces returned at 3 and costed at 4 make 30 and 40.
const TableDef &SupplierReturnLinesTable() {
  static const TableDef table{SupplierReturnLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"原进货单号", "text(20)"},
                                       {"商品类别", "text(20)"},
                                       {"品牌商标", "text(20)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"单位", "text(12)"},
                                       {"规格型号", "text(20)"},
                                       {"退货价", "text(12)"},
                                       {"数量", "text(12)"},
                                       {"小计", "text(12)"},
                                       {"综合进价", "text(12)"},
                                       {"成本小计", "text(12)"}})};
  return table;
}

// No column is declared NOT NULL, so 进货单号 and 入库时间 can stay empty until there is a purchase to
// name.
const TableDef &PurchaseOrdersTable() {
  static const TableDef table{PurchaseOrdersSuffix, true,
                              Columns({{"自动单号", "text(20)"},
                                       {"供货商", "text"},
                                       {"品类数", "text(8)"},
                                       {"总金额", "text(12)"},
                                       {"建立时间", "text(30)"},
                                       {"操作员", "text(16)"},
                                       {"状态", "text(8)"},
                                       {"进货单号", "text(20)"},
                                       {"入库时间", "text(30)"}})};
  return table;
}

// 库存, 下限 and 上限 are stored on the line, so the figures beside an order stay readable after 库存表 or
// StockLevelsTable has changed.
const TableDef &PurchaseOrderLinesTable() {
  static const TableDef table{PurchaseOrderLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"行号", "text(4)"},
                                       {"商品类别", "text(20)"},
                                       {"品牌商标", "text(20)"},
                                       {"条码", "text(20)"},
                                       {"商品名称", "text(50)"},
                                       {"单位", "text(12)"},
                                       {"规格型号", "text(20)"},
                                       {"进价", "text(12)"},
                                       {"数量", "text(12)"},
                                       {"小计", "text(12)"},
                                       {"库存", "text(12)"},
                                       {"下限", "text(12)"},
                                       {"上限", "text(12)"},
                                       {"依据", "text(20)"}})};
  return table;
}

void EnsureSupplierReturnTables(Database &db, int year) {
  // Lines are read by their return (the document query) and by the purchase they come from
  // (what is left to send back).
  EnsureOwnYearTable(db, SupplierReturnsTable(), year, {QStringLiteral("自动单号")});
  // The original purchase number is indexed on the lines but not on the headers: working out what
  // is left to send back needs quantities per goods, which just the lines have.
  EnsureOwnYearTable(db, SupplierReturnLinesTable(), year,
                     {QStringLiteral("单号"), QStringLiteral("原进货单号"), QStringLiteral("条码")});
}

// Orders are indexed by their number, lines by their order's. A search by 状态 or 供货商 gets no index
// from here and may read the year's whole table.
void EnsurePurchaseOrderTables(Database &db, int year) {
  EnsureOwnYearTable(db, PurchaseOrdersTable(), year, {QStringLiteral("自动单号")});
  EnsureOwnYearTable(db, PurchaseOrderLinesTable(), year, {QStringLiteral("单号")});
}

// Has the end time and counted cash that OpenShiftsTable lacks. That table has no year, so an open
// shift has one place to be looked for even when it runs over New Year.
const TableDef &ShiftsTable() {
  static const TableDef table{ShiftsSuffix, true,
                              Columns({{"自动单号", "text(20)"},
                                       {"收银台", "text(20)"},
                                       {"交班人", "text(16)"},
                                       {"开始时间", "text(30)"},
                                       {"结束时间", "text(30)"},
                                       {"销售笔数", "text(8)"},
                                       {"销售金额", "text(12)"},
                                       {"退货笔数", "text(8)"},
                                       {"退款金额", "text(12)"},
                                       {"应有现金", "text(12)"},
                                       {"实点现金", "text(12)"},
                                       {"差额", "text(12)"},
                                       {"接班人", "text(16)"},
                                       {"接班时间", "text(30)"}})};
  return table;
}

// 类别 and 方式 are values in rows, so a new way of paying adds rows and needs no new column.
const TableDef &ShiftLinesTable() {
  static const TableDef table{ShiftLinesSuffix, true,
                              Columns({{"单号", "text(20)"},
                                       {"类别", "text(10)"},
                                       {"方式", "text(10)"},
                                       {"笔数", "text(8)"},
                                       {"金额", "text(12)"}})};
  return table;
}

void EnsureShiftTables(Database &db, int year) {
  // The owner's list reads the headers by till; a shift's lines are read by its number.
  EnsureOwnYearTable(db, ShiftsTable(), year, {QStringLiteral("自动单号"), QStringLiteral("收银台")});
  EnsureOwnYearTable(db, ShiftLinesTable(), year, {QStringLiteral("单号")});
}

// Returns an empty text when the database may be used, otherwise a message for the user. One
// recognised table is enough, whatever else is there. It must run before CreateTables: afterwards
// the shop's own tables would be found in any database and the answer would be empty.
QString ForeignDatabaseProblem(Database &db) {
  const QStringList tables = db.Tables();
  // A database without tables is accepted, so that a new shop can be created in it.
  if (tables.isEmpty()) return {};
  // Needs four digits and at least one more character: 2024会员表 captures 会员表, while a table named
  // just 2024 does not match and is compared whole.
  static const QRegularExpression yearTable(QStringLiteral("^\\d{4}(.+)$"));
  for (const QString &table : tables) {
    const QRegularExpressionMatch year = yearTable.match(table);
    const QString name = year.hasMatch() ? year.captured(1) : table;
    const TableDef &known = TableByName(name);
    // The year must agree with the definition too. 2024会员表 gives the known name 会员表, but that
    // table is not per year, so it does not count; nor does a sales suffix standing without a
    // year. For an unknown name TableByName returns an empty one, which the first test rejects.
    if (!known.name.isEmpty() && known.perYear == year.hasMatch()) return {};
    // These suffixes are not in ShopTables, so without this test a database holding just on-demand
    // year tables would be refused.
    if (year.hasMatch() && IsOnDemandYearSuffix(name)) return {};
    // Compares the whole table name, with no year taken off.
    if (table == BarcodeLibraryTable) return {};
    if (table == PromotionsTable || table == PromotionSalesTable) return {};
  }
  // Reached when no table was recognised. The list is not empty here, so first() is valid; it
  // gives the user one name by which to tell whose database this is.
  return QStringLiteral("数据库 %1 中已有其他程序的数据表（如“%2”），没有收银数据。\n"
                        "请为收银程序单独建一个空数据库（createdb），或检查数据库名是否写错。")
      .arg(db.Describe(), tables.first());
}

}  // namespace store
