/*
 * Checks writing a table to a file the user names, as a workbook or as CSV, and the refusal of
 * places that belong to the shop or cannot be written. Each test opens a shop in a temporary run
 * directory and passes a small table to WriteTableFile, whose empty answer means success. Files
 * are then read back, or shown not to exist.
 */
#include <QtTest>

#include "fresh_database_helper.h"
#include "reports/export_file.h"
#include "reports/report_csv.h"
#include "spreadsheets/xlsx_reader.h"

using namespace reports;

namespace {

struct ShopFixture {
  // A constructor cannot fail a test by returning early, so a database that does not open ends the
  // program. The backup folder is made here so that a refusal there cannot come from a missing
  // folder.
  ShopFixture() {
    QString error;
    db = OpenTestDatabase(run.path(), &error);
    if (!db) qFatal("open failed: %s", qPrintable(error));
    QDir().mkpath(run.filePath("backup"));
  }
  store::Shop Shop() { return store::Shop{*db, run.path()}; }
  // Declared before db, and so destroyed after it: the database closes before its directory is
  // removed.
  QTemporaryDir run;
  std::unique_ptr<store::Database> db;
};

// The name "=1+1" looks like a formula and must come back as the same text, and the 13-digit
// barcodes sit in a text column so that they are kept digit for digit.
spreadsheets::SheetTable Table() {
  return {QStringLiteral("库存"),
          {"条码", "商品名称", "售价"},
          {spreadsheets::ColumnKind::Text, spreadsheets::ColumnKind::Text,
           spreadsheets::ColumnKind::Number},
          {{"6901234567892", "可乐", "2.5"}, {"6901234567893", "=1+1", "0.3"}}};
}

// A file that cannot be opened gives "(none)", so it is not mistaken for an empty one.
QByteArray BytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

}  // namespace

class ExportFileTest : public QObject {
  Q_OBJECT
 private slots:
  // The name the user gave decides the kind of file.
  void writesTheKindTheNameSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("workbook");
    QTest::newRow("workbook") << "库存.xlsx" << true;
    QTest::newRow("workbook, capitals") << "库存.XLSX" << true;
    QTest::newRow("CSV") << "库存.csv" << false;
    QTest::newRow("any other name: CSV") << "库存.txt" << false;
    QTest::newRow("xlsx only inside the name") << "库存.xlsx.bak" << false;
  }
  void writesTheKindTheNameSays() {
    QFETCH(QString, name);
    QFETCH(bool, workbook);
    ShopFixture shop;
    QTemporaryDir exports;
    const QString path = exports.filePath(name);
    QCOMPARE(IsXlsxPath(path), workbook);
    QCOMPARE(WriteTableFile(shop.Shop(), path, Table()), QString());
    if (!workbook) {
      QCOMPARE(BytesOf(path), CsvBytes(Table().titles, Table().rows));
      return;
    }
    QString error;
    const std::optional<spreadsheets::SheetRows> sheet = spreadsheets::ReadXlsx(path, &error);
    QVERIFY2(sheet, qPrintable(error));
    // The reader returns the titles as the first row, ahead of the goods.
    QCOMPARE(sheet->rows, (QList<QStringList>{Table().titles, Table().rows[0], Table().rows[1]}));
  }

  // Refused before anything is made, and nothing there is touched.
  void refusesTheShopsOwnPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("the run directory") << "库存.xlsx"
                                       << "在运行目录中";
    QTest::newRow("the backup folder") << "backup/库存.xlsx"
                                       << "在备份目录中";
  }
  void refusesTheShopsOwnPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, said);
    ShopFixture shop;
    const QString path = shop.run.filePath(name);
    const QString reason = WriteTableFile(shop.Shop(), path, Table());
    QVERIFY2(reason.contains(said), qPrintable(reason));
    QVERIFY(!QFileInfo::exists(path));
  }

  // A place that cannot be written (no such folder, a file where the folder should be, a
  // file system that takes no files) says why, and an earlier file of that name stays whole.
  void saysWhyAPlaceCannotBeWritten_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("no such folder") << "missing/库存.xlsx";
    QTest::newRow("a file for a folder") << "plain.txt/库存.xlsx";
    QTest::newRow("a read-only file system") << "/proc/kassimo-库存.xlsx";
  }
  void saysWhyAPlaceCannotBeWritten() {
    QFETCH(QString, path);
    ShopFixture shop;
    QTemporaryDir exports;
    QFile plain(exports.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
    plain.close();
    // Only the /proc path is absolute. The others are placed under the temporary folder, where
    // plain.txt is a file and "missing" was never made.
    const QString target = QDir::isAbsolutePath(path) ? path : exports.filePath(path);
    QVERIFY(!WriteTableFile(shop.Shop(), target, Table()).isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(BytesOf(exports.filePath("plain.txt")), QByteArray("x"));
  }

  // Writing again over an earlier export replaces it whole.
  void replacesAnEarlierExport() {
    ShopFixture shop;
    QTemporaryDir exports;
    const QString path = exports.filePath("库存.xlsx");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old export") == 10);
    old.close();
    QCOMPARE(WriteTableFile(shop.Shop(), path, Table()), QString());
    QString error;
    // The old bytes were not a workbook, so a file that reads as one shows they were replaced.
    QVERIFY2(spreadsheets::ReadXlsx(path, &error), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(ExportFileTest)
#include "tst_export_file.moc"
