/*
 * Builds each arrangement of the sound file in two temporary directories, one for the run
 * directory and one for the installed share, and compares the path that comes back.
 */
#include <QtTest>

#include "sales/alert_sound_file.h"

// The chooser's alert sound: the run directory's own file first, then the one installed with
// the program, else none (the chooser then stays silent).
namespace {
// A failed QVERIFY here returns from this helper only: the test is marked as failed, yet its
// caller carries on. The three bytes are no playable sound, so these cases rest on the file being
// there.
void WriteSound(const QString &path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("ID3");
}
}  // namespace

class AlertSoundFileTest : public QObject {
  Q_OBJECT
 private slots:
  void findsTheSound_data() {
    QTest::addColumn<QString>("inRunDirectory");  // "file", "directory" or "" (nothing)
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");  // "run", "installed" or ""
    QTest::newRow("both: the shop's own") << "file" << true << "run";
    QTest::newRow("run directory only") << "file" << false << "run";
    QTest::newRow("none in the run directory") << "" << true << "installed";
    QTest::newRow("a folder of that name is no sound") << "directory" << true << "installed";
    QTest::newRow("nowhere") << "" << false << "";
  }
  void findsTheSound() {
    QFETCH(QString, inRunDirectory);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QTemporaryDir run;
    QTemporaryDir share;
    const QString runSound = QDir(run.path()).filePath("mobe1.mp3");
    const QString installedSound = QDir(share.path()).filePath("mobe1.mp3");
    if (inRunDirectory == "file") WriteSound(runSound);
    // A folder passes a bare existence check, so this case needs the lookup to tell files from
    // directories.
    if (inRunDirectory == "directory") QVERIFY(QDir(run.path()).mkdir("mobe1.mp3"));
    if (installed) WriteSound(installedSound);
    const QString found = sales::AlertSoundFile(run.path(), share.path());
    QCOMPARE(found, expected == "run"         ? runSound
                    : expected == "installed" ? installedSound
                                              : QString());
  }

  // QDir takes an empty path as the current directory, so the result must stay empty here rather
  // than become a bare relative file name.
  void noInstalledDirectoryIsNoError() {
    QTemporaryDir run;
    QCOMPARE(sales::AlertSoundFile(run.path(), QString()), QString());
  }
};

QTEST_GUILESS_MAIN(AlertSoundFileTest)
#include "tst_alert_sound_file.moc"
