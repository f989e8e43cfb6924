/*
 * Checks how report rows become CSV bytes and where WriteCsvFile agrees to put them. CsvBytes is
 * compared byte for byte, covering quoting, formula guarding and padding. The file tests set up a
 * ShopFixture with a database, a config file and a backup folder, then call WriteCsvFile, which
 * returns an empty string on success and a reason otherwise. Refusals are checked twice over: by
 * the reason given and by the target being left as it was.
 */
#include <QtTest>

#include "reports/report_csv.h"
#include "store/database.h"

using namespace reports;

namespace {

// A shop in a run directory of its own, its database under the given name.
struct ShopFixture {
  explicit ShopFixture(const QString &databasePath = QString()) {
    QString error;
    db = store::Database::Open(databasePath.isEmpty() ? run.filePath("data1.mdb") : databasePath,
                               &error);
    // qFatal ends the run here; QVERIFY would merely return from the constructor and let the test
    // go on with a null db.
    if (!db) qFatal("open failed: %s", qPrintable(error));
    db->Exec("CREATE TABLE t (x TEXT)");
    Put("config.ini", "[运行环境]\r\n");
    // The folder has to exist before the next Put, since QFile::open does not create folders.
    QDir().mkpath(run.filePath("backup"));
    Put("backup/data1-20261213.mdb", "copy");
  }
  void Put(const QString &name, const QByteArray &bytes) {
    QFile file(run.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("put failed");
  }
  store::Shop Shop() { return store::Shop{*db, run.path()}; }
  // Declared before db so that it is built first, for the constructor to use its path, and
  // destroyed last, after the database in it has been closed.
  QTemporaryDir run;
  std::unique_ptr<store::Database> db;
};

// A file that cannot be opened gives a marker instead of empty bytes, so comparing before and
// after also notices a file that was newly created.
QByteArray BytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

}  // namespace

class ReportCsvTest : public QObject {
  Q_OBJECT
 private slots:
  // A spreadsheet must read each cell back whole: separators inside a cell are quoted.
  void quotesWhatWouldSplitACell_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain Chinese") << "可乐" << QByteArray("可乐");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("comma") << "1,5" << QByteArray("\"1,5\"");
    // The quote inside is doubled and the cell is wrapped in quotes, so 12"屏 comes out with four
    // of them.
    QTest::newRow("quote doubled") << "12\"屏" << QByteArray("\"12\"\"屏\"");
    QTest::newRow("line break") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("full-width comma stays") << "甲，乙" << QByteArray("甲，乙");
    // What a spreadsheet would run is written behind an apostrophe, inside quotes.
    QTest::newRow("formula") << "=1+1" << QByteArray("\"'=1+1\"");
    QTest::newRow("formula with quotes and commas")
        << "=HYPERLINK(\"http://x\",\"点\")" << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"点\"\")\"");
    QTest::newRow("plus") << "+86 138" << QByteArray("\"'+86 138\"");
    QTest::newRow("minus before a sum") << "-2+3" << QByteArray("\"'-2+3\"");
    QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
    QTest::newRow("tab first") << "\t=1" << QByteArray("\"'\t=1\"");
    QTest::newRow("carriage return first") << "\r=1" << QByteArray("\"'\r=1\"");
    // The sign rule looks at the first character, and a minus with no digits after it is not a
    // number, so it is guarded too.
    QTest::newRow("a lone minus") << "-" << QByteArray("\"'-\"");
    QTest::newRow("minus in a name") << "-可乐" << QByteArray("\"'-可乐\"");
    QTest::newRow("formula sign later") << "a=b-c" << QByteArray("a=b-c");
    // A cell that is wholly a number stays a number a spreadsheet can sum.
    QTest::newRow("negative money") << "-12.50" << QByteArray("-12.50");
    QTest::newRow("signed whole number") << "+3" << QByteArray("+3");
    QTest::newRow("negative fraction") << "-.5" << QByteArray("-.5");
    // An exponent belongs to a number, so this stays bare; further down -1e lacks the exponent's
    // digits and gets the apostrophe.
    QTest::newRow("small number as %g writes it") << "-1e-05" << QByteArray("-1e-05");
    QTest::newRow("negative percentage") << "-5.2%" << QByteArray("-5.2%");
    // Begins with a digit, so the minus signs inside do not matter.
    QTest::newRow("date") << "2019-03-08" << QByteArray("2019-03-08");
    QTest::newRow("not quite a number") << "-1e" << QByteArray("\"'-1e\"");
    QTest::newRow("full-width digits are no number") << "-１２" << QByteArray("\"'-１２\"");
  }
  void quotesWhatWouldSplitACell() {
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    const QByteArray bytes = CsvBytes({"条码", "名称"}, {{"690", cell}});
    // The three leading bytes are the UTF-8 byte order mark, by which a spreadsheet can tell the
    // encoding. Lines end in CR LF, the last one included.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF条码,名称\r\n690,") + written + "\r\n");
  }

  void rowsTakeTheTitlesColumnCount() {
    // A short row is padded with empty cells, so every line has the same columns.
    QCOMPARE(CsvBytes({"a", "b", "c"}, {{"1"}, {}}),
             QByteArray("\xEF\xBB\xBF" "a,b,c\r\n1,,\r\n,,\r\n"));
    // With no rows the title line is still written. The literal is split after \xBF because a hex
    // escape swallows following hex digits, and the a would become part of it.
    QCOMPARE(CsvBytes({"a"}, {}), QByteArray("\xEF\xBB\xBF" "a\r\n"));
  }

  void writesAndReplacesTheFile() {
    ShopFixture shop;
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.csv");
    QVERIFY(WriteCsvFile(shop.Shop(), path, {"a"}, {{"1"}}).isEmpty());
    // The second export must replace the first whole, not append to it: afterwards the file holds
    // b and 2 alone.
    QVERIFY(WriteCsvFile(shop.Shop(), path, {"b"}, {{"2"}}).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "b\r\n2\r\n"));
  }

  void unwritablePlaceGivesTheReason() {
    ShopFixture shop;
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/报表.csv");
    const QString reason = WriteCsvFile(shop.Shop(), path, {"a"}, {{"1"}});
    QVERIFY(!reason.isEmpty());
    // The missing folders are not created on the way; the export fails and leaves nothing behind.
    QVERIFY(!QFileInfo::exists(path));
  }

  // The shop's own files are never written, by whatever name the path reaches them.
  void neverWritesTheShopsFiles_data() {
    QTest::addColumn<bool>("databaseElsewhere");  // opened as 收银.db outside the run directory
    QTest::addColumn<QString>("target");  // in the run directory; "link:" and a name there for
                                          // a link to it from elsewhere; "database" for 收银.db
    QTest::addColumn<QString>("said");
    const QString database = "是商店的数据库文件";
    const QString run = "在运行目录中";
    const QString backups = "在备份目录中";
    // This file also lies in the run directory, yet the reason names the database, so that check
    // takes precedence over the folder's.
    QTest::newRow("data1.mdb") << false << "data1.mdb" << database;
    QTest::newRow("its write-ahead log") << false << "data1.mdb-wal" << database;
    QTest::newRow("config.ini") << false << "config.ini" << run;
    QTest::newRow("a file not there yet") << false << "备忘录.txt" << run;
    QTest::newRow("a daily copy") << false << "backup/data1-20261213.mdb" << backups;
    QTest::newRow("a new file among the copies") << false << "backup/报表.csv" << backups;
    // The path is judged by where it ends up: backup/.. leads back to the run directory, so the
    // reason is that one and not the backup folder.
    QTest::newRow("a detour through a folder") << false << "backup/../config.ini" << run;
    QTest::newRow("a link elsewhere to the database") << false << "link:data1.mdb" << database;
    QTest::newRow("a link elsewhere to config.ini") << false << "link:config.ini" << run;
    // The link points to a file that does not exist, so the refusal cannot depend on the target
    // being there.
    QTest::newRow("a link to a companion not made yet") << false << "link:data1.mdb-journal"
                                                        << database;
    QTest::newRow("a database of another name") << true << "database" << database;
    QTest::newRow("its journal, not there yet") << true << "database-journal" << database;
  }
  void neverWritesTheShopsFiles() {
    QFETCH(bool, databaseElsewhere);
    QFETCH(QString, target);
    QFETCH(QString, said);
    // Declared before shop, so the database opened in it is closed before this directory is
    // removed.
    QTemporaryDir elsewhere;
    const QString databasePath = elsewhere.filePath("收银.db");
    ShopFixture shop(databaseElsewhere ? databasePath : QString());
    QString path = shop.run.filePath(target);
    QString reached = path;
    if (target.startsWith("database")) {
      // mid(8) drops the word database and keeps the suffix: database-journal becomes
      // 收银.db-journal. For a link, mid(5) drops link: in the same way.
      path = reached = databasePath + target.mid(8);
    } else if (target.startsWith("link:")) {
      reached = shop.run.filePath(target.mid(5));
      path = elsewhere.filePath("报表.csv");
      QVERIFY(QFile::link(reached, path));
    }
    // Read through the real target, not the link, and before the export is tried.
    const QByteArray before = BytesOf(reached);
    const QString reason = WriteCsvFile(shop.Shop(), path, {"a"}, {{"=1"}});
    QVERIFY2(reason.contains(said), qPrintable(reason));
    // The reason names the path the caller gave, even when a link led elsewhere.
    QVERIFY2(reason.contains(QDir::toNativeSeparators(path)), qPrintable(reason));
    QCOMPARE(BytesOf(reached), before);
    // The database still answers, and its table is as empty as the fixture left it.
    QCOMPARE(shop.db->Scalar("SELECT count(*) FROM t"), QString("0"));
  }

  // Beside the run directory, and in a folder of it other than the copies', exports land.
  void writesNextToTheShop() {
    ShopFixture shop;
    QVERIFY(QDir(shop.run.path()).mkpath("导出"));
    // Comparing with an empty string instead of using QVERIFY prints the reason if the export is
    // refused.
    QCOMPARE(WriteCsvFile(shop.Shop(), shop.run.filePath("导出/报表.csv"), {"a"}, {{"1"}}), QString());
    QCOMPARE(BytesOf(shop.run.filePath("导出/报表.csv")), QByteArray("\xEF\xBB\xBF" "a\r\n1\r\n"));
  }
};

QTEST_GUILESS_MAIN(ReportCsvTest)
#include "tst_reports_csv.moc"
