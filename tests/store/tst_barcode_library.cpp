/*
 * Tests the barcode library from both ends: importing a CSV file into its table, and loading that
 * table into memory as five lists. A load takes two steps, BeginLoad to claim it and CatalogueLoad
 * to read over a second connection opened from DbPath(); only after that do Find, Record and
 * ListSizes give records. A failed load returns a message and puts the library back to NotLoaded,
 * so it can be claimed again. Each test and each data row gets a fresh database from init().
 */
#include <QTemporaryDir>
#include <QtTest>

#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "fresh_database_helper.h"
#include "store/broken_library_helper.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/text_encoding.h"

using store::BarcodeLibrary;
using store::LibraryRecord;

using Sizes = std::array<qint64, 5>;
// QTest can carry a type in a data column only if the meta-type system knows it; addColumn<Sizes>
// and QFETCH(Sizes, ...) depend on this line.
Q_DECLARE_METATYPE(Sizes)

class BarcodeLibraryTest : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> m_dir;
  // Declared after m_dir so that it is also destroyed first: the connection must close before its
  // directory is removed.
  std::unique_ptr<store::Database> m_db;

  // Where a second connection opens the same database (file or server).
  QString DbPath() const { return m_db->Path(); }
  // n library records with barcodes 690000 + i (table order = i).
  void FillLibrary(int n) {
    // CreateTables does not make the library table, so it is ensured here. A failing QVERIFY
    // inside this helper marks the test as failed but returns from the helper alone; the calling
    // test goes on.
    store::EnsureBarcodeLibraryTable(*m_db);
    // One transaction covers all the inserts, which spares a commit for each record.
    // RunInTransaction returns an empty text on success.
    QVERIFY(store::RunInTransaction(*m_db, [&] {
              for (int i = 0; i < n; ++i) {
                m_db->Exec(QStringLiteral("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\", "
                                          "\"单位\", \"规格\", \"厂家\") VALUES (?1, ?2, ?3, ?4, ?5)"),
                           {QString::number(690000 + i), QStringLiteral("商品%1").arg(i),
                            QStringLiteral("瓶"), QStringLiteral("500ml"), QStringLiteral("厂%1").arg(i)});
              }
            }).isEmpty());
  }
  // Each call overwrites the same library.csv. The QFile closes as it leaves scope, so the bytes
  // are flushed before the caller passes the path to an import.
  QString WriteFile(const QByteArray &bytes) {
    const QString path = m_dir->filePath("library.csv");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  qint64 LibraryRows() { return m_db->RecordCount(store::BarcodeLibraryTable); }

 private slots:
  // Runs before every test function and again for every data row, so no records carry over between
  // rows.
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QString error;
    m_db = OpenTestDatabase(m_dir->path(), &error);
    QVERIFY2(m_db, qPrintable(error));
    store::CreateTables(*m_db, 2026);
  }
  void cleanup() {
    // Connection first, directory second: an open database file could keep the directory from
    // being deleted.
    m_db.reset();
    m_dir.reset();
  }

  void splitsIntoFiveListsInTableOrder_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<Sizes>("sizes");
    // The first four lists take records / 5 each, rounded down, and the last takes the rest: 12 /
    // 5 = 2, so 2, 2, 2, 2 and 12 - 8 = 4. With 4 records the quotient is 0 and they all land in
    // the last list.
    QTest::newRow("12 records") << 12 << Sizes{2, 2, 2, 2, 4};
    QTest::newRow("4 records all in the last list") << 4 << Sizes{0, 0, 0, 0, 4};
    QTest::newRow("10 records evenly") << 10 << Sizes{2, 2, 2, 2, 2};
    QTest::newRow("empty table") << 0 << Sizes{0, 0, 0, 0, 0};
  }
  void splitsIntoFiveListsInTableOrder() {
    QFETCH(int, records);
    QFETCH(Sizes, sizes);
    FillLibrary(records);
    BarcodeLibrary library;
    QVERIFY(library.BeginLoad());
    QCOMPARE(store::CatalogueLoad(DbPath(), library), QString());
    QVERIFY(library.Loaded());
    QCOMPARE(library.ListSizes(), sizes);
    // Walking the lists one after the other gives the table's records in order.
    int k = 0;
    for (int list = 0; list < 5; ++list) {
      for (qint64 i = 0; i < sizes[list]; ++i, ++k) {
        const LibraryRecord r = library.Record(list, i);
        QCOMPARE(r.barcode, QString::number(690000 + k));
        QCOMPARE(r.name, QStringLiteral("商品%1").arg(k));
        QCOMPARE(r.maker, QStringLiteral("厂%1").arg(k));
      }
    }
    // The running count must end at the number of records, so none was dropped or held twice at a
    // list boundary.
    QCOMPARE(k, records);
  }

  // A shop without the library table is a normal case: the load reports no error and ends as
  // Loaded with five empty lists, not as NotLoaded.
  void missingTableLoadsNothingAtOnce() {
    BarcodeLibrary library;
    QVERIFY(library.BeginLoad());
    QCOMPARE(store::CatalogueLoad(DbPath(), library), QString());
    QVERIFY(library.Loaded());
    QCOMPARE(library.ListSizes(), (Sizes{0, 0, 0, 0, 0}));
    QVERIFY(!library.Find("690000").has_value());
    // The load only reads: the table is still not there.
    QVERIFY(!m_db->TableExists(store::BarcodeLibraryTable));
  }

  void failedReadLeavesTheLibraryNotLoaded() {
    const QString reason = BreakLibraryAtSeventhRecord(*m_db);
    BarcodeLibrary library;
    QVERIFY(library.BeginLoad());
    const QString failure = store::CatalogueLoad(DbPath(), library);
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    QVERIFY(library.CurrentState() == BarcodeLibrary::State::NotLoaded);
    // The records read before the failure are not offered as a library.
    QVERIFY(!library.Find("690000").has_value());
    QCOMPARE(library.ListSizes(), (Sizes{0, 0, 0, 0, 0}));
    // Once the table reads again, the same run may load it.
    RepairLibrary(*m_db);
    // The repair dropped the broken view and its source table, so FillLibrary can create a proper
    // table under the same name.
    FillLibrary(12);
    // BeginLoad gives true a second time only because the failed load went back to NotLoaded;
    // after a successful one it would refuse.
    QVERIFY(library.BeginLoad());
    QCOMPARE(store::CatalogueLoad(DbPath(), library), QString());
    QVERIFY(library.Loaded());
    QCOMPARE(library.ListSizes(), (Sizes{2, 2, 2, 2, 4}));
  }

  void unopenableDatabaseLeavesTheLibraryNotLoaded() {
    BarcodeLibrary library;
    QVERIFY(library.BeginLoad());
    // The path is in an existing directory but names no file, and the load reports that instead of
    // creating an empty database there.
    QCOMPARE(store::CatalogueLoad(m_dir->filePath("没有这个文件.mdb"), library),
             QStringLiteral("文件不存在"));
    QVERIFY(library.CurrentState() == BarcodeLibrary::State::NotLoaded);
  }

  void loadsOncePerRun() {
    BarcodeLibrary library;
    QVERIFY(library.BeginLoad());
    // The first claim is still pending here, so a second caller is turned away. The check after
    // the load shows that a finished library refuses as well.
    QVERIFY(!library.BeginLoad());
    store::CatalogueLoad(DbPath(), library);
    QVERIFY(!library.BeginLoad());
  }

  void findsTheFirstRecordOfABarcode() {
    FillLibrary(3);
    // FillLibrary(3) already made 690001 as its second record, so this adds a duplicate later in
    // table order. Find must keep giving the earlier one, 商品1.
    m_db->Exec(QStringLiteral("INSERT INTO \"商品基本信息2\" (\"条码\", \"名称\") VALUES ('690001', '后来的')"));
    BarcodeLibrary library;
    QVERIFY(!library.Find("690001").has_value());  // nothing before the load
    library.BeginLoad();
    store::CatalogueLoad(DbPath(), library);
    const auto found = library.Find("690001");
    QVERIFY(found.has_value());
    QCOMPARE(*found, (LibraryRecord{"690001", "商品1", "瓶", "500ml", "厂1"}));
    // 69000 is a prefix of every barcode in the table; it finds nothing because the match is on
    // the whole barcode.
    QVERIFY(!library.Find("69000").has_value());
  }

  void readsSecondToSixthColumnWhateverTheirNames() {
    m_db->Exec(QStringLiteral("CREATE TABLE \"商品基本信息2\" (a text, b text, c text, d text, e text, f text, g text)"));
    m_db->Exec(QStringLiteral("INSERT INTO \"商品基本信息2\" VALUES ('x', '111', 'n', 'u', 's', 'm', 'extra')"));
    BarcodeLibrary library;
    library.BeginLoad();
    store::CatalogueLoad(DbPath(), library);
    // A single record goes to the last list, since 1 / 5 = 0, hence list 4, position 0. The
    // columns count by position: 'x' in the first and 'extra' in the seventh are left out.
    QCOMPARE(library.Record(4, 0), (LibraryRecord{"111", "n", "u", "s", "m"}));
  }

  void loadsWhileTheShopConnectionWrites() {
    FillLibrary(12);
    // The shop's own connection is in the middle of a write; the load's own connection
    // still reads the committed records and does not hold up the writer.
    m_db->Begin();
    m_db->Exec(QStringLiteral("INSERT INTO \"记事板\" (\"类型\") VALUES ('1')"));
    BarcodeLibrary library;
    library.BeginLoad();
    // This runs between Begin and Commit of the other connection, so a load that needed the writer
    // to finish would fail or hang here.
    QCOMPARE(store::CatalogueLoad(DbPath(), library), QString());
    m_db->Commit();
    QCOMPARE(library.ListSizes(), (Sizes{2, 2, 2, 2, 4}));
  }

  void importedCsvComesBackFromTheLoad_data() {
    QTest::addColumn<QByteArray>("bytes");
    // One text gathers the awkward forms: a heading line, CRLF and bare LF endings, a blank line,
    // a comma inside quotes, doubled quotes, empty makers and no line end after the last record.
    // Three records must come out of it.
    const QString text = QStringLiteral(
        "条码,名称,单位,规格,厂家\r\n"
        "6901234567890,可口可乐,瓶,500ml,可口可乐公司\r\n"
        "\r\n"
        "6909999000011,\"饼干, 夹心\",袋,\"100\"\"g\"\"\",\n"
        "6900000000002,毛巾,条,,某厂");
    QTest::newRow("UTF-8") << text.toUtf8();
    // The three leading bytes are the UTF-8 byte order mark; they must not end up in the imported
    // text.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GB18030") << store::ToGb18030(text);
  }
  void importedCsvComesBackFromTheLoad() {
    QFETCH(QByteArray, bytes);
    qint64 lastLines = 0;
    // The callback keeps the latest progress value. It must finish at 3, the number of records,
    // although the file has more lines than that.
    const store::LibraryImportResult result = store::ImportBarcodeCsv(
        *m_db, WriteFile(bytes), [&](qint64 written, qint64) { lastLines = written; });
    QCOMPARE(result.error, QString());
    QCOMPARE(result.imported, 3);
    QCOMPARE(lastLines, 3);
    // The load skips the first column, so an imported table needs this one in front of the
    // barcode; otherwise every field would shift by one.
    QCOMPARE(m_db->Columns(store::BarcodeLibraryTable).value(0), QStringLiteral("序号"));
    BarcodeLibrary library;
    library.BeginLoad();
    store::CatalogueLoad(DbPath(), library);
    QCOMPARE(library.Find("6901234567890").value(),
             (LibraryRecord{"6901234567890", "可口可乐", "瓶", "500ml", "可口可乐公司"}));
    QCOMPARE(library.Find("6909999000011").value(),
             (LibraryRecord{"6909999000011", "饼干, 夹心", "袋", "100\"g\"", ""}));
    // 3 / 5 = 0, so all three records are in the last list and the third sits at position 2.
    QCOMPARE(library.Record(4, 2).barcode, QStringLiteral("6900000000002"));
  }

  void importAppendsToAnExistingLibrary() {
    FillLibrary(2);
    // The file has no heading, and its first line is still taken as a record. That gives 2 + 1 = 3
    // rows.
    const auto result = store::ImportBarcodeCsv(*m_db, WriteFile("123,a,b,c,d\n"));
    QCOMPARE(result.imported, 1);
    QCOMPARE(LibraryRows(), 3);
  }

  void malformedRowStopsTheWholeImport_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QString rowError = QStringLiteral(
        "错误：条码库文件第%1行格式不正确（应为5列：条码,名称,单位,规格,厂家，且条码不能为空），"
        "未导入任何记录。");
    // The number in the message is the line in the file, counted from 1. Two good lines come
    // first, which shows that they are not kept either.
    QTest::newRow("four fields") << QByteArray("1,a,b,c,d\n2,a,b,c,d\n3,a,b,c\n") << rowError.arg(3);
    QTest::newRow("six fields") << QByteArray("1,a,b,c,d,e\n") << rowError.arg(1);
    QTest::newRow("unterminated quote") << QByteArray("1,a,b,c,d\n2,\"a,b,c,d\n") << rowError.arg(2);
    QTest::newRow("empty barcode") << QByteArray("1,a,b,c,d\n\n,a,b,c,d\n") << rowError.arg(3);
  }
  void malformedRowStopsTheWholeImport() {
    QFETCH(QByteArray, bytes);
    const auto result = store::ImportBarcodeCsv(*m_db, WriteFile(bytes));
    QTEST(result.error, "error");
    QCOMPARE(result.imported, 0);
    // Nothing of the file landed, not even the new table.
    QVERIFY(!m_db->TableExists(store::BarcodeLibraryTable));
  }

  // The library takes the file's records in one step at the end: an import that fails there
  // leaves it exactly as it was, and its loading table is gone.
  void failedImportLeavesTheLibraryAsItWas() {
    // Three columns are too few for the five fields of a record, so the import is bound to fail
    // when the library takes the loaded records over.
    m_db->Exec(QStringLiteral("CREATE TABLE %1 (\"序号\" text, \"条码\" text, \"名称\" text)")
                   .arg(store::Quoted(store::BarcodeLibraryTable)));
    m_db->Exec(QStringLiteral("INSERT INTO %1 (\"序号\", \"条码\", \"名称\") VALUES ('1', '1', '旧')")
                   .arg(store::Quoted(store::BarcodeLibraryTable)));
    QByteArray bytes;
    // 12000 records need more than two batches of 5000, so progress is reported at 0, 5000, 10000
    // and finally 12000.
    for (int k = 0; k < 12000; ++k) bytes += QByteArray::number(k) + ",a,b,c,d\n";
    QList<qint64> written;
    const auto result = store::ImportBarcodeCsv(*m_db, WriteFile(bytes),
                                                [&](qint64 done, qint64) { written.append(done); });
    QCOMPARE(result.error, QStringLiteral("错误：数据表“商品基本信息2”的列数不足，无法导入。"));
    QCOMPARE(result.imported, 0);
    // It got as far as loading every batch before the library refused them.
    QCOMPARE(written, (QList<qint64>{0, 5000, 10000, 12000}));
    QCOMPARE(LibraryRows(), 1);
    // The loading table has 导入中 in its name; looking for that part finds a leftover whatever the
    // rest of the name is.
    for (const QString &table : m_db->Tables()) QVERIFY2(!table.contains(QStringLiteral("导入中")), qPrintable(table));
  }

  void unreadableFileIsReported() {
    const auto result = store::ImportBarcodeCsv(*m_db, m_dir->filePath("none.csv"));
    // The message names the file without its directory, though the full path was passed in.
    QCOMPARE(result.error, QStringLiteral("错误：无法读取条码库文件“none.csv”。"));
  }
};

// Runs the tests without a GUI application. The .moc include after it is needed because a Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(BarcodeLibraryTest)
#include "tst_barcode_library.moc"
