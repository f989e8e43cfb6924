/*
 * Reads the process's own memory map between scans at the counter to see when the sound libraries
 * arrive. Order matters: Qt Test runs the slots as declared, and the check for absence must
 * precede the test that makes a player directly.
 */
#include <QFile>
#include <QtTest>

#include "sales/alert_sound_loader.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

// The alert sound's player is a module loaded with the first alert played: a start maps
// neither it nor Qt Multimedia, a chooser without a sound file neither, the first alert both.
class AlertSoundModuleTest : public QObject {
  Q_OBJECT

  static bool Mapped(const char *library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("no /proc/self/maps");
    // A substring match, so "libQt6Multimedia" also finds a name with a suffix such as ".so.6".
    return maps.readAll().contains(library);
  }

 private slots:
  void initTestCase() {
    store::PinClockForTesting(SaleMoment);
    Q_INIT_RESOURCE(resources);
  }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void theFirstAlertLoadsThePlayer() {
    GuiHarness h;
    h.Start();
    QVERIFY(!Mapped("libQt6Multimedia"));
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"规格型号", "330ml"}, {"售价", "3.5"}});
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐大瓶"}, {"规格型号", "1L"}, {"售价", "4"}});
    // Both stock records share barcode 690, so the scan opens the chooser; its answer must be
    // queued beforehand.
    DoubleClickChooserRow(h, 0);
    Scan(h, "690");
    QCOMPARE(Lines(h), 1);
    QVERIFY(!Mapped("libkassimo_alert_sound"));
    QVERIFY(!Mapped("libQt6Multimedia"));

    // The sound file in the run directory is what sets this scan apart from the silent one.
    QVERIFY(QFile::copy(":/sounds/mobe1.mp3", h.FilePath("mobe1.mp3")));
    DoubleClickChooserRow(h, 1);
    Scan(h, "690");
    QCOMPARE(Lines(h), 2);
    QVERIFY(Mapped("libkassimo_alert_sound"));
    QVERIFY(Mapped("libQt6Multimedia"));
  }

  void thePlayerPlaysAFile() {
    QObject owner;
    QObject *player = sales::MakeAlertSoundPlayer(&owner);
    QVERIFY2(player != nullptr, qPrintable(sales::AlertSoundModulePath()));
    QCOMPARE(player->parent(), &owner);
    // indexOfMethod gives -1 for an unknown method and expects the normalized signature, without
    // const or reference.
    QVERIFY(player->metaObject()->indexOfMethod("Play(QString)") >= 0);
  }
};

QTEST_MAIN(AlertSoundModuleTest)
#include "tst_alert_sound_module.moc"
