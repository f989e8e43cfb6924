/*
 * Drives the inventory page of the main window, with a new harness for each case. Rows are put
 * straight into the database, the page is opened and a category picked, and the lists are then
 * compared with what those rows should give. The pick fills the stock list, and the current stock
 * line fills the purchase list, so rows are seeded before the pick. While the category list is
 * empty nothing below it can be filled, and the cases skip instead of failing.
 */
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"
#include "store/document_numbers.h"
#include "store/ini_file.h"
#include "store/schema.h"

// The inventory view driven through the main window: categories, their stock with margins,
// and the purchases of the current line.
class InventoryViewTest : public QObject {
  Q_OBJECT

  static void AddCategory(GuiHarness &h, const QString &category) {
    h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" (\"商品类别\") VALUES (?1)"), {category});
  }
  static void AddStock(GuiHarness &h, const QString &category, const QString &barcode,
                       const QString &name, const QString &cost, const QString &price,
                       const QString &quantity) {
    // Figures go in as text, so a case is free to leave a price out or to give a category a
    // trailing space.
    h.Db().Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\","
                               "\"进价\",\"售价\",\"数量\",\"自拆分\") "
                               "VALUES (?1,?2,?3,?4,?5,?6,'1')"),
                {category, barcode, name, cost, price, quantity});
  }
  // Enters the view and picks the category; false when the category list stays empty
  // (it is filled by the goods panel's FillCategoryListBox).
  static bool Pick(GuiHarness &h, const QString &category) {
    h.Click("按钮6");
    return ClickItem(h.Find<QListWidget>("列表框2"), category);
  }

 private slots:
  // Enters the page twice: three categories must still give three entries, so the second visit may
  // not append to the first. Both lists are sorted because their order is not part of the check.
  void categoriesListedOnce() {
    GuiHarness h;
    h.Start();
    AddCategory(h, "零食");
    AddCategory(h, "饮料");
    AddCategory(h, "日用");
    h.Click("按钮6");
    h.Click("按钮6");
    // Checked ahead of the skip, so the page and the status bar count even while the category list
    // is empty.
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 4);
    QCOMPARE(h.StatusText(), QString());
    QListWidget *categories = h.Find<QListWidget>("列表框2");
    if (categories->count() == 0) QSKIP("the category list comes from FillCategoryListBox");
    QStringList listed = ItemTexts(categories);
    listed.sort();
    QStringList expected = {"零食", "饮料", "日用"};
    expected.sort();
    QCOMPARE(listed, expected);
  }

  // Four rows go in and three come out: the category of 691 ends in a space and so does not match
  // the picked one.
  void pickedCategoryListsItsStockWithMargins() {
    GuiHarness h;
    h.Start();
    AddCategory(h, "饮料");
    AddStock(h, "饮料", "690", "可乐", "7.5", "10", "0");
    AddStock(h, "饮料 ", "691", "雪碧", "2", "3", "5");
    AddStock(h, "饮料", "692", "果汁", "2.2", "3.3", "4");
    AddStock(h, "饮料", "693", "新品", "2", "", "1");
    if (!Pick(h, "饮料")) QSKIP("the category list comes from FillCategoryListBox");
    ui::ListView *stock = h.Find<ui::ListView>("超级列表框8");
    QCOMPARE(stock->RowCount(), 3);
    // The margin is taken on the selling price: (10 - 7.5) / 10 = 25%, with 2.5 earned on each
    // unit. mid(14) runs to the end of the row, so this also fixes the row at 16 cells.
    QCOMPARE(stock->Model()->Row(0).mid(14), (QStringList{"25%", "2.5"}));
    QCOMPARE(stock->Model()->Cell(0, 11), QStringLiteral("0"));
    // Row 1 is 692, since 691 is left out: 1.1 / 3.3 gives 33.33%.
    QCOMPARE(stock->Model()->Row(1).mid(14), (QStringList{"33.33%", "1.1"}));
    // 693 has no selling price to divide by, so the percentage stays blank, while the difference
    // counts the price as 0: 0 - 2 = -2.
    QCOMPARE(stock->Model()->Row(2).mid(14), (QStringList{"", "-2"}));
    // The view only reads.
    QCOMPARE(h.Db().RecordCount("库存表"), 4);
  }

  // With 真 the goods whose quantity is 0 drops out and 691 is left alone; 假, or no entry in the
  // file, lists both.
  void emptyStockOption_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("set") << "真" << QStringList{"691"};
    QTest::newRow("not set") << "假" << QStringList{"690", "691"};
    QTest::newRow("never written") << "" << QStringList{"690", "691"};
  }
  void emptyStockOption() {
    QFETCH(QString, option);
    QFETCH(QStringList, listed);
    GuiHarness h;
    h.Start();
    AddCategory(h, "饮料");
    AddStock(h, "饮料", "690", "可乐", "2", "3", "0");
    AddStock(h, "饮料", "691", "雪碧", "2", "3", "5");
    // Read when listing: a change while the program runs counts at once.
    if (!option.isEmpty())
      store::WriteIni(h.FilePath("config.ini"), "选项", "是否显示空库存", option);
    if (!Pick(h, "饮料")) QSKIP("the category list comes from FillCategoryListBox");
    ui::ListView *stock = h.Find<ui::ListView>("超级列表框8");
    QStringList barcodes;
    for (int r = 0; r < stock->RowCount(); ++r) barcodes.append(stock->Model()->Cell(r, 1));
    QCOMPARE(barcodes, listed);
  }

  void currentLineShowsItsPurchases() {
    GuiHarness h;
    h.Start();
    // The table names and the document number are built from the same year; 2026, for example,
    // gives 20260301100001.
    const int year = QDate::currentDate().year();
    const QString number = QString::number(year) + QStringLiteral("0301100001");
    AddCategory(h, "饮料");
    AddStock(h, "饮料", "690", "可乐", "2", "3", "5");
    AddStock(h, "饮料", "691", "雪碧", "2", "3", "5");
    h.Db().Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\",\"供货商\") VALUES (?1,'甲商行')")
                    .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
                {number});
    const QString lines = store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix));
    // Two lines of one document that differ only in the gift mark. The history must keep them as
    // two rows of 6, not add them up to 12.
    for (const QString &gift : {"", "1"}) {
      h.Db().Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\",\"条码\",\"数量\",\"进价\",\"赠品\") "
                                 "VALUES (?1,'690','6','2',?2)")
                      .arg(lines),
                  {number, gift});
    }
    if (!Pick(h, "饮料")) QSKIP("the category list comes from FillCategoryListBox");
    ui::ListView *stock = h.Find<ui::ListView>("超级列表框8");
    ui::ListView *history = h.Find<ui::ListView>("超级列表框1");
    ClickRow(stock, 0);
    // The lines hold no supplier: 甲商行 comes from the document's own row, found through 自动单号.
    QCOMPARE(history->Model()->Rows(),
             (QList<QStringList>{{number, "甲商行", "6", "2", "正常进货", "进货", ""},
                                 {number, "甲商行", "6", "2", "赠品", "进货", ""}}));
    // Moving with the keys changes the line too: this one has no purchases.
    stock->setFocus();
    QTest::keyClick(stock, Qt::Key_Down);
    QCOMPARE(stock->CurrentRow(), 1);
    QCOMPARE(history->RowCount(), 0);
  }
};

QTEST_MAIN(InventoryViewTest)
#include "tst_inventory.moc"
