/*
 * Gives import tests a fresh database, a pinned clock and short calls for filling, importing and
 * comparing. Goods go in through AddCatalogue and AddStock, a file becomes SheetGoods through
 * GoodsOf or CsvGoods, and DryRun and Import take that result with the same context. Rows,
 * YearRows and Everything then read the tables back.
 */
#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "import_files_helper.h"
#include "imports/goods_import.h"
#include "imports/goods_rows.h"
#include "imports/import_sheet.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/database.h"
#include "store/schema.h"

// A fresh shop to import into: its goods put in as the goods form and the pricing page leave
// them, files of goods read as the import window reads them, and every table for a before
// and after.
struct ImportFixture {
  // Declared before db on purpose: members are destroyed in reverse order, so the database is
  // closed before its directory is deleted.
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
  imports::ImportContext context;

  // Its year has to match the 2026 given to OpenFreshDatabase and used in YearRows.
  static QDateTime Moment() { return {QDate(2026, 3, 5), QTime(9, 30)}; }

  ImportFixture() {
    store::PinClockForTesting(Moment());
    QString error;
    db = OpenFreshDatabase(dir.path(), 2026, &error);
    if (!db) qFatal("cannot open the test database: %s", qPrintable(error));
    context.operatorName = QStringLiteral("boss");
  }
  // The clock is shared and not part of the fixture, so with two fixtures alive the first one
  // destroyed would reset it for both.
  ~ImportFixture() { store::PinClockForTesting(QDateTime()); }

  void AddCatalogue(const QString &barcode, const QString &name, const QString &category,
                    const QString &unit = QStringLiteral("瓶")) {
    db->Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"品牌商标\",\"商品条码\","
                            "\"商品名称\",\"单位\",\"规格型号\") VALUES (?1,'',?2,?3,?4,'')"),
             {category, barcode, name, unit});
  }
  // Writes the stock record alone; goods that should also be in the catalogue need AddCatalogue as
  // well. Prices and quantity are text, and an empty one means not set.
  void AddStock(const QString &barcode, const QString &name, const QString &category,
                const QString &price, const QString &selling, const QString &wholesale,
                const QString &quantity, const QString &unit = QStringLiteral("瓶")) {
    db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"品牌商标\",\"条码\",\"代码\","
                            "\"商品名称\",\"单位\",\"规格型号\",\"主要参数\",\"参数\",\"进价\",\"售价\","
                            "\"批发价\",\"数量\",\"小计\",\"综合进价\",\"自拆分\") "
                            "VALUES (?1,'',?2,'',?3,?4,'','','',?5,?6,?7,?8,'','','')"),
             {category, barcode, name, unit, price, selling, wholesale, quantity});
  }

  // The columns are guessed from the header, so a test file needs headings that GuessMapping
  // knows. A file that cannot be read ends the run.
  imports::SheetGoods GoodsOf(const QString &path) {
    QString error;
    const std::optional<imports::ImportSheet> sheet = imports::ReadImportSheet(path, &error);
    if (!sheet) qFatal("cannot read %s: %s", qPrintable(path), qPrintable(error));
    const imports::SheetGoods goods =
        imports::ReadGoodsRows(*sheet, imports::GuessMapping(sheet->header), &error);
    if (!error.isEmpty()) qFatal("%s", qPrintable(error));
    return goods;
  }
  // The file name is fixed, so a second call overwrites the first file.
  imports::SheetGoods CsvGoods(const QString &text, Encoding encoding = Encoding::Utf8) {
    return GoodsOf(WriteBytes(dir.path(), QStringLiteral("goods.csv"), Encoded(text, encoding)));
  }

  imports::DryRun DryRun(const imports::SheetGoods &goods) {
    return imports::PlanImport(*db, goods, context);
  }
  imports::ImportOutcome Import(const imports::SheetGoods &goods) {
    return imports::RunImport(*db, goods, context);
  }

  // Sorting by rowid gives a fixed order to compare with. The table name is quoted here, but
  // columns go in as written, so the caller quotes them.
  store::Rows Rows(const QString &table, const QString &columns = QStringLiteral("*")) {
    return db->Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, store::Quoted(table)));
  }
  store::Rows YearRows(const QString &suffix, const QString &columns = QStringLiteral("*")) {
    return Rows(store::YearTableName(2026, suffix), columns);
  }
  // Every record of every table, named: what "nothing changed" compares.
  QStringList Everything() {
    // Tables are sorted by name and each gets a heading, so an empty table shows up too and a row
    // cannot pass for one of another table.
    QStringList cells;
    QStringList tables = db->Tables();
    tables.sort();
    for (const QString &table : tables) {
      cells << QStringLiteral("[%1]").arg(table);
      for (const store::Row &row : Rows(table)) cells << row.join(u'|');
    }
    return cells;
  }
};

inline QStringList ListedTexts(const QList<imports::ListedRow> &rows) {
  QStringList texts;
  for (const imports::ListedRow &row : rows) {
    // The three texts go in through one arg call, so a %3 inside a barcode or name is not taken
    // for a placeholder.
    texts.append(QStringLiteral("%1 %2 %3: %4").arg(row.rowNumber).arg(row.barcode, row.name, row.description));
  }
  return texts;
}
