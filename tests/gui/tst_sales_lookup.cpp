/*
 * Follows a lookup from the barcode box, or from the name search, to a new line on the grid. On
 * the way, goods without a selling price bring up an offered price and then a prompt for a custom
 * one, and a child barcode without stock opens a unit of its parent. Answers to these dialogs are
 * queued before the scan and used up in that order, and AnsweredTexts gives back what each dialog
 * said. The stock table is then read to see what was saved.
 */
#include <QListWidget>
#include <QtTest>

#include "fresh_database_helper.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

class SalesLookupTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void queryButtonAndEnterBothLookUp() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    h.Type("编辑框1", "690");
    h.Click("按钮14");
    QCOMPARE(Lines(h), 1);
    QCOMPARE(h.StatusText(), QString());
    Scan(h, "690");
    // Quantity 2 on the same line shows that the button and the scan lead to the same lookup.
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("2"));
    QVERIFY(h.Find<QLineEdit>("编辑框1")->hasFocus());
  }

  void failedLookupsSayWhy_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("red");
    // An empty barcode is turned down with its own message and does not colour the status bar,
    // unlike a search that finds nothing.
    QTest::newRow("empty barcode") << "" << "错误：不能查找空条码！" << false;
    QTest::newRow("unknown barcode") << "999" << "错误：没有找到与此条码相关的信息。" << true;
    // The trailing blank is not trimmed, so "690 " does not match the stocked 690.
    QTest::newRow("barcode with a blank") << "690 " << "错误：没有找到与此条码相关的信息。" << true;
  }
  void failedLookupsSayWhy() {
    QFETCH(QString, barcode);
    QFETCH(QString, message);
    QFETCH(bool, red);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "2.5"}});
    h.Type("编辑框1", barcode);
    h.Click("按钮14");
    QCOMPARE(h.StatusText(), message);
    QCOMPARE(ui::TextColour(h.Find<QLabel>("状态栏")) == QColor(255, 0, 0), red);
    QCOMPARE(Grid(h)->rowCount(), 1);
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
    // The red stays for the next, successful lookup.
    Scan(h, "690");
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(ui::TextColour(h.Find<QLabel>("状态栏")) == QColor(255, 0, 0), red);
  }

  void systemPriceIsOfferedAndSaved() {
    GuiHarness h;
    h.Start();
    // No selling price is given, and that is what brings up the offer. A purchase price of 2.40
    // leads to 3 here, and 2 leads to 3 as well in cancelledPriceAddsNothingAndAsksAgain, so the
    // offer is not a fixed multiple.
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2.40"}});
    h.AnswerMessageBox(QMessageBox::Yes);
    Scan(h, "690");
    QCOMPARE(h.AnsweredTexts(),
             QStringList({"该商品尚未完成定价。系统自动定价为：3元，若采用系统定价请点击“是”按钮，"
                          "不采用则点击“否”按钮。"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({"3"}));
    QCOMPARE(Cell(h, 1, 2), QStringLiteral("3"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3"));
  }

  void customPriceIsSavedWithSixDigits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("12.5") << "12.5" << "12.5";
    QTest::newRow("8.125") << "8.125" << "8.125";
    // Six significant digits are kept, so a larger number turns into exponent form: 1234567.5
    // becomes 1.23457e+06, which reads back as 1234570. The grid shows the same rounded text.
    QTest::newRow("1234567.5") << "1234567.5" << "1.23457e+06";
  }
  void customPriceIsSavedWithSixDigits() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"规格型号", "500ml"}, {"进价", "2"}});
    h.AnswerMessageBox(QMessageBox::No);
    h.AnswerInput(typed);
    Scan(h, "690");
    // Entry 0 is the message box that was answered with No; entry 1 is the prompt for the custom
    // price.
    QCOMPARE(h.AnsweredTexts().value(1),
             QStringLiteral("条码：690    单位：瓶    规格型号：500ml\n商品名称：可乐\n自定义零售价："));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({saved}));
    QCOMPARE(Cell(h, 1, 2), saved);
  }

  // A negative price is refused and asked for again; giving goods away at 0 stays possible.
  void negativeCustomPriceIsAskedForAgain_data() {
    QTest::addColumn<QString>("secondAnswer");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("lines");
    QTest::newRow("then 0") << "0" << "0" << 1;
    QTest::newRow("then 3.5") << "3.5" << "3.5" << 1;
    // An empty second answer stands for cancelling the prompt. The selling price then stays empty
    // and no line is added.
    QTest::newRow("then cancelled") << "" << "" << 0;
  }
  void negativeCustomPriceIsAskedForAgain() {
    QFETCH(QString, secondAnswer);
    QFETCH(QString, saved);
    QFETCH(int, lines);
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"规格型号", "500ml"}, {"进价", "2"}});
    h.AnswerMessageBox(QMessageBox::No);
    h.AnswerInput("-5");
    if (secondAnswer.isEmpty()) {
      h.CancelInput();
    } else {
      h.AnswerInput(secondAnswer);
    }
    Scan(h, "690");
    QVERIFY(h.AllAnswered());
    // Entry 2 is the second prompt, after the message box and the first prompt. It repeats the
    // first text with the error put in front.
    QCOMPARE(h.AnsweredTexts().value(2),
             QStringLiteral("错误：零售价不能为负数，请重新输入。\n条码：690    单位：瓶    规格型号：500ml"
                            "\n商品名称：可乐\n自定义零售价："));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({saved}));
    QCOMPARE(Lines(h), lines);
    if (lines > 0) QCOMPARE(Cell(h, 1, 2), saved);
  }

  void cancelledPriceAddsNothingAndAsksAgain() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2"}});
    h.AnswerMessageBox(QMessageBox::No);
    h.CancelInput();
    Scan(h, "690");
    // Giving up on the price ends with the same message as an unknown barcode. Since nothing was
    // saved, the next scan asks again.
    QCOMPARE(h.StatusText(), QStringLiteral("错误：没有找到与此条码相关的信息。"));
    QCOMPARE(Grid(h)->rowCount(), 1);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({""}));
    h.AnswerMessageBox(QMessageBox::Yes);
    Scan(h, "690");
    QCOMPARE(Lines(h), 1);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({"3"}));
  }

  void childBarcodeOpensAParentUnit() {
    GuiHarness h;
    h.Start();
    // One P1 splits into 10 of C1. C1 has a goods record but no stock of its own, so scanning it
    // has to open a box.
    AddGoods(h, {{"商品条码", "P1"}, {"商品名称", "可乐整箱"}, {"拆分数量", "10"}, {"条码", "C1"}});
    AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "C1"}, {"商品名称", "可乐单瓶"}, {"单位", "瓶"}});
    AddStock(h, {{"条码", "P1"}, {"商品名称", "可乐整箱"}, {"进价", "24"}, {"售价", "36"},
                 {"数量", "5"}, {"小计", "120"}});
    h.AnswerMessageBox(QMessageBox::Yes);
    Scan(h, "C1");
    // The child's purchase price 2.4 gives the offered 3.
    QVERIFY(h.AnsweredTexts().value(0).contains("系统自动定价为：3元"));
    // The parent comes first, down from 5 to 4, followed by the new child record with 10 pieces at
    // 24 / 10 = 2.4 each.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"4", "10"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "进价"), QStringList({"24", "2.4"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "售价"), QStringList({"36", "3"}));
    QCOMPARE(Lines(h), 1);
    QCOMPARE(QStringList({Cell(h, 1, 0), Cell(h, 2, 0), Cell(h, 1, 2), Cell(h, 1, 3)}),
             QStringList({"C1", "可乐单瓶", "3", "1"}));
    // Scanning the child again sells from its own stock.
    Scan(h, "C1");
    QCOMPARE(Cell(h, 1, 3), QStringLiteral("2"));
    // Two bottles are on the grid, yet the child's stock still reads 10: scanning takes nothing
    // off, as that is left to checkout. No second box is opened either.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"4", "10"}));
  }

  void cancelledChildPriceKeepsTheParentWhole() {
    GuiHarness h;
    h.Start();
    AddGoods(h, {{"商品条码", "P1"}, {"商品名称", "可乐整箱"}, {"拆分数量", "10"}, {"条码", "C1"}});
    AddGoods(h, {{"商品条码", "C1"}, {"商品名称", "可乐单瓶"}});
    AddStock(h, {{"条码", "P1"}, {"商品名称", "可乐整箱"}, {"进价", "24"}, {"数量", "5"}, {"小计", "120"}});
    h.AnswerMessageBox(QMessageBox::No);
    h.CancelInput();
    Scan(h, "C1");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：没有找到与此条码相关的信息。"));
    // A single value means that no child record was added. The box is opened only once a price has
    // been settled, so cancelling needs nothing to be put back.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"5"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "小计"), QStringList({"120"}));
    QCOMPARE(Grid(h)->rowCount(), 1);
  }

  void failedPriceSaveIsReported() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2"}});
    // Saving the accepted price is an update of the stock row, so this is the write that fails.
    FailWrites(h.Db(), "库存表", "UPDATE", "磁盘已满");
    h.AnswerMessageBox(QMessageBox::Yes);
    Scan(h, "690");
    QVERIFY2(h.StatusText().startsWith("错误：") && h.StatusText().contains("磁盘已满"),
             qPrintable(h.StatusText()));
    // Goods whose price could not be saved are not put on the grid.
    QCOMPARE(Grid(h)->rowCount(), 1);
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
  }

  void nameSearchListsAndAdds() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可口可乐"}, {"规格型号", "500ml"}, {"售价", "2.5"}});
    AddStock(h, {{"条码", "691"}, {"商品名称", "雪碧"}, {"售价", "3"}});
    AddStock(h, {{"条码", "692"}, {"商品名称", "百事可乐"}, {"售价", "2"}});
    auto *list = h.Find<QListWidget>("列表框3");
    auto entries = [list] {
      QStringList texts;
      for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
      return texts;
    };
    h.Type("编辑框2", "可乐");
    // An entry is barcode, name and size with two blanks between them, so goods without a size end
    // in two blanks. The search finds the text inside the name, as in 可口可乐 and 百事可乐.
    QCOMPARE(entries(), QStringList({"690  可口可乐  500ml", "692  百事可乐  "}));
    // Picking from the list must throw away a half-typed barcode, which would otherwise run into
    // the next scan.
    h.Type("编辑框1", "半截");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCoreApplication::processEvents();
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, 0), QStringLiteral("692"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("2"));
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
    QVERIFY(h.Find<QLineEdit>("编辑框1")->hasFocus());
    // The name and its matches stay after a pick, so another of the goods found can be added
    // without a new search.
    QCOMPARE(h.Find<QLineEdit>("编辑框2")->text(), QStringLiteral("可乐"));
    QCOMPARE(list->count(), 2);
    // Emptying the box keeps the list; a name found nowhere empties it.
    h.Type("编辑框2", "");
    QCOMPARE(list->count(), 2);
    h.Type("编辑框2", "咖啡");
    QCOMPARE(list->count(), 0);
  }
};

QTEST_MAIN(SalesLookupTest)
#include "tst_sales_lookup.moc"
