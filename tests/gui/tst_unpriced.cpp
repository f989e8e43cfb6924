/*
 * Drives the main window through a GuiHarness and a database of its own in each test. Catalogue
 * and stock rows are inserted first, then 按钮5 lists the catalogue in 超表3, and 按钮28 or the row menu
 * takes one item, whose details appear in 标签28. A price typed in 编辑框10 is stored by 按钮27 as a
 * record in 库存表. The tests judge the outcome by the status text, the label, the focus and the
 * stock table, so each step depends on the clicks before it.
 */
#include <QLineEdit>
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"

// Supplementary pricing driven through the main window: find unpriced goods, take a row
// from the menu, give a price.
class UnpricedTest : public QObject {
  Q_OBJECT

  static void AddCatalogue(GuiHarness &h, const QString &barcode, const QString &name,
                           const QString &splitBarcode = QString()) {
    // The barcode goes into 商品条码, while 条码 takes splitBarcode, which is a null string unless the
    // caller gives one.
    h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\","
                               "\"单位\",\"条码\") VALUES ('饮料',?1,?2,'瓶',?3)"),
                {barcode, name, splitBarcode});
  }
  static void AddStock(GuiHarness &h, const QString &barcode, const QString &name) {
    // The fixed price 9 differs from the prices typed in the tests, so a 9 read back later shows
    // that the record was not overwritten.
    h.Db().Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\",\"商品名称\",\"售价\") "
                               "VALUES (?1,?2,'9')"),
                {barcode, name});
  }
  static QString Target(GuiHarness &h) { return h.Find<QLabel>("标签28")->text(); }
  static QString Price(GuiHarness &h, const QString &barcode) {
    return h.Db().Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1"),
                         {barcode});
  }

 private slots:
  void findsPricesAndMovesOn() {
    GuiHarness h;
    h.Start();
    AddCatalogue(h, "690", "可乐");
    AddCatalogue(h, "691", "雪碧");
    AddCatalogue(h, "692", "果汁", "自条码");
    AddCatalogue(h, "693", "牛奶");
    // Stock is filled in the reverse order of the catalogue, so the search has to match goods and
    // not row positions. Rows 1 and 2 are both in stock, which makes row 3 the first hit.
    AddStock(h, "691", "雪碧");
    AddStock(h, "690", "可乐");
    h.Click("按钮5");
    QCOMPARE(h.Find<ui::ListView>("超表3")->RowCount(), 4);
    h.Click("按钮28");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：第3条数据尚未定价，您可以现在对此商品进行定价。"));
    QVERIFY(Target(h).startsWith(QStringLiteral("饮料\r\n\r\n692\r\n果汁\r\n瓶\r\n")));
    QCOMPARE(Target(h).count(QStringLiteral("\r\n")), 17);
    h.Type("编辑框10", "5");
    h.Click("按钮27");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：定价5元，操作成功。"));
    QCOMPARE(h.Find<QLineEdit>("编辑框10")->text(), QString());
    QVERIFY(h.Find<QLineEdit>("编辑框10")->hasFocus());
    // The counter's lookup by barcode finds the new record with its price.
    QCOMPARE(Price(h, "692"), QStringLiteral("5"));
    // 692 is the item whose catalogue row carries a 条码 value, and its new stock record has 自拆分 set
    // to 1.
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"自拆分\" FROM \"库存表\" WHERE \"条码\" = '692'")),
             QStringLiteral("1"));
    // 692 now has a stock record, so the same search passes over it and stops at row 4.
    h.Click("按钮28");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：第4条数据尚未定价，您可以现在对此商品进行定价。"));
    h.Type("编辑框10", "6");
    h.Click("按钮27");
    h.Click("按钮28");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：没有找到需要定价的商品。"));
    // A search without a hit also empties the label, so the item priced before is no longer shown
    // as taken.
    QCOMPARE(Target(h), QString());
  }

  void emptyStockFindsTheFirstGoods() {
    GuiHarness h;
    h.Start();
    AddCatalogue(h, "690", "可乐");
    AddCatalogue(h, "691", "雪碧");
    h.Click("按钮5");
    h.Click("按钮28");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：第1条数据尚未定价，您可以现在对此商品进行定价。"));
    QVERIFY(Target(h).startsWith(QStringLiteral("饮料\r\n\r\n690\r\n可乐\r\n")));
  }

  void emptyCatalogueKeepsTheSearchMessage() {
    GuiHarness h;
    h.Start();
    h.Click("按钮5");
    h.Click("按钮28");
    // With no catalogue rows to compare, the progress message stays; the message for goods not
    // found appears only after a real comparison.
    QCOMPARE(h.StatusText(), QStringLiteral("提示：正在进行数据比对，此过程较慢，请耐心等待。"));
  }

  void menuTakesTheRowAndPricedGoodsAreNotPricedAgain() {
    GuiHarness h;
    h.Start();
    AddCatalogue(h, "690", "可乐");
    AddCatalogue(h, "691", "雪碧");
    AddStock(h, "691", "雪碧");
    h.Click("按钮5");
    ui::ListView *catalogue = h.Find<ui::ListView>("超表3");
    // The menu choice is arranged before the right click that opens the menu. Row 1 counts from
    // zero, so the click lands on 691.
    h.ChooseMenuItem("给此项商品定价");
    ClickRow(catalogue, 1, Qt::RightButton);
    QVERIFY(h.AllAnswered());
    QVERIFY(Target(h).startsWith(QStringLiteral("饮料\r\n\r\n691\r\n雪碧\r\n")));
    QVERIFY(h.Find<QLineEdit>("编辑框10")->hasFocus());
    // Already in stock: nothing is written and no success is reported.
    h.Type("编辑框10", "5");
    h.Click("按钮27");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：此商品已有库存记录，无需补充定价。"));
    QCOMPARE(Price(h, "691"), QStringLiteral("9"));
    QCOMPARE(h.Db().RecordCount("库存表"), 1);
    // A refused price stays in the input, whereas a stored one clears it.
    QCOMPARE(h.Find<QLineEdit>("编辑框10")->text(), QStringLiteral("5"));
  }

  void nothingHappensWithoutPriceOrGoods() {
    GuiHarness h;
    h.Start();
    AddCatalogue(h, "690", "可乐");
    h.Click("按钮5");
    // No goods taken yet.
    h.Type("编辑框10", "5");
    h.Click("按钮27");
    // The status still shows the count from listing the catalogue, so the click on 按钮27 reported
    // nothing.
    QCOMPARE(h.StatusText(), QStringLiteral("商品库总记录条数：1"));
    // Goods taken, but no price.
    h.Click("按钮28");
    h.Type("编辑框10", "");
    h.Click("按钮27");
    // The empty table covers both attempts, the one without goods and the one without a price.
    QCOMPARE(h.Db().RecordCount("库存表"), 0);
    QVERIFY(h.Find<QLineEdit>("编辑框10")->hasFocus());
  }

  void rightClickOnEmptySpaceShowsNoMenu() {
    GuiHarness h;
    h.Start();
    h.Click("按钮5");
    ui::ListView *catalogue = h.Find<ui::ListView>("超表3");
    h.DismissMenu();  // closes a menu that should not have opened
    QTest::mouseClick(catalogue->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    // The arranged dismissal is still waiting, which proves that no menu came up to use it.
    QVERIFY(!h.AllAnswered());
    QCOMPARE(Target(h), QString());
  }
};

QTEST_MAIN(UnpricedTest)
#include "tst_unpriced.moc"
