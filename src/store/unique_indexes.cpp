#include "store/unique_indexes.h"

#include <QStringList>

#include "store/document_numbers.h"
#include "store/index_catalogue.h"
#include "store/schema.h"

namespace store {

namespace {

struct UniqueColumn {
  QString table;  // a year table's suffix when perYear
  bool perYear;
  QString column;
};

const QList<UniqueColumn> &UniqueColumns() {
  static const QList<UniqueColumn> columns = {
      {SalesSuffix, true, QStringLiteral("自动单号")},
      {PurchasesSuffix, true, QStringLiteral("自动单号")},
      {ReturnsSuffix, true, QStringLiteral("自动单号")},
      {StockTakesSuffix, true, QStringLiteral("自动单号")},
      {WriteOffsSuffix, true, QStringLiteral("自动单号")},
      {SupplierReturnsSuffix, true, QStringLiteral("自动单号")},
      {ShiftsSuffix, true, QStringLiteral("自动单号")},
      {PurchaseOrdersSuffix, true, QStringLiteral("自动单号")},
      {AdjustmentsSuffix, true, QStringLiteral("单号")},
      {QStringLiteral("会员表"), false, QStringLiteral("账号")},
      // Two tills must not give one scale number to two goods.
      {WeighedGoodsTable, false, QStringLiteral("PLU")},
      // A sale taken offline is stored once, however often its upload is run.
      {OfflineUploadsTable, false, QStringLiteral("唯一键")},
  };
  return columns;
}

QString TableOf(const UniqueColumn &unique, int year) {
  return unique.perYear ? YearTableName(year, unique.table) : unique.table;
}

// The table is checked first, so Columns is asked only about one that exists. Callers pass over a
// table or column that is absent.
bool HasColumn(Database &db, const QString &table, const QString &column) {
  return db.TableExists(table) && db.Columns(table).contains(column);
}

// One group with two rows is enough for a yes. Two empty texts count as duplicates as well, just
// as a unique index would refuse them.
bool HoldsDuplicates(Database &db, const QString &table, const QString &column) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 GROUP BY %2 HAVING count(*) > 1 LIMIT 1")
                        .arg(Quoted(table), Quoted(column)))
              .isEmpty();
}

}  // namespace

// Both functions below find an index by this name alone, so a change here would make existing
// indexes go unrecognised.
QString UniqueIndexName(const QString &table, const QString &column) {
  return QStringLiteral("唯一_") + table + QStringLiteral("_") + column;
}

void EnsureUniqueIndexes(Database &db, int year) {
  for (const UniqueColumn &unique : UniqueColumns()) {
    const QString table = TableOf(unique, year);
    if (!HasColumn(db, table, unique.column)) continue;
    const QString name = UniqueIndexName(table, unique.column);
    // Spares the grouping of the whole table on later starts.
    if (IndexExists(db, name)) continue;
    // Checked first rather than left to fail: on a server a failed statement would end the
    // whole start-up transaction, and the shop must open regardless.
    if (HoldsDuplicates(db, table, unique.column)) continue;
    db.Exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(Quoted(name), Quoted(table), Quoted(unique.column)));
  }
}

QString DuplicateNumbersNotice(Database &db, int year) {
  QStringList held;
  for (const UniqueColumn &unique : UniqueColumns()) {
    const QString table = TableOf(unique, year);
    if (!HasColumn(db, table, unique.column)) continue;
    if (IndexExists(db, UniqueIndexName(table, unique.column))) continue;
    held.append(QStringLiteral("“%1”的“%2”").arg(table, unique.column));
  }
  if (held.isEmpty()) return {};
  return QStringLiteral("提示：%1中已有重复的号码，数据库暂不能自动拒绝重复单号或卡号；收银照常进行，"
                        "请核对并更正这些记录，更正后下次启动即自动启用。")
      .arg(held.join(QStringLiteral("、")));
}

}  // namespace store
