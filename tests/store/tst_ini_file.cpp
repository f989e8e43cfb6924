#include <QtTest>

#include "store/ini_file.h"

// config.ini is edited by hand and by older versions of the program, and may be damaged: a
// value written must read back whatever the file held before, and what the file held beside
// it must stay.
class IniFileTest : public QObject {
  Q_OBJECT
 private slots:
  void writtenValueReadsBack_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("no file yet") << QByteArray();
    QTest::newRow("GB18030 written by an older version")
        << QByteArray("[\xd4\xcb\xd0\xd0\xbb\xb7\xbe\xb3]\r\n\xd5\xfd\xb3\xa3\xc6\xf4\xb6\xaf\xb4\xce\xca\xfd=3\r\n");
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xef\xbb\xbf[运行环境]\n正常启动次数=3\n");
    // Found by fuzzing: a section header cut by bytes that are no text, then a byte order mark
    // in the middle of the file.
    QTest::newRow("broken header and a stray byte order mark")
        << QByteArray::fromHex("3d345be8bf5be8bf90e8a18c1a8eafe5a2835d0aefbbbfe5b8b8903da190a8e997");
    QTest::newRow("value already there") << QByteArray("[列表间距]\n表5=1；2；\n");
    QTest::newRow("key without section") << QByteArray("表5=9\n");
    QTest::newRow("unclosed section") << QByteArray("[列表间距\n表5=9\n");
  }
  void writtenValueReadsBack() {
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    if (!before.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(before);
    }
    const QString value = QStringLiteral("12；34；");
    QVERIFY(store::WriteIni(path, "列表间距", "表5", value));
    QCOMPARE(store::ReadIni(path, "列表间距", "表5"), value);
    QVERIFY(store::WriteIni(path, "运行环境", "正常启动次数", "4"));
    QCOMPARE(store::ReadIni(path, "列表间距", "表5"), value);
    QCOMPARE(store::ReadIni(path, "运行环境", "正常启动次数"), QStringLiteral("4"));
  }
};

QTEST_APPLESS_MAIN(IniFileTest)
#include "tst_ini_file.moc"
