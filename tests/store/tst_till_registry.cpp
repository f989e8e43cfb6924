#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "store/ini_file.h"
#include "store/till_name.h"
#include "store/till_registry.h"

// Each till of a server takes an id of its own, registered once and kept in its config.ini;
// an id another till holds is refused. A shop file's one till is 1.
class TillRegistryTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  int m_tills = 0;

  // A new run directory, with config.ini's till id set to idText unless it is null.
  QString RunDirectory(const QString &idText) {
    const QString directory = m_dir.filePath(QStringLiteral("till%1").arg(++m_tills));
    QDir().mkpath(directory);
    if (!idText.isNull()) {
      store::WriteIni(QDir(directory).filePath(QStringLiteral("config.ini")), store::OptionSection,
                      store::TillIdKey, idText);
    }
    return directory;
  }

  static QString ConfiguredId(const store::Shop &shop) {
    return shop.ReadConfig(store::OptionSection, store::TillIdKey);
  }

 private slots:
  // Unset and unusable ids alike: on a server the till takes the next free id and keeps it in
  // config.ini; a shop file's till is 1 and nothing is written.
  void aTillWithoutAUsableIdTakesTheNextFree_data() {
    QTest::addColumn<QString>("idText");
    QTest::newRow("no id") << QString();
    QTest::newRow("empty") << QString("");
    QTest::newRow("zero") << QString("0");
    QTest::newRow("negative") << QString("-3");
    QTest::newRow("letters") << QString("abc");
    QTest::newRow("beyond a whole number") << QString("99999999999");
  }
  void aTillWithoutAUsableIdTakesTheNextFree() {
    QFETCH(QString, idText);
    QString error;
    auto db = OpenFreshDatabase(m_dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    store::Shop first{*db, RunDirectory(QString())};
    QCOMPARE(store::RegisterTill(first, QStringLiteral("前台")), QString());
    QCOMPARE(first.tillId, 1);
    store::Shop shop{*db, RunDirectory(idText)};
    QCOMPARE(store::RegisterTill(shop, QStringLiteral("后台")), QString());
    if (!TestOnServer()) {
      QCOMPARE(shop.tillId, store::SingleTillId);
      QCOMPARE(ConfiguredId(shop), idText.isNull() ? QString() : idText);
      QVERIFY(!db->TableExists(store::TillRegistryTable));
      return;
    }
    QCOMPARE(shop.tillId, 2);
    QCOMPARE(ConfiguredId(shop), QStringLiteral("2"));
    QCOMPARE(store::ReadTillId(shop), 2);
  }

  // An id set by hand that no till holds is registered as it stands; starting again keeps it.
  void aFreeIdSetByHandIsKept() {
    QString error;
    auto db = OpenFreshDatabase(m_dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    store::Shop shop{*db, RunDirectory(QStringLiteral("7"))};
    QCOMPARE(store::RegisterTill(shop, QStringLiteral("收银台七")), QString());
    const int expected = TestOnServer() ? 7 : store::SingleTillId;
    QCOMPARE(shop.tillId, expected);
    QCOMPARE(store::RegisterTill(shop, QStringLiteral("收银台七")), QString());
    QCOMPARE(shop.tillId, expected);
    if (!TestOnServer()) return;
    // The next till goes on after the highest id.
    store::Shop next{*db, RunDirectory(QString())};
    QCOMPARE(store::RegisterTill(next, QStringLiteral("收银台八")), QString());
    QCOMPARE(next.tillId, 8);
  }

  // Another machine or run directory asking for a held id is refused with how to set it; the
  // holder itself, its config.ini lost, takes its own id back.
  void anIdHeldByAnotherTillIsRefused() {
    QString error;
    auto db = OpenFreshDatabase(m_dir.path(), 2024, &error);
    QVERIFY2(db, qPrintable(error));
    store::Shop holder{*db, RunDirectory(QString())};
    QCOMPARE(store::RegisterTill(holder, QStringLiteral("前台")), QString());
    store::Shop clash{*db, RunDirectory(QStringLiteral("1"))};
    const QString refusal = store::RegisterTill(clash, QStringLiteral("后台"));
    if (!TestOnServer()) {
      QCOMPARE(refusal, QString());
      QCOMPARE(clash.tillId, store::SingleTillId);
      return;
    }
    QCOMPARE(refusal, QStringLiteral("收银台编号 1 已由另一台收银机“前台”使用。请在本机 config.ini 的 [选项] "
                                     "中把“收银台编号”改为未用的编号，或删去这一行由程序自动分配，然后重新启动。"));
    QCOMPARE(ConfiguredId(clash), QStringLiteral("1"));

    QVERIFY(store::WriteIni(holder.ConfigPath(), store::OptionSection, store::TillIdKey, QString()));
    QCOMPARE(store::RegisterTill(holder, QStringLiteral("前台")), QString());
    QCOMPARE(holder.tillId, 1);
    QCOMPARE(ConfiguredId(holder), QStringLiteral("1"));
  }

  void identityTellsRunDirectoriesApart() {
    const QString a = RunDirectory(QString());
    const QString b = RunDirectory(QString());
    QCOMPARE(store::TillIdentity(a), store::TillIdentity(a + QStringLiteral("/.")));
    QVERIFY(store::TillIdentity(a) != store::TillIdentity(b));
  }
};

QTEST_GUILESS_MAIN(TillRegistryTest)
#include "tst_till_registry.moc"
