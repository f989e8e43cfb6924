#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include "members/member_options.h"
#include "store/ini_file.h"
#include "store/shop_settings.h"

using namespace members;

namespace {

// One till: its run directory with its config.ini, on the shop's database.
struct Till {
  QTemporaryDir dir;
  std::unique_ptr<store::Database> ownConnection;
  store::Database *db = nullptr;

  store::Shop Shop() { return store::Shop{*db, dir.path()}; }
  void Configure(const QString &key, const QString &value) {
    QVERIFY(store::WriteIni(QDir(dir.path()).filePath("config.ini"), MemberSection, key, value));
  }
};

// The first till opens a fresh shop; the others connect to the same one.
void OpenShop(Till &first) {
  QString error;
  first.ownConnection = OpenFreshDatabase(first.dir.path(), 2019, &error);
  QVERIFY2(first.ownConnection, qPrintable(error));
  first.db = first.ownConnection.get();
}
void JoinShop(Till &till, Till &first) {
  QString error;
  till.ownConnection = store::Database::OpenLocation(first.db->Path(), &error);
  QVERIFY2(till.ownConnection, qPrintable(error));
  till.db = till.ownConnection.get();
}

QList<int> Options(Till &till) {
  store::Shop shop = till.Shop();
  return {ClassRatePercent(shop, "普通会员"), ClassRatePercent(shop, "银卡会员"),
          ClassRatePercent(shop, "金卡会员"), PointsPerYuan(shop)};
}

}  // namespace

class MemberSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  // The values of config.ini are taken over on the first start, valid ones only; a later
  // edit of config.ini changes nothing.
  void configIsTakenOverOnce() {
    Till till;
    OpenShop(till);
    till.Configure("银卡会员折扣", "95");
    till.Configure("金卡会员折扣", "abc");  // not a rate: the default stays
    till.Configure("每元积分", "2");
    QCOMPARE(Options(till), QList<int>({100, 100, 100, 1}));  // nothing read from the file
    store::Shop shop = till.Shop();
    QVERIFY(TakeOverMemberOptionsFromConfig(shop));
    QCOMPARE(Options(till), QList<int>({100, 95, 100, 2}));
    till.Configure("银卡会员折扣", "50");
    till.Configure("每元积分", "9");
    QVERIFY(!TakeOverMemberOptionsFromConfig(shop));
    QCOMPARE(Options(till), QList<int>({100, 95, 100, 2}));
  }

  // A shop without member settings in config.ini keeps the defaults, and is marked all the
  // same: a value typed into config.ini afterwards is not taken.
  void emptyConfigMarksTheTakeoverToo() {
    Till till;
    OpenShop(till);
    store::Shop shop = till.Shop();
    QVERIFY(TakeOverMemberOptionsFromConfig(shop));
    till.Configure("普通会员折扣", "90");
    QVERIFY(!TakeOverMemberOptionsFromConfig(shop));
    QCOMPARE(Options(till), QList<int>({100, 100, 100, 1}));
  }

  // Two tills with different config.ini files: the first to start gives the shop its values,
  // the second takes nothing, and both price alike; the owner's change at one till is the
  // other's at once.
  void twoTillsShareTheSettings() {
    Till a, b;
    OpenShop(a);
    JoinShop(b, a);
    a.Configure("金卡会员折扣", "90");
    b.Configure("金卡会员折扣", "80");
    b.Configure("每元积分", "5");
    store::Shop shopA = a.Shop(), shopB = b.Shop();
    QVERIFY(TakeOverMemberOptionsFromConfig(shopA));
    QVERIFY(!TakeOverMemberOptionsFromConfig(shopB));
    QCOMPARE(Options(a), QList<int>({100, 100, 90, 1}));
    QCOMPARE(Options(b), Options(a));
    QCOMPARE(WriteMemberOptions(*b.db, {{"普通会员", 99}, {"银卡会员", 97}, {"金卡会员", 85}}, 3),
             QString());
    QCOMPARE(Options(a), QList<int>({99, 97, 85, 3}));
    // Each item is one record however often it is written.
    QCOMPARE(a.db->RecordCount(store::ShopSettingsTable), 5);  // three rates, points, the mark
  }

  void shopSettingReadsBackWhatWasWritten() {
    Till till;
    OpenShop(till);
    QVERIFY(!store::ReadShopSetting(*till.db, "收银/抹零").has_value());
    store::WriteShopSetting(*till.db, "收银/抹零", "角");
    store::WriteShopSetting(*till.db, "收银/抹零", "");
    QCOMPARE(store::ReadShopSetting(*till.db, "收银/抹零").value_or("none"), QString());
    QCOMPARE(till.db->RecordCount(store::ShopSettingsTable), 1);
    // A value with quotes and a semicolon is a value, nothing more.
    store::WriteShopSetting(*till.db, "x'; DROP TABLE \"库存表\"; --", "1");
    QCOMPARE(store::ReadShopSetting(*till.db, "x'; DROP TABLE \"库存表\"; --").value_or("none"),
             QStringLiteral("1"));
    QVERIFY(till.db->TableExists("库存表"));
  }
};

QTEST_GUILESS_MAIN(MemberSettingsTest)
#include "tst_member_settings.moc"
