/*
 * Starts the program through GuiHarness on a directory that is already in use, or whose database
 * has been overwritten, and checks how start-up reacts. Answers to message boxes are queued before
 * Start(), since the boxes open while it runs and would otherwise find no answer. The outcome is
 * then read from EndRequested(), from the texts of the answered boxes and from the files in the
 * run directory.
 */
#include <QtTest>

#include "gui_helper.h"

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void secondProgramOnTheSameDirectoryEndsUntouched() {
    GuiHarness first;
    first.Start();
    QFile database(first.FilePath("data1.mdb"));
    QVERIFY(database.open(QIODevice::ReadOnly));
    // Taken while the first program is still running, so that a byte the second one writes to this
    // file shows up in the comparison below.
    const QByteArray before = database.readAll();
    database.close();
    const QByteArray config = [&] {
      QFile f(first.FilePath("config.ini"));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();

    // Given the first harness's run directory, so both work on the same files.
    GuiHarness second(first.RunDirectory());
    second.AnswerMessageBox(QMessageBox::Ok);
    second.Start();
    QVERIFY(second.Window().EndRequested());
    QVERIFY(second.AnsweredTexts().value(0).contains("已经在运行"));
    QFile f(first.FilePath("config.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), config);
    QVERIFY(database.open(QIODevice::ReadOnly));
    QCOMPARE(database.readAll(), before);
    second.Close();

    // Once the first program ends, the directory is free again.
    first.Close();
    GuiHarness third(first.RunDirectory());
    third.Start();
    QVERIFY(!third.Window().EndRequested());
  }

  void damagedDatabaseCanBeRestoredFromTheNewestBackup() {
    GuiHarness h;
    h.Start();
    // Two writes on purpose: if the copy were renewed at the second one, it would hold 690001 and
    // the count after the restore would be 1, not 0.
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"690001"});  // today's copy first
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"690002"});
    h.Close();
    QFile file(h.FilePath("data1.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("garbage").repeated(500));
    file.close();
    // SQLite can read committed pages back from a leftover -wal file, so the side files go too and
    // the garbage is all that remains.
    QFile::remove(h.FilePath("data1.mdb-wal"));
    QFile::remove(h.FilePath("data1.mdb-shm"));
    h.AnswerMessageBox(QMessageBox::Yes);
    h.Start();
    QVERIFY(!h.Window().EndRequested());
    QVERIFY(h.AnsweredTexts().value(0).contains("备份"));
    // The copy holds the state before the day's first write.
    QCOMPARE(h.Db().RecordCount("库存表"), 0);
    QStringList kept = QDir(h.RunDirectory()).entryList({"data1-*.mdb.old"});
    QCOMPARE(kept.size(), 1);
  }

  void decliningTheRestoreLeavesTheFileAsItWas() {
    GuiHarness h;
    h.Start();
    h.Db().Exec("INSERT INTO \"库存表\" (\"条码\") VALUES (?1)", {"690001"});
    h.Close();
    QFile file(h.FilePath("data1.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray garbage = QByteArray("garbage").repeated(500);
    file.write(garbage);
    file.close();
    // Answers are used in the order they are queued: No to the restore, then Ok to the box that
    // follows.
    h.AnswerMessageBox(QMessageBox::No);
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
