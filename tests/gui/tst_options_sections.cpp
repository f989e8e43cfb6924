/*
 * Drives the settings page in a running window and checks its layout: the titles and order of the
 * tabs, which tab holds a group, and whether controls stay inside the page. Each test starts its
 * own GuiHarness, so none depends on the tab another one left selected. Widgets are found by
 * object name, so renaming a group box or a tab page breaks these tests even when the page looks
 * the same.
 */
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/startup_rules.h"
#include "gui_helper.h"

// The settings page in sections: every group in its section, headed by whose setting it is
// (the shop's, in the database, or this till's, in config.ini), one section shown at a time.
class OptionsSectionsTest : public QObject {
  Q_OBJECT
 private slots:
  void sectionsInOrder() {
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    auto *tabs = h.Find<QTabWidget>("设置分区");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    // The whole list is compared, so a tab that is added, renamed or moved fails here until the
    // list is changed with it.
    QCOMPARE(titles, QStringList({"常规", "收银", "会员", "收款与小票", "设备", "操作员", "备份",
                                  "数据库"}));
    QCOMPARE(tabs->currentIndex(), 0);
  }

  void everyGroupInItsSection_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("scope");
    QTest::newRow("general options") << "图片框11" << "常规" << "【本机】";
    QTest::newRow("till name") << "本机收银台框" << "常规" << "【本机】";
    QTest::newRow("discounts and round-off") << "折扣抹零设置框" << "收银" << "【本店】";
    QTest::newRow("member rates") << "会员选项框" << "会员" << "【本店】";
    QTest::newRow("payment and receipts") << "小票设置框" << "收款与小票" << "【本机】";
    QTest::newRow("scales") << "条码秤设置框" << "设备" << "【本店＋本机】";
    QTest::newRow("customer display") << "顾客显示设置框" << "设备" << "【本机】";
    QTest::newRow("operators") << "操作员分组框" << "操作员" << "【本店】";
    QTest::newRow("backups") << "备份框" << "备份" << "【本机】";
    QTest::newRow("database") << "数据库框" << "数据库" << "【本机】";
  }
  void everyGroupInItsSection() {
    QFETCH(QString, group);
    QFETCH(QString, section);
    QFETCH(QString, scope);
    GuiHarness h;
    h.Start();
    h.Click("按钮10");
    auto *box = h.Find<QWidget>(group);
    // A tab page's object name is 设置分区 followed by its title: 备份框 must sit directly in 设置分区备份.
    // Wrapping a group in another container fails this check.
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("设置分区") + section);
    // The scope line is named after its group, as 备份框范围 is for 备份框.
    auto *line = h.Find<QLabel>(group + "范围");
    QCOMPARE(line->parentWidget(), box->parentWidget());
    QVERIFY2(line->text().startsWith(scope), qPrintable(line->text()));
    // Shown with its section only.
    auto *tabs = h.Find<QTabWidget>("设置分区");
    int tab = -1;
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) == section) tab = i;
    }
    QVERIFY(tab >= 0);
    // Another tab is selected first, so that the click below has a change to make. The section at
    // index 0 steps aside to 1, any other to 0.
    tabs->setCurrentIndex(tab == 0 ? 1 : 0);
    QCoreApplication::processEvents();
    QVERIFY(!box->isVisible());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    QCoreApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), tab);
    QVERIFY(box->isVisible());
    QVERIFY(line->isVisible());
    // Placed under its line, not over it.
    QVERIFY(box->geometry().top() >= line->geometry().bottom());
  }

  // Nothing stands on the page outside the sections, where it would lie over them.
  void noGroupLeftOutsideTheSections() {
    GuiHarness h;
    h.Start();
    auto *tabs = h.Find<QTabWidget>("设置分区");
    QStringList outside;
    // Only direct children count, since widgets inside a section are deeper down. Children that
    // are windows of their own take no room on the page.
    for (QWidget *child : tabs->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (child != tabs && !child->isWindow()) outside << child->objectName();
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
  }

  // At the smallest window every section's groups lie whole on the page.
  void everySectionFitsTheSmallestWindow() {
    GuiHarness h;
    h.Start();
    h.Window().resize(app::MinimumWindowWidth, app::MinimumWindowHeight);
    h.Click("按钮10");
    auto *tabs = h.Find<QTabWidget>("设置分区");
    QWidget *page = tabs->parentWidget();
    QStringList cut;
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      for (QWidget *control : tabs->widget(i)->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty() || !control->isVisible()) continue;
        // A control's position is relative to its own parent, so it is mapped to the page first.
        // On a page 800 wide, a control mapped to x 700 and 120 wide is cut.
        const QRect place(control->mapTo(page, QPoint(0, 0)), control->size());
        if (!page->rect().contains(place)) cut << tabs->tabText(i) + ": " + control->objectName();
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  }

  // The 数据库 section names the database in use.
  void databaseSectionNamesTheDatabase() {
    GuiHarness h;
    h.Start();
    const QString text = h.Find<QLabel>("数据库位置")->text();
    QVERIFY2(text.startsWith(QStringLiteral("本机使用的数据库：")), qPrintable(text));
    // The expected name follows the engine the test run was started with.
    QVERIFY2(text.contains(qEnvironmentVariable("KASSIMO_TEST_ENGINE") == "postgresql"
                               ? QStringLiteral("PostgreSQL")
                               : QStringLiteral("data1.mdb")),
             qPrintable(text));
  }
};

QTEST_MAIN(OptionsSectionsTest)
#include "tst_options_sections.moc"
