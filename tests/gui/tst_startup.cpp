#include <QtTest>

#include "app/startup_rules.h"
#include "gui_helper.h"
#include "store/clock.h"
#include "store/ini_file.h"

class StartUpTest : public QObject {
  Q_OBJECT
 private slots:
  void startsOnSalePageWithBreadcrumbAndStatus() {
    GuiHarness h;
    h.Start();
    QCOMPARE(h.StatusText(), QStringLiteral("程序启动完成。"));
    QCOMPARE(h.Find<QLabel>("标签8")->text(), QStringLiteral("当前页：商品销售 ＞ 前台零售"));
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 0);
    QCOMPARE(h.Window().windowTitle(), QStringLiteral("Kassimo-PC端业余单机版收银系统"));
    QVERIFY(QFileInfo::exists(h.FilePath("data1.mdb")));
  }

  void startCounterRisesByOne() {
    GuiHarness h;
    store::WriteIni(h.FilePath("config.ini"), "运行环境", "正常启动次数", "41");
    h.Start();
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "运行环境", "正常启动次数"), QStringLiteral("42"));
    h.Restart();
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "运行环境", "正常启动次数"), QStringLiteral("43"));
  }
};

QTEST_MAIN(StartUpTest)
#include "tst_startup.moc"
