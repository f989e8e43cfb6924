/*
 * Covers the grid that holds the current sale: its layout, its editing, its menu and the totals
 * beside it. Row 0 is the heading and each sale line is a block of three rows with the newest on
 * top, so blocks begin at rows 1, 4 and so on; cells are addressed by row, then column. Scans,
 * edits and deletions change the blocks, and the labels 标签2 (money) and 透明标签3 (pieces) must
 * follow. Menu answers are queued before the right click that opens the menu.
 */
#include <QtTest>

#include "sales_gui_helper.h"
#include "sales/sale_grid_view.h"

using namespace sales_gui;

namespace {

// A sale of 可乐 at 2.5 (now the second line) and 雪碧 at 3 (the top line).
void SellColaThenSprite(GuiHarness &h) {
  // The harness is started here, so callers pass one that has not been started.
  h.Start();
  AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"售价", "2.5"}});
  AddStock(h, {{"条码", "691"}, {"商品名称", "雪碧"}, {"售价", "3"}});
  Scan(h, "690");
  Scan(h, "691");
}

}  // namespace

class SalesGridTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void gridStartsWithItsHeadingRow() {
    GuiHarness h;
    h.Start();
    QTableWidget *grid = Grid(h);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->rowHeight(0), 40);
    const int widths[] = {60, 240, 100, 80, 100};
    for (int c = 0; c < 5; ++c) QCOMPARE(grid->columnWidth(c), widths[c]);
    // The first heading covers columns 0 and 1, which is why cell (0, 1) is left out of the texts
    // compared next.
    QCOMPARE(grid->columnSpan(0, 0), 2);
    QCOMPARE(QStringList({Cell(h, 0, 0), Cell(h, 0, 2), Cell(h, 0, 3), Cell(h, 0, 4)}),
             QStringList({"商品", "单价", "数量", "小计"}));
    QCOMPARE(grid->item(0, 2)->background().color(), QColor(0, 136, 255));
    QCOMPARE(grid->item(0, 2)->foreground().color(), QColor(Qt::white));
    QVERIFY(grid->item(0, 2)->font().bold());
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0.00"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("0"));
  }

  void scanAddsALineAndASecondScanRaisesIt() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"规格型号", "500ml"}, {"售价", "2.5"}});
    Scan(h, "690");
    QTableWidget *grid = Grid(h);
    // One heading row and one block of three.
    QCOMPARE(grid->rowCount(), 4);
    // Within a block the barcode is in the first row, the name in the second, and unit and size
    // share the third. Price, quantity and subtotal sit in columns 2 to 4 of the first row.
    QCOMPARE(QStringList({Cell(h, 1, 0), Cell(h, 2, 0), Cell(h, 3, 0), Cell(h, 3, 1), Cell(h, 1, 2),
                          Cell(h, 1, 3), Cell(h, 1, 4)}),
             QStringList({"690", "可乐", "瓶", "500ml", "2.5", "1", "2.5"}));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("2.5"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("1"));
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
    Scan(h, "690");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("2"));
    QCOMPARE(Cell(h, 1, 4), QStringLiteral("5"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("5"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("2"));
  }

  void aLineBlockHasItsMergedCellsAndLook() {
    GuiHarness h;
    SellColaThenSprite(h);
    QTableWidget *grid = Grid(h);
    QCOMPARE(grid->rowCount(), 7);
    // The newest line is on top; the first moved down by one block.
    QCOMPARE(Cell(h, 1, 0), QStringLiteral("691"));
    QCOMPARE(Cell(h, 4, 0), QStringLiteral("690"));
    // These are the first rows of the two blocks. Barcode and name each stretch over two columns,
    // unit and size stay apart, and the three figures span the full height of the block, 18 + 33 +
    // 18 = 69 pixels.
    for (int r : {1, 4}) {
      QCOMPARE(grid->columnSpan(r, 0), 2);
      QCOMPARE(grid->columnSpan(r + 1, 0), 2);
      QCOMPARE(grid->columnSpan(r + 2, 0), 1);
      for (int c : {2, 3, 4}) QCOMPARE(grid->rowSpan(r, c), 3);
      QCOMPARE(grid->rowHeight(r), 18);
      QCOMPARE(grid->rowHeight(r + 1), 33);
      QCOMPARE(grid->rowHeight(r + 2), 18);
      // Barcode, unit and size are grey. 雪碧 was stocked without unit or size, so the block at row
      // 1 also shows that empty cells still get an item; item() would otherwise return null.
      for (auto [row, column] : {std::pair{r, 0}, {r + 2, 0}, {r + 2, 1}}) {
        QCOMPARE(grid->item(row, column)->foreground().color(), QColor(128, 128, 128));
      }
      QCOMPARE(grid->item(r + 1, 0)->font().pixelSize(), 28);
      for (int c : {2, 3, 4}) QCOMPARE(grid->item(r, c)->font().pixelSize(), 38);
    }
    QCOMPARE(Label(h, "标签2"), QStringLiteral("5.5"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("2"));
  }

  // A figure keeps the grid's large type while it fits; a longer one is drawn smaller, whole,
  // down to a floor.
  void aFigureIsDrawnWholeInItsColumn_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("short price") << "3.50" << false;
    QTest::newRow("three-digit price") << "128.80" << true;
    QTest::newRow("large subtotal") << "12345.60" << true;
  }
  void aFigureIsDrawnWholeInItsColumn() {
    QFETCH(QString, figure);
    QFETCH(bool, shrunk);
    GuiHarness h;
    h.Start();
    QTableWidget *grid = Grid(h);
    QFont large = grid->font();
    // This is the size that aLineBlockHasItsMergedCellsAndLook finds on the figures, so the font
    // passed in is the one a short figure keeps.
    large.setPixelSize(38);
    const int width = grid->columnWidth(2);
    const QFont drawn = sales::SaleGridView::FigureFont(large, figure, width);
    QCOMPARE(drawn.pixelSize() < 38, shrunk);
    // The figure has to leave 8 pixels of the column free: with a width of 100 it may take up at
    // most 92.
    QVERIFY(QFontMetrics(drawn).horizontalAdvance(figure) <= width - 8);
  }

  void onlyPriceAndQuantityCanBeEdited_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editable");
    QTest::newRow("barcode") << 1 << 0 << false;
    QTest::newRow("name") << 2 << 0 << false;
    QTest::newRow("packingSize") << 3 << 1 << false;
    // The subtotal is worked out from price and quantity, so it is not open to typing.
    QTest::newRow("subtotal") << 1 << 4 << false;
    QTest::newRow("price") << 1 << 2 << true;
    QTest::newRow("quantity") << 1 << 3 << true;
    // Column 2 is the price column, but in row 0 it holds the heading and must stay closed.
    QTest::newRow("heading") << 0 << 2 << false;
  }
  void onlyPriceAndQuantityCanBeEdited() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, editable);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    Scan(h, "690");
    QCOMPARE(BeginEdit(h, row, column), editable);
  }

  // A double click on a price or quantity opens an editor over the whole cell, in the cell's
  // own type, with the old value selected: what the cashier types replaces it, in plain view.
  void cellEditorCoversTheCellInItsType_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("price") << 2;
    QTest::newRow("quantity") << 3;
  }
  void cellEditorCoversTheCellInItsType() {
    QFETCH(int, column);
    GuiHarness h;
    SellColaThenSprite(h);
    QTableWidget *grid = Grid(h);
    // Row 4 is the first row of the older block, and the merged figure cell is addressed through
    // it.
    const QModelIndex cell = grid->model()->index(4, column);  // the line of 690
    const QString before = Cell(h, 4, column);
    // The cashier clicks the line, then double-clicks the number.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    // Pending events have to run before the focus is read, so that the editor has had the chance
    // to take it.
    QCoreApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // The barcode box is a QLineEdit as well, so this check alone does not prove that an editor
    // opened; the geometry and the selected text below do.
    QVERIFY(editor != nullptr);
    // An item view's editor is a child of the viewport, so both rectangles use the same
    // coordinates.
    QCOMPARE(editor->geometry(), grid->visualRect(cell));
    QCOMPARE(grid->rowSpan(4, column), 3);
    QCOMPARE(editor->font(), grid->item(4, column)->font());
    QCOMPARE(editor->alignment(), Qt::Alignment(grid->item(4, column)->textAlignment()));
    QCOMPARE(editor->selectedText(), before);
    // If the old value were not selected, the 7 would be added to it and not replace it.
    QTest::keyClicks(editor, "7");
    QCOMPARE(editor->text(), QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(Cell(h, 4, column), QStringLiteral("7"));
  }

  // The end of an edit recomputes the line and both totals.
  void editedCellsReprice_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("quantity");
    // The 雪碧 line always adds 3 to the total and 1 to the pieces. Letters count as 0, so a price
    // of abc leaves 0 + 3 = 3, while the two pieces still count.
    QTest::newRow("price in letters") << 2 << "abc" << "0" << "3" << "2";
    QTest::newRow("new price") << 2 << "19.99" << "19.99" << "22.99" << "2";
    // Only the whole part of the quantity counts: 2 × 2.5 = 5, with 雪碧 8, and 2 + 1 = 3 pieces.
    QTest::newRow("fractional quantity") << 3 << "2.7" << "5" << "8" << "3";
    QTest::newRow("quantity in letters") << 3 << "abc" << "0" << "3" << "1";
  }
  void editedCellsReprice() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, subtotal);
    QFETCH(QString, total);
    QFETCH(QString, quantity);
    GuiHarness h;
    SellColaThenSprite(h);
    EditCell(h, 4, column, typed);  // the line of 690
    // The text stays as typed even where it counts as 0 or is cut to a whole number.
    QCOMPARE(Cell(h, 4, column), typed);
    QCOMPARE(Cell(h, 4, 4), subtotal);
    QCOMPARE(Label(h, "标签2"), total);
    QCOMPARE(Label(h, "透明标签3"), quantity);
  }

  void raisingALineKeepsTheTypedPrice() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    Scan(h, "690");
    EditCell(h, 1, 2, "4");
    Scan(h, "690");
    // The second scan does not bring back the stock price of 2.5, so the line comes to 2 × 4 = 8.
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("4"));
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("2"));
    QCOMPARE(Cell(h, 1, 4), QStringLiteral("8"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("8"));
  }

  void deletingLines() {
    GuiHarness h;
    SellColaThenSprite(h);
    // Any row of a block removes that block.
    h.ChooseMenuItem("删除");
    // Row 6 is the last row of the lower block (rows 4 to 6); further down, row 2 is the middle
    // row of the only block left.
    RightClickRow(h, 6);
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, 0), QStringLiteral("691"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3"));
    h.ChooseMenuItem("删除");
    RightClickRow(h, 2);
    QCOMPARE(Grid(h)->rowCount(), 1);
    // A total worked out from no lines reads "0", while a new or cancelled sale shows "0.00". Code
    // that compares the label's text has to expect both.
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("0"));
    h.Click("按钮30");
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0.00"));
  }

  void rightClickOnAnEmptyGridShowsNoMenu() {
    GuiHarness h;
    h.Start();
    h.DismissMenu();
    // Only the heading exists at this point, so there is no row 3 to click on.
    RightClickRow(h, 3);
    // The queued answer found no menu to close.
    QVERIFY(!h.AllAnswered());
    QCOMPARE(Grid(h)->rowCount(), 1);
  }

  void rightClickOnTheHeadingDeletesNothing() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    Scan(h, "690");
    h.ChooseMenuItem("删除");
    RightClickRow(h, 0);
    // The menu does open over the heading and 删除 is chosen, but no line goes.
    QVERIFY(h.AllAnswered());
    QCOMPARE(Lines(h), 1);
  }

  void cancelClearsTheSaleButNotTheSaleNumber() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    Scan(h, "690");
    Scan(h, "690");
    // Left unfinished on purpose: cancelling must empty the barcode box as well as the grid.
    h.Type("编辑框1", "半截条码");
    const QString number = Label(h, "透明标签2");
    h.Click("按钮30");
    QCOMPARE(Grid(h)->rowCount(), 1);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0.00"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("0"));
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
    // A cancelled sale was not stored, so its number is still free for the next one.
    QCOMPARE(Label(h, "透明标签2"), number);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
  }
};

QTEST_MAIN(SalesGridTest)
#include "tst_sales_grid.moc"
