#include "store/shop_copy.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "store/copy_text.h"
#include "store/on_demand_tables.h"
#include "store/postgres_database.h"
#include "store/schema.h"
#include "store/summary_table_names.h"

namespace store {

namespace {

// Rows are sent to the server in pieces of about this many bytes.
constexpr qsizetype CopyChunkBytes = 1 << 20;
// Progress is told every so many records (and at the end of each table).
constexpr qint64 ProgressEvery = 16384;

// The year of a year table of the program ("2026出库单" → 2026), else 0.
int YearOfTable(const QString &table) {
  static const QRegularExpression yearTable(QStringLiteral("^(\\d{4})(.+)$"));
  const QRegularExpressionMatch match = yearTable.match(table);
  if (!match.hasMatch()) return 0;
  if (!TableByName(match.captured(2)).perYear && !IsOnDemandYearSuffix(match.captured(2))) return 0;
  return match.captured(1).toInt();
}

bool IsProgramTable(const QString &table) {
  if (YearOfTable(table) > 0 || table == BarcodeLibraryTable || IsSummaryTableName(table) ||
      table == PromotionRenamesTable) {
    return true;
  }
  for (const TableDef &added : AddedTables()) {
    if (added.name == table) return true;
  }
  const TableDef &known = TableByName(table);
  return !known.name.isEmpty() && !known.perYear;
}

QStringList QuotedAll(const QStringList &columns) {
  QStringList quoted;
  for (const QString &column : columns) quoted.append(Quoted(column));
  return quoted;
}

// How one table of the file goes to the server: the source columns read after the rowid,
// and the server columns they fill (the first one takes the rowid).
struct TablePlan {
  QString table;
  QStringList sourceColumns;
  QStringList targetColumns;
  QString sequenceColumn;  // the server column whose numbering must go on after the copy
};

// Makes the table on the server and says how to fill it. The barcode library, when its
// columns are the program's, is made as the program makes it, its 序号 numbering the
// records in table order; every other table gets its own columns, all text, and the hidden
// order column (exactly the program's layout for the program's tables).
TablePlan MakeServerTable(Database &target, const QString &table, const QStringList &columns) {
  if (table == BarcodeLibraryTable) {
    EnsureBarcodeLibraryTable(target);
    const QStringList made = target.Columns(table);
    if (made == columns) return {table, columns.mid(1), made, made.first()};
    target.Exec(QStringLiteral("DROP TABLE ") + Quoted(table));
  }
  TableDef layout{table, false, {}};
  for (const QString &column : columns) layout.columns.append({column, QStringLiteral("text")});
  target.Exec(CreateTableStatement(Database::Engine::Postgres, layout, 0));
  return {table, columns, QStringList{QStringLiteral("rowid")} + columns, QStringLiteral("rowid")};
}

// Streams the table's records, in rowid order, into the server table.
qint64 CopyRecords(Database &source, PostgresDatabase &target, const TablePlan &plan,
                   qint64 total, const ShopCopyProgressFn &progress) {
  const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                             .arg(QuotedAll(plan.sourceColumns).join(QLatin1Char(',')),
                                  Quoted(plan.table));
  qint64 done = 0;
  qint64 lastRowId = 0;
  if (progress) progress({plan.table, 0, total});
  const qint64 added = target.CopyIn(plan.table, plan.targetColumns, [&](const auto &send) {
    CopyText rows;
    source.EachCells(select, {}, [&](const Cells &cells) {
      const int count = cells.Count();
      for (int c = 0; c < count; ++c) rows.AddField(cells.Utf8(c));
      rows.EndRow();
      lastRowId = cells.Utf8(0).toLongLong();
      ++done;
      if (rows.Size() >= CopyChunkBytes) {
        send(rows.Bytes());
        rows.Clear();
      }
      if (progress && done % ProgressEvery == 0) progress({plan.table, done, total});
      return true;
    });
    send(rows.Bytes());
  });
  if (added != done) {
    throw DbError(QStringLiteral("数据表“%1”读出 %2 条记录，服务器只收到 %3 条")
                      .arg(plan.table).arg(done).arg(added));
  }
  // Records added later by the tills are numbered after the copied ones.
  if (lastRowId > 0) {
    target.Scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?1, ?2), ?3)"),
                  {Quoted(plan.table), plan.sequenceColumn, lastRowId});
  }
  if (progress) progress({plan.table, done, total});
  return done;
}

QString RefusedTarget(Database &target) {
  const QStringList tables = target.Tables();
  if (tables.isEmpty()) return {};
  const QString foreign = ForeignDatabaseProblem(target);
  if (!foreign.isEmpty()) return foreign;
  return QStringLiteral("数据库 %1 中已有收银数据（如数据表“%2”），未复制任何数据。\n"
                        "请复制到一个新建的空数据库（createdb），已有的数据不会被覆盖。")
      .arg(target.Describe(), tables.first());
}

}  // namespace

ShopCopyResult CopyShop(Database &source, Database &target, const ShopCopyProgressFn &progress,
                        const DerivedTableFn &derived) {
  ShopCopyResult result;
  result.target = target.Describe();
  auto *server = dynamic_cast<PostgresDatabase *>(&target);
  if (server == nullptr) {
    result.error = QStringLiteral("只能复制到 PostgreSQL 数据库服务器（postgresql://…）。");
    return result;
  }
  // One consistent state of the file, even if a till were still writing to it.
  QStringList tables;
  QHash<QString, QStringList> columns;
  QHash<QString, qint64> totals;
  try {
    source.BeginRead();
    tables = source.Tables();
    if (derived) tables.removeIf(derived);
    for (const QString &table : tables) {
      columns.insert(table, source.Columns(table));
      totals.insert(table, source.RecordCount(table));
    }
  } catch (const DbError &e) {
    result.error = QStringLiteral("无法读取数据文件：%1").arg(e.message());
  }
  const QString shopProblem = result.error.isEmpty() ? ForeignDatabaseProblem(source) : QString();
  if (result.error.isEmpty() && (tables.isEmpty() || !shopProblem.isEmpty())) {
    result.error = QStringLiteral("数据文件 %1 中没有收银数据，未复制任何数据。")
                       .arg(QDir::toNativeSeparators(source.Path()));
  }
  if (!result.error.isEmpty()) {
    try {
      source.Rollback();
    } catch (const DbError &) {
    }
    return result;
  }

  QString refusal;
  qint64 records = 0;
  const QString failure = RunInTransaction(target, [&] {
    records = 0;
    // Two copies started at once into the same database: the second waits, then finds
    // the first one's tables and is refused.
    target.LockSchema();
    refusal = RefusedTarget(target);
    if (!refusal.isEmpty()) throw DbError(refusal);
    QList<int> years;
    for (const QString &table : tables) {
      const TablePlan plan = MakeServerTable(target, table, columns.value(table));
      records += CopyRecords(source, *server, plan, totals.value(table), progress);
      const int year = YearOfTable(table);
      if (year > 0 && !years.contains(year)) years.append(year);
    }
    // The program's indexes, made once the records are in, and any table of the program
    // the file lacked (this year's tables when it has none).
    if (years.isEmpty()) years.append(QDate::currentDate().year());
    for (int year : years) CreateTables(target, year);
  });
  try {
    source.Commit();
  } catch (const DbError &) {
  }
  if (!failure.isEmpty()) {
    result.error = refusal.isEmpty() ? QStringLiteral("复制未完成，服务器上没有留下任何数据：%1").arg(failure)
                                     : refusal;
    return result;
  }
  // The planner's picture of the new tables, so the first pages opened on the server find
  // their indexes instead of guessing at empty tables.
  for (const QString &table : tables) {
    try {
      target.Exec(QStringLiteral("ANALYZE ") + Quoted(table));
    } catch (const DbError &) {
    }
  }
  result.tables = tables;
  result.records = records;
  for (const QString &table : tables) {
    if (!IsProgramTable(table)) result.otherTables.append(table);
  }
  return result;
}

ShopCopyResult CopyShopFile(const QString &sourcePath, const QString &uri,
                            const ShopCopyProgressFn &progress, const DerivedTableFn &derived) {
  ShopCopyResult result;
  QString error;
  std::unique_ptr<Database> source = Database::Open(sourcePath, &error, false);
  if (!source) {
    result.error = QStringLiteral("无法打开数据文件 %1：%2").arg(QDir::toNativeSeparators(sourcePath), error);
    return result;
  }
  std::unique_ptr<Database> target = Database::Connect(uri, &error);
  if (!target) {
    result.error = error;
    return result;
  }
  // A whole shop goes over in a few large statements.
  LongStatements longWork(*target);
  return CopyShop(*source, *target, progress, derived);
}

}  // namespace store
