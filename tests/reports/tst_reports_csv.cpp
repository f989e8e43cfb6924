#include <QtTest>

#include "reports/report_csv.h"

using namespace reports;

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
    QTest::newRow("quote doubled") << "12\"屏" << QByteArray("\"12\"\"屏\"");
    QTest::newRow("line break") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("full-width comma stays") << "甲，乙" << QByteArray("甲，乙");
  }
  void quotesWhatWouldSplitACell() {
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    const QByteArray bytes = CsvBytes({"条码", "名称"}, {{"690", cell}});
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF条码,名称\r\n690,") + written + "\r\n");
  }

  void rowsTakeTheTitlesColumnCount() {
    // A short row is padded with empty cells, so every line has the same columns.
    QCOMPARE(CsvBytes({"a", "b", "c"}, {{"1"}, {}}),
             QByteArray("\xEF\xBB\xBF" "a,b,c\r\n1,,\r\n,,\r\n"));
    QCOMPARE(CsvBytes({"a"}, {}), QByteArray("\xEF\xBB\xBF" "a\r\n"));
  }

  void writesAndReplacesTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.csv");
    QVERIFY(WriteCsvFile(path, {"a"}, {{"1"}}).isEmpty());
    QVERIFY(WriteCsvFile(path, {"b"}, {{"2"}}).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "b\r\n2\r\n"));
  }

  void unwritablePlaceGivesTheReason() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/报表.csv");
    const QString reason = WriteCsvFile(path, {"a"}, {{"1"}});
    QVERIFY(!reason.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
  }
};

QTEST_GUILESS_MAIN(ReportCsvTest)
#include "tst_reports_csv.moc"
