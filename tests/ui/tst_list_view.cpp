/*
 * Compares the list's header with a plain QTreeView header, and drives the page tabs through
 * ordinary tab calls. The header tests give both views the same titles, or enlarge the font and
 * set the titles again, then read size hints; no window is shown.
 */
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include "ui/list_view.h"
#include "ui/page_tabs.h"

// The list's header finds its height without laying out every title, and comes out as tall
// as the tree view's own header with the same titles; the page tabs keep their captions.
class ListViewTest : public QObject {
  Q_OBJECT
 private slots:
  void headerIsAsTallAsQtsOwn_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("Chinese") << QStringList{"商品名称", "条码", "单价"};
    QTest::newRow("Latin letters") << QStringList{"ID", "EAN", "SKU"};
    QTest::newRow("both") << QStringList{"ID", "商品名称", "PLU号"};
    QTest::newRow("an empty title among them") << QStringList{"", "数量"};
  }
  // The expected height is measured from Qt's own header at run time, so the test holds under
  // whatever style and font the machine has.
  void headerIsAsTallAsQtsOwn() {
    QFETCH(QStringList, titles);
    ui::ListView list;
    QList<QPair<QString, int>> columns;
    for (const QString &title : titles) columns.append({title, 80});
    list.SetColumns(columns);
    QStandardItemModel model(0, int(titles.size()));
    model.setHorizontalHeaderLabels(titles);
    QTreeView plain;
    plain.setModel(&model);
    QCOMPARE(list.header()->sizeHint().height(), plain.header()->sizeHint().height());
    for (int c = 0; c < titles.size(); ++c) {
      QCOMPARE(list.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
    }
  }

  void headerFollowsALargerFont() {
    ui::ListView list;
    list.SetColumns({{"商品名称", 80}});
    const int before = list.header()->sizeHint().height();
    QFont larger = list.header()->font();
    // A font sized in points reports a pixel size of -1, which cannot be doubled, so 40 is used
    // then; a 13 pixel font becomes 26.
    larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 2 : 40);
    list.header()->setFont(larger);
    // The height is read after the titles are set anew: this covers a larger font followed by new
    // titles, not a font change alone.
    list.Model()->SetColumnTitles({"商品名称"});
    QVERIFY(list.header()->sizeHint().height() > before);
  }

  void pageTabsKeepTheirCaptionsAndSwitch() {
    ui::PageTabs tabs;
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs.addTab(first, QStringLiteral("销售"));
    tabs.addTab(second, QStringLiteral("进货"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("进货"));
    tabs.setCurrentIndex(1);
    QCOMPARE(tabs.currentWidget(), second);
    tabs.setTabEnabled(0, false);
    QVERIFY(!tabs.isTabEnabled(0));
  }
};

QTEST_MAIN(ListViewTest)
#include "tst_list_view.moc"
