/*
 * Checks the store layer against real SQLite files: opening and refusing files, creating the
 * tables, reading and writing cells, transactions and document numbers. A test that needs a
 * database makes a temporary directory, opens a file in it through OpenIn and mostly lets
 * CreateTables lay out the tables for 2019 before it writes or reads. The directory is declared
 * before the connection, so the connection is closed first and the file can then be removed. The
 * slots ending in _data fill a table of cases, and Qt Test runs the slot of the same name once for
 * each row.
 */
#include <QtTest>

#include "store/database.h"
#include "store/document_numbers.h"
#include "store/repeated_cells.h"
#include "store/schema.h"

using namespace store;

namespace {

// Opening the same directory again reaches the same file, which is how a test can close a database
// and come back to it. A failure ends the whole program through qFatal, because QVERIFY returns
// without a value and cannot be used in a function that returns one.
std::unique_ptr<Database> OpenIn(const QTemporaryDir &dir) {
  QString error;
  auto db = Database::Open(dir.filePath("data1.mdb"), &error);
  if (!db) qFatal("open failed: %s", qPrintable(error));
  return db;
}

// Reads raw bytes with no text conversion, so a comparison with what was written shows a change of
// even one byte.
QByteArray FileBytes(const QString &path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// The column definitions as the file keeps them (its CREATE statement), quotes removed.
QString DeclaredTypes(Database &db, const QString &table) {
  // SQLite keeps the text of each CREATE statement in sqlite_master, so the declared type words
  // can be checked as written and not only the column names.
  const QString sql = db.Scalar("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1", {table});
  const qsizetype open = sql.indexOf('(');
  // Cuts from the first opening bracket to the last closing one, since types such as text(50) have
  // brackets of their own: CREATE TABLE "t" ("a" text(50)) gives a text(50).
  return sql.mid(open + 1, sql.lastIndexOf(')') - open - 1).remove('"');
}

}  // namespace

// Tests that use a database each have a directory of their own, so none depends on what another
// wrote or on the order they run in.
class DatabaseTest : public QObject {
  Q_OBJECT
 private slots:
  // A long listing shares the text of a cell that repeats the row before; every text is still
  // the cell's own, including a NULL after a value and a value that comes back after another.
  void repeatedCellsReadAsTheirOwnTexts() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    db->Exec("CREATE TABLE t (a text, b text)");
    // The first column holds a repeat (rows 0 and 1), a NULL followed by an empty text (rows 2 and
    // 3), and a name that returns after another one (rows 4 and 5).
    const QList<QVariantList> rows = {{"张三", "1"}, {"张三", "1"}, {QVariant(), ""},
                                      {"", "1"},     {"李四", "2"}, {"张三", "2"},
                                      {"张三", QVariant()}};
    for (const QVariantList &row : rows) db->Exec("INSERT INTO t VALUES (?1, ?2)", row);
    // Lives outside the callback because it has to remember the previous row's texts from one call
    // to the next.
    RepeatedCells texts;
    QList<QStringList> read;
    QList<QStringList> own;
    QList<bool> shared;
    db->EachCells("SELECT a, b FROM t ORDER BY rowid", {}, [&](const Cells &cells) {
      read.append({texts.Text(cells, 0), texts.Text(cells, 1)});
      own.append({cells.Text(0), cells.Text(1)});
      // Equal data pointers mean that two QStrings share one buffer, which comparing their texts
      // could not show. The size check keeps the first row from looking for a row before it.
      shared.append(read.size() > 1 && read.last()[0].constData() == read[read.size() - 2][0].constData());
      return true;
    });
    QCOMPARE(read, own);
    QCOMPARE(read[3], (QStringList{"", "1"}));
    QCOMPARE(read[5], (QStringList{"张三", "2"}));
    QVERIFY(shared[1]);   // the repeated name is one text
    QVERIFY(!shared[5]);  // a name after another is read afresh
  }

  void freshDatabaseHasEveryTableInOrder() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    const QStringList expected = {"注册信息", "供货商信息", "商品基本信息", "库存表", "参数表",
                                  "会员表", "记事板", "2019出库单", "2019进货单", "2019调价单",
                                  "2019进货详单", "2019出库详单",
                                  // Added after the shop's twelve: the promotions, the record
                                  // of checked actions, shop settings, member PIN locks, the
                                  // weighed goods, the shelf labels printed, the stock levels,
                                  // the count in progress, each till's shift, the held sales
                                  // and the keys of the sales uploaded from offline tills.
                                  "活动表", "活动销售", "操作记录", "店铺设置", "会员密码锁定",
                                  "计重商品", "价签打印记录", "库存上下限", "盘点进行",
                                  "盘点进行明细", "当班", "挂单", "离线销售上传"};
    QStringList tables;
    // In a new file the rowid order of sqlite_master is the order of creation, so the comparison
    // covers the sequence of the tables as well as their names.
    for (const Row &row : db->Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")) {
      tables.append(row[0]);
    }
    QCOMPARE(tables, expected);
    QVERIFY(!db->TableExists("商品基本信息2"));
  }

  // The expected text is matched exactly, apart from the quotes that DeclaredTypes removes. A
  // changed length, a reordered column or a space after a comma in the CREATE statement fails the
  // case.
  void columnsAndTypeWords_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    QTest::newRow("参数表") << "参数表"
                           << "商品类别 text(50),品牌商标 text(50),单位 text(50),规格型号 text(50),"
                              "主要参数 text(50),参数 text(50)";
    QTest::newRow("供货商信息") << "供货商信息"
                              << "名称 text,地址 text,法定代表人 text,营业执照号 text,"
                                 "食品流通许可证号 text,电话 text,主业务 text";
    QTest::newRow("记事板") << "记事板"
                           << "类型 text(1),时间 text(50),内容 text(250),备用1 text(20),备用2 text(20)";
    QTest::newRow("出库详单") << "2019出库详单"
                             << "单号 text(20),商品类别 text(20),品牌商标 text(20),条码 text(20),"
                                "商品名称 text(50),单位 text(12),规格型号 text(20),主要参数 text(20),"
                                "参数 text(20),单价 text(10),数量 text(8),单项合计 text(12),"
                                "自拆分 text(8),进价 text(10)";
    QTest::newRow("调价单") << "2019调价单"
                           << "单号 text(10),时间 text(50),条码 text(20),商品名称 text(100),"
                              "原发价 text(12),原售价 text(12),新发价 text(12),新售价 text(12),"
                              "原因 text(1),操作员 text(10)";
  }
  void columnsAndTypeWords() {
    QFETCH(QString, table);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    QCOMPARE(DeclaredTypes(*db, table), expected);
  }

  void columnCounts() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    // Covers the twelve original tables, including those whose columns are not spelled out in
    // columnsAndTypeWords.
    const QList<QPair<QString, int>> counts = {
        {"注册信息", 9},  {"供货商信息", 7}, {"商品基本信息", 17}, {"库存表", 16},
        {"参数表", 6},    {"会员表", 18},    {"记事板", 5},        {"2019出库单", 11},
        {"2019进货单", 7}, {"2019调价单", 10}, {"2019进货详单", 18}, {"2019出库详单", 14}};
    for (const auto &[table, columns] : counts) QCOMPARE(db->Columns(table).size(), columns);
  }

  void secondCreationChangesNothing() {
    QTemporaryDir dir;
    {
      // The inner block closes this connection at its end, so the second creation meets tables
      // read back from the file.
      auto db = OpenIn(dir);
      CreateTables(*db, 2019);
      db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"690"});
    }
    auto db = OpenIn(dir);
    // Joins the statements of the whole schema into one text, so a table or index that is added,
    // dropped or altered by the second call shows up as a difference.
    const QString before = db->Query("SELECT group_concat(sql, ';') FROM sqlite_master").value(0).value(0);
    CreateTables(*db, 2019);
    QCOMPARE(db->Query("SELECT group_concat(sql, ';') FROM sqlite_master").value(0).value(0), before);
    QCOMPARE(db->RecordCount("库存表"), 1);
  }

  void newYearAddsFiveTablesBesideTheOld() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    // A sale in the old year shows that adding the new year's tables leaves existing records in
    // place.
    db->Exec("INSERT INTO \"2019出库单\" (\"自动单号\") VALUES (?1)", {"20190105090001"});
    EnsureYearTables(*db, 2020);
    for (const QString &suffix : {SalesSuffix, PurchasesSuffix, AdjustmentsSuffix, PurchaseLinesSuffix,
                                  SaleLinesSuffix}) {
      QVERIFY(db->TableExists("2019" + suffix));
      QVERIFY(db->TableExists("2020" + suffix));
    }
    QCOMPARE(db->RecordCount("2019出库单"), 1);
  }

  void tableWithOtherColumnsIsLeftAlone() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    // Takes the name before CreateTables runs. The existing table must then be neither replaced
    // nor given the usual columns.
    db->Exec("CREATE TABLE \"库存表\" (\"其他\" text)");
    CreateTables(*db, 2019);
    QCOMPARE(db->Columns("库存表"), QStringList{"其他"});
  }

  // Reading and writing differ here: a query on an absent table gives no rows and a count of 0,
  // while an insert into one throws DbError.
  void missingTableReadsAsEmpty() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    QVERIFY(db->Query("SELECT * FROM \"1999出库单\"").isEmpty());
    QCOMPARE(db->RecordCount("商品基本信息2"), 0);
    QVERIFY_THROWS_EXCEPTION(DbError, db->Exec("INSERT INTO \"无此表\" VALUES (?1)", {"x"}));
  }

  // Cells read one by one give what the rows give: NULL and empty as the empty text, the
  // stored bytes as they are; a stop from the reader ends the walk.
  void cellsReadAsRowsDo() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    db->Exec("CREATE TABLE t (a, b, c)");
    // The first row pairs a null QString with an SQL NULL; both have to come back as empty texts
    // and empty bytes.
    db->Exec("INSERT INTO t VALUES (?1, ?2, NULL)", {QStringLiteral("可乐"), QString()});
    // Mixes a text and an integer in columns without a type; the integer 3 must read as the text
    // 3.
    db->Exec("INSERT INTO t VALUES ('12.5', 3, 'x')");
    const Rows rows = db->Query("SELECT a, b, c FROM t ORDER BY rowid");
    QList<QStringList> texts;
    QList<QByteArrayList> bytes;
    db->EachCells("SELECT a, b, c FROM t ORDER BY rowid", {}, [&](const Cells &cells) {
      QStringList row;
      QByteArrayList raw;
      for (int c = 0; c < cells.Count(); ++c) {
        row.append(cells.Text(c));
        raw.append(cells.Utf8(c).toByteArray());
      }
      texts.append(row);
      bytes.append(raw);
      return true;
    });
    QCOMPARE(texts, rows);
    QCOMPARE(bytes.value(0), QByteArrayList({QStringLiteral("可乐").toUtf8(), "", ""}));
    QCOMPARE(bytes.value(1), QByteArrayList({"12.5", "3", "x"}));
    int seen = 0;
    // The reader returns false on its first call, since 1 < 1 does not hold, so the second row is
    // not visited and seen stays at 1.
    db->EachCells("SELECT a FROM t", {}, [&](const Cells &) { return ++seen < 1; });
    QCOMPARE(seen, 1);
    // On an absent table the reader is not called at all, which leaves seen unchanged.
    db->EachCells("SELECT a FROM \"无此表\"", {}, [&](const Cells &) { return ++seen > 0; });
    QCOMPARE(seen, 1);
  }

  void valuesAreBoundNotFormatted() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    // Pasted between quotes into the statement, this text would end the literal and drop the
    // table. Bound as a value, it comes back character for character.
    const QString hostile = "x'); DROP TABLE \"库存表\"; --";
    db->Exec("INSERT INTO \"库存表\" (\"商品名称\") VALUES (?1)", {hostile});
    QCOMPARE(db->Scalar("SELECT \"商品名称\" FROM \"库存表\""), hostile);
    QVERIFY(db->TableExists("库存表"));
  }

  void longValuesAreStoredWhole() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    // The column is declared text(1), but SQLite does not enforce declared lengths, so all 300
    // characters must survive.
    const QString longName(300, QChar(u'长'));
    db->Exec("INSERT INTO \"记事板\" (\"类型\") VALUES (?1)", {longName});
    QCOMPARE(db->Scalar("SELECT \"类型\" FROM \"记事板\""), longName);
  }

  void failedTransactionWritesNothing() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    // The first insert succeeds and the second throws. RunInTransaction turns the exception into a
    // returned message and undoes the first insert too, leaving the connection outside a
    // transaction.
    const QString error = RunInTransaction(*db, [&] {
      db->Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"1"});
      db->Exec("INSERT INTO \"无此表\" VALUES (?1)", {"2"});
    });
    QVERIFY(!error.isEmpty());
    QCOMPARE(db->RecordCount("库存表"), 0);
    QVERIFY(!db->InTransaction());
  }

  void refusesFileThatIsNotADatabase_data() {
    QTest::addColumn<QByteArray>("content");
    // The length of 20 is given because the text contains zero bytes; without it QByteArray would
    // stop at the first one and the header would be empty.
    QTest::newRow("access file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, 'J');
    QTest::newRow("garbage") << QByteArray("this is not a database at all, just text\n").repeated(50);
  }
  void refusesFileThatIsNotADatabase() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("data1.mdb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered bytes before the store opens the same path.
    file.close();
    QString error;
    QVERIFY(Database::Open(path, &error) == nullptr);
    QVERIFY(!error.isEmpty());
    QCOMPARE(FileBytes(path), content);
    // A refused open must leave no journal or other new file beside the original.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data1.mdb"});
  }

  void documentNumbers_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const QDate day(2019, 1, 5);
    // A sale number is the date, the two-digit hour and the count plus one, padded to four digits:
    // 12 earlier sales at 9:40 give 20190105, 09 and 0013. The minutes do not appear.
    QTest::newRow("sale morning") << SaleNumber(QDateTime(day, QTime(9, 40)), 12) << "20190105090013";
    QTest::newRow("sale afternoon") << SaleNumber(QDateTime(day, QTime(14, 40)), 12) << "20190105140013";
    QTest::newRow("first sale") << SaleNumber(QDateTime(day, QTime(0, 5)), 0) << "20190105000001";
    QTest::newRow("tenth sale") << SaleNumber(QDateTime(day, QTime(9, 59)), 9) << "20190105090010";
    // Four digits are a minimum width: after 9999 sales the serial is 10000 and the number grows
    // to fifteen digits.
    QTest::newRow("serial grows") << SaleNumber(QDateTime(day, QTime(9, 59)), 9999) << "201901050910000";
    // Purchase numbers include the minutes and leave the serial unpadded: 6 earlier purchases at
    // 9:05 give 20190105, 0905 and 7.
    QTest::newRow("purchase") << PurchaseNumber(QDateTime(day, QTime(9, 5)), 6) << "2019010509057";
    QTest::newRow("first purchase") << PurchaseNumber(QDateTime(day, QTime(9, 5)), 0) << "2019010509051";
    QTest::newRow("tenth purchase") << PurchaseNumber(QDateTime(day, QTime(9, 5)), 9) << "20190105090510";
  }
  void documentNumbers() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  void nextNumbersCountTheYearsDocuments() {
    QTemporaryDir dir;
    auto db = OpenIn(dir);
    CreateTables(*db, 2019);
    const QDateTime moment(QDate(2019, 1, 5), QTime(9, 40));
    QCOMPARE(NextSaleNumber(*db, moment), QStringLiteral("20190105090001"));
    // The stored numbers are just 0 to 11, so the 0013 that follows comes from counting the year's
    // records and not from reading the highest number.
    for (int i = 0; i < 12; ++i) db->Exec("INSERT INTO \"2019出库单\" (\"自动单号\") VALUES (?1)", {QString::number(i)});
    QCOMPARE(NextSaleNumber(*db, moment), QStringLiteral("20190105090013"));
    // A new year's tables do not exist yet: its first number starts again.
    QCOMPARE(NextSaleNumber(*db, QDateTime(QDate(2020, 1, 1), QTime(0, 1))), QStringLiteral("20200101000001"));
    QCOMPARE(NextPurchaseNumber(*db, moment), QStringLiteral("2019010509401"));
    // The year comes from the first four digits of the number. No database is passed, so the name
    // is given whether or not such a table exists.
    QCOMPARE(YearTableOfNumber("20180105090001", SalesSuffix), QStringLiteral("2018出库单"));
  }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
