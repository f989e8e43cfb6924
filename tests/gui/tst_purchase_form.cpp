/*
 * Exercises the purchase page up to the point of confirming: page entry, supplier choice, barcode
 * lookup, quick search, adding and merging lines, the line menu and the cancel button. Each test
 * starts its own GuiHarness, puts stock, catalogue or suppliers into its database, opens the page
 * and acts through keys and clicks, then compares inputs, list rows, captions and focus. Answers
 * to boxes and menus are queued before the action that opens them. The six inputs compared
 * together are 进货编辑框2 to 7: barcode, name, purchase price, retail price, wholesale price and
 * quantity.
 */
#include <QtTest>

#include "gui_helper.h"
#include "purchase_page_helper.h"
#include "purchasing/quick_search.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "ui/controls.h"

using namespace purchase_page;

class PurchaseFormTest : public QObject {
  Q_OBJECT
 private slots:
  // Fixes the number prefix at 202603050905 for every test, so only the last digit depends on what
  // the database holds.
  void init() { store::PinClockForTesting(QDateTime(QDate(2026, 3, 5), QTime(9, 5))); }
  void cleanup() { store::PinClockForTesting({}); }

  void pageEntryShowsNumberStockCountAndHints() {
    GuiHarness h;
    h.Start();
    AddStock(h, "690", "牛奶", "3", "5", "", "10");
    AddStock(h, "691", "酸奶", "2", "3", "", "10");
    // One stored document moves the number on the caption from 1 to 2, even though its own number
    // is just 'x'.
    h.Db().Exec(QStringLiteral("INSERT INTO \"2026进货单\" (\"自动单号\") VALUES ('x')"));
    Open(h);
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 2);
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026030509052"));
    QCOMPARE(h.StatusText(), QStringLiteral("当前库存商品品类总数：2"));
    auto *hints = h.Find<QListWidget>("列表框1");
    QStringList lines;
    for (int i = 0; i < hints->count(); ++i) lines.append(hints->item(i)->text());
    QCOMPARE(lines, (QStringList{"这是一个快速搜索栏", "在下面录入任何内容", "都会在这里得到更多提示",
                                 "点选本栏的内容", "加快录入的速度"}));
    QCOMPARE(Labels(h), (QStringList{"品类： 0", "数量： 0", "总计： 0 元"}));
    // Later tests address cells by position in this order: 8 is the purchase price, 11 the
    // quantity, 13 the subtotal and 14 the type that marks a gift.
    QCOMPARE(Lines(h)->ColumnTitles(),
             (QStringList{"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号", "主要参数",
                          "参数", "进价", "零售价", "批发价", "数量", "生产日期", "小计", "类型"}));
    QCOMPARE(h.Find<QComboBox>("组合框12")->currentText(), QStringLiteral("单价"));
  }

  // The grey hint is real text in the box, so text() returns it and only the colour tells it from
  // input. Focus empties the box, leaving it empty brings the hint back, and a typed number stays
  // in black.
  void supplierNumberPlaceholder() {
    GuiHarness h;
    h.Start();
    Open(h);
    auto *box = h.Find<QLineEdit>("进货编辑框1");
    QCOMPARE(box->text(), QStringLiteral("没有输入单号则自动生成"));
    QCOMPARE(ui::TextColour(box), QColor(128, 128, 128));
    box->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), QString());
    QCOMPARE(ui::TextColour(box), QColor(Qt::black));
    h.LeaveFocus("进货编辑框1");
    QCOMPARE(box->text(), QStringLiteral("没有输入单号则自动生成"));
    QCOMPARE(ui::TextColour(box), QColor(128, 128, 128));
    h.Type("进货编辑框1", "S-77");
    h.LeaveFocus("进货编辑框1");
    QCOMPARE(box->text(), QStringLiteral("S-77"));
    QCOMPARE(ui::TextColour(box), QColor(Qt::black));
  }

  void suppliersAreReadWhenTheListDropsDown() {
    GuiHarness h;
    h.Start();
    Open(h);
    AddSupplier(h, "鲜丰食品", "水果批发");
    AddSupplier(h, "好运粮油", "粮油");
    ChooseSupplier(h, "鲜丰食品");
    QCOMPARE(h.StatusText(), QStringLiteral("鲜丰食品主业务：水果批发。"));
    // Added after the list was opened once. The final count of 3 shows that dropping down reads
    // the suppliers again and replaces the old entries instead of appending to them.
    AddSupplier(h, "新来的", "日杂");
    ChooseSupplier(h, "新来的");
    auto *combo = h.Find<QComboBox>("组合框5");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("新来的"));
    QCOMPARE(h.StatusText(), QStringLiteral("新来的主业务：日杂。"));
  }

  void barcodeLookup_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QStringList>("inputs");  // 进货编辑框2 … 7 afterwards
    QTest::addColumn<QString>("focus");
    QTest::newRow("in stock") << "690" << QStringList{"690", "牛奶", "3", "5", "4", ""} << "进货编辑框7";
    QTest::newRow("in the catalogue only")
        << "692" << QStringList{"692", "豆奶", "7", "8", "9", ""} << "进货编辑框4";
    QTest::newRow("nowhere") << "699" << QStringList{"699", "", "", "", "", ""} << "进货编辑框3";
  }
  // Name and prices are filled with old values first, so the rows can tell three outcomes apart.
  // Goods in stock replace name and prices and leave only the quantity to type. Goods in the
  // catalogue alone replace the name but keep 7, 8 and 9. An unknown barcode clears them all and
  // sends the focus to the name.
  void barcodeLookup() {
    QFETCH(QString, barcode);
    QFETCH(QStringList, inputs);
    QFETCH(QString, focus);
    GuiHarness h;
    h.Start();
    AddStock(h, "690", "牛奶", "3", "5", "4", "10");
    AddCatalogue(h, "692", "豆奶");
    Open(h);
    h.Type("进货编辑框3", "旧名");
    h.Type("进货编辑框4", "7");
    h.Type("进货编辑框5", "8");
    h.Type("进货编辑框6", "9");
    h.Type("进货编辑框2", barcode);
    h.PressEnter("进货编辑框2");
    QCOMPARE(Inputs(h), inputs);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
  }

  void quickSearchAndQuickPick() {
    GuiHarness h;
    h.Start();
    AddStock(h, "691", "酸奶", "2", "3", "2.5", "10");
    AddCatalogue(h, "690", "纯牛奶", "", "1L");
    AddCatalogue(h, "691", "酸奶", "", "200g");
    AddCatalogue(h, "692", "面包");
    Open(h);
    AddSupplier(h, "鲜丰食品", "水果批发");
    ChooseSupplier(h, "鲜丰食品");
    // Matches 纯牛奶 and 酸奶 but not 面包, which gives two lines of barcode, name and specification.
    h.Type("进货编辑框3", "奶");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：按下“F1”到“F4”键可以直接选中第1到第4项。"));
    auto *list = h.Find<QListWidget>("列表框1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("690  纯牛奶  1L"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("691  酸奶  200g"));

    h.PressKey("进货编辑框3", Qt::Key_F3);  // only two lines: nothing happens
    QCOMPARE(list->count(), 2);
    QCOMPARE(Inputs(h), (QStringList{"", "奶", "", "", "", ""}));

    // F2 takes the second line. Picking also empties the list and drops the chosen supplier, and
    // since the prices came from stock, the focus goes straight to the quantity.
    h.PressKey("进货编辑框3", Qt::Key_F2);  // in stock: prices too
    QCOMPARE(Inputs(h), (QStringList{"691", "酸奶", "2", "3", "2.5", ""}));
    QCOMPARE(list->count(), 0);
    QCOMPARE(h.Find<QComboBox>("组合框5")->currentText(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("进货编辑框7"));

    h.Type("进货编辑框3", "牛");
    // These goods are not in stock, so the prices 2, 3 and 2.5 of the previous pick must be gone.
    // The focus lands on the purchase price, the first value still to type.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(Inputs(h), (QStringList{"690", "纯牛奶", "", "", "", ""}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("进货编辑框4"));
  }

  // The list stops at the search limit; when goods beyond it match, its last line says so,
  // and that line picks nothing.
  void quickSearchSaysWhenMoreGoodsMatch_data() {
    QTest::addColumn<int>("matching");
    QTest::addColumn<bool>("moreLine");
    QTest::newRow("exactly the limit") << purchasing::QuickSearchLimit << false;
    QTest::newRow("one past the limit") << purchasing::QuickSearchLimit + 1 << true;
  }
  // Both rows sit right at the edge: exactly the limit gives that many lines, one more gives the
  // limit plus the closing note. Testing only far above it would not catch an off-by-one.
  void quickSearchSaysWhenMoreGoodsMatch() {
    QFETCH(int, matching);
    QFETCH(bool, moreLine);
    GuiHarness h;
    h.Start();
    // One transaction for all the rows, so that each insert does not have to be committed on its
    // own.
    h.Db().Begin();
    for (int i = 0; i < matching; ++i) AddCatalogue(h, QString::number(i), QStringLiteral("奶%1").arg(i));
    h.Db().Commit();
    Open(h);
    h.Type("进货编辑框3", "奶");
    auto *list = h.Find<QListWidget>("列表框1");
    const int goodsLines = purchasing::QuickSearchLimit;
    QCOMPARE(list->count(), goodsLines + (moreLine ? 1 : 0));
    // arg() fills both places of %1, since barcode and name share the index. The trailing blanks
    // are the separator before an empty specification.
    QCOMPARE(list->item(goodsLines - 1)->text(),
             QStringLiteral("%1  奶%1  ").arg(goodsLines - 1));
    if (!moreLine) return;
    QListWidgetItem *last = list->item(list->count() - 1);
    QCOMPARE(last->text(), QStringLiteral("……还有更多，请输入更多文字"));
    // An item outside the visible part has a rectangle outside the viewport, and the click would
    // miss it.
    list->scrollToItem(last);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
    QCoreApplication::processEvents();
    QCOMPARE(list->count(), goodsLines + 1);
    QCOMPARE(Inputs(h), (QStringList{"", "奶", "", "", "", ""}));
  }

  // A pick would empty the list and replace the inputs. Five remaining lines and an untouched 690
  // show that neither F1 nor the click took a hint for goods.
  void hintLinesCannotBePicked() {
    GuiHarness h;
    h.Start();
    Open(h);
    h.Type("进货编辑框2", "690");
    h.PressKey("进货编辑框3", Qt::Key_F1);
    auto *list = h.Find<QListWidget>("列表框1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    QCoreApplication::processEvents();
    QCOMPARE(list->count(), 5);
    QCOMPARE(Inputs(h), (QStringList{"690", "", "", "", "", ""}));
  }

  // The form supplies barcode, name, prices and quantity, the catalogue adds category, brand, unit
  // and specification. The subtotal is 3 × 2.5 = 7.5, while the quantity label shows 2 for 2.5.
  void addedLineTakesCatalogueColumnsAndEmptiesTheForm() {
    GuiHarness h;
    h.Start();
    h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"品牌商标\",\"商品条码\",\"商品名称\","
                               "\"单位\",\"规格型号\") VALUES ('乳品','甲','690','牛奶','盒','250ml')"));
    Open(h);
    h.Find<QLabel>("状态栏")->setText("旧的");
    EnterLine(h, "690", "牛奶", "3", "5", "", "2.5");
    QCOMPARE(Lines(h)->Rows(), (QList<QStringList>{{"乳品", "甲", "690", "牛奶", "盒", "250ml", "", "",
                                                   "3", "5", "", "2.5", "", "7.5", ""}}));
    QCOMPARE(Inputs(h), (QStringList{"", "", "", "", "", ""}));
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(Labels(h), (QStringList{"品类： 1", "数量：2", "合计： 7.5 元"}));
  }

  void refusedLineKeepsTheInputs_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("status");
    QTest::newRow("blank") << QStringList{"690", "牛 奶", "3", "5", "", "1"} << "错误：所有条目都不允许存在空格。";
    // Equal prices are refused as well: retail 3 is not above purchase 3.
    QTest::newRow("price") << QStringList{"690", "牛奶", "3", "3", "", "1"} << "错误：售价不能低于或等于进价，请重新设定价格。";
    QTest::newRow("quantity") << QStringList{"690", "牛奶", "3", "5", "", "-1"} << "错误：不能录入空或负数量，请重新设定数量。";
    // An incomplete line is left alone without an error, so the status still shows the hint that
    // typing the name brought up.
    QTest::newRow("incomplete") << QStringList{"690", "牛奶", "", "5", "", "1"}
                                << "提示：按下“F1”到“F4”键可以直接选中第1到第4项。";
  }
  void refusedLineKeepsTheInputs() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    Open(h);
    h.Find<QLabel>("状态栏")->setText("旧的");
    EnterLine(h, inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5]);
    QCOMPARE(h.StatusText(), status);
    QCOMPARE(Inputs(h), inputs);
    QCOMPARE(Lines(h)->RowCount(), 0);
  }

  // In this mode 进货编辑框4 takes the total of the line. 10 for 3 pieces gives a unit price of 10 / 3,
  // kept to twelve decimals, and the subtotal stays the typed 10 rather than being multiplied
  // back.
  void lineTotalMode() {
    GuiHarness h;
    h.Start();
    Open(h);
    h.Find<QComboBox>("组合框12")->setCurrentText("小计");
    EnterLine(h, "690", "牛奶", "10", "5", "", "3");
    QCOMPARE(Lines(h)->Cell(0, 8), QStringLiteral("3.333333333333"));
    QCOMPARE(Lines(h)->Cell(0, 13), QStringLiteral("10"));
    // Quantity 0 leaves no unit price to derive, and the line is refused with the price message,
    // not the quantity one.
    EnterLine(h, "691", "酸奶", "10", "5", "", "0");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：售价不能低于或等于进价，请重新设定价格。"));
  }

  void sameGoodsAreMergedOnOk() {
    GuiHarness h;
    h.Start();
    Open(h);
    EnterLine(h, "690", "牛奶", "3", "5", "4", "2.5");
    EnterLine(h, "691", "酸奶", "2", "3", "", "1");
    h.AnswerMessageBox(QMessageBox::Ok);
    // The second entry brings its own prices, even the empty wholesale price that replaces 4. The
    // merged quantity is 5 and the subtotal 5 × 3.5 = 17.5; with the other line this makes 6
    // pieces and 19.5.
    EnterLine(h, "690", "牛奶", "3.5", "6", "", "3");
    QCOMPARE(h.AnsweredTexts().size(), 1);
    QVERIFY(h.AnsweredTexts().first().startsWith(QStringLiteral("进货单中已包含此条信息。")));
    QCOMPARE(Lines(h)->RowCount(), 2);
    QCOMPARE(Lines(h)->Row(0).mid(8, 7), (QStringList{"3.5", "6", "", "5", "", "17.5", ""}));
    QCOMPARE(Labels(h), (QStringList{"品类： 2", "数量：6", "合计： 19.5 元"}));
    QCOMPARE(Inputs(h), (QStringList{"", "", "", "", "", ""}));
  }

  // The list keeps the first entry, and the refused one stays in the form, where it can be
  // corrected.
  void cancelledMergeChangesNothing() {
    GuiHarness h;
    h.Start();
    Open(h);
    EnterLine(h, "690", "牛奶", "3", "5", "4", "2");
    h.AnswerMessageBox(QMessageBox::Cancel);
    EnterLine(h, "690", "牛奶", "3.5", "6", "", "3");
    QVERIFY(h.AllAnswered());
    QCOMPARE(Lines(h)->Row(0).mid(8, 7), (QStringList{"3", "5", "4", "2", "", "6", ""}));
    QCOMPARE(Inputs(h), (QStringList{"690", "牛奶", "3.5", "6", "", "3"}));
  }

  void giftMarkAndDeletionWithTheirCaptions() {
    GuiHarness h;
    h.Start();
    Open(h);
    EnterLine(h, "1", "甲", "2", "5", "", "5");    // 10
    EnterLine(h, "2", "乙", "1.5", "5", "", "3");  // 4.5
    EnterLine(h, "3", "丙", "5.5", "9", "", "2");  // 11
    QCOMPARE(Labels(h), (QStringList{"品类： 3", "数量：10", "合计： 25.5 元"}));

    // A gift leaves the total but not the quantity: 25.5 - 4.5 = 21, still 10 pieces.
    h.ChooseMenuItem("设为赠品");
    RightClickLine(h, 1);
    QCOMPARE(Lines(h)->Cell(1, 14), QStringLiteral("赠品"));
    QCOMPARE(Labels(h), (QStringList{"品类： 3", "数量：10", "合计： 21 元"}));

    // 21 - 11 = 10 and 10 - 2 = 8. Deleting words its captions differently from adding and
    // marking, which the next step relies on.
    h.ChooseMenuItem("删除此项");
    RightClickLine(h, 2);
    QCOMPARE(Lines(h)->RowCount(), 2);
    QCOMPARE(Labels(h), (QStringList{"品类数：2", "数量：8", "总合计：10 元"}));

    // Marking anew would bring back the wording 品类：, so the unchanged captions show that nothing
    // ran.
    h.ChooseMenuItem("设为赠品");  // already a gift: nothing is recomputed
    RightClickLine(h, 1);
    QCOMPARE(Labels(h), (QStringList{"品类数：2", "数量：8", "总合计：10 元"}));

    // Row 0 twice, because the remaining line moves up after the first deletion.
    h.ChooseMenuItem("删除此项");
    RightClickLine(h, 0);
    h.ChooseMenuItem("删除此项");
    RightClickLine(h, 0);
    QVERIFY(h.AllAnswered());
    QCOMPARE(Labels(h), (QStringList{"品类数：0", "数量：0", "总合计：0 元"}));
  }

  void menuOffersItsItems() {
    GuiHarness h;
    h.Start();
    Open(h);
    EnterLine(h, "1", "甲", "2", "5", "", "5");
    QStringList items;
    // The handler runs while the menu is open, inside RightClickLine, so items is filled once that
    // call returns. Closing the menu chooses nothing.
    h.AnswerWith([&items](QWidget *w) {
      auto *menu = qobject_cast<QMenu *>(w);
      QVERIFY(menu);
      QCOMPARE(menu->objectName(), QStringLiteral("进货"));
      for (QAction *action : menu->actions()) items.append(action->isSeparator() ? "-" : action->text());
      menu->close();
    });
    RightClickLine(h, 0);
    QCOMPARE(items, (QStringList{"设为赠品", "-", "删除此项"}));
  }

  void cancelEmptiesFormAndListButKeepsNumberBoxAndLabels() {
    GuiHarness h;
    h.Start();
    Open(h);
    AddSupplier(h, "鲜丰食品", "水果批发");
    ChooseSupplier(h, "鲜丰食品");
    h.Type("进货编辑框1", "S-1");
    EnterLine(h, "1", "甲", "2", "5", "", "5");
    h.Type("进货编辑框2", "2");
    // Inserted after the page was opened with the number ending in 1, so a caption ending in 2
    // shows that cancelling works the number out again.
    h.Db().Exec(QStringLiteral("INSERT INTO \"2026进货单\" (\"自动单号\") VALUES ('x')"));
    h.Click("进货取消按钮");
    QCOMPARE(Lines(h)->RowCount(), 0);
    QCOMPARE(Inputs(h), (QStringList{"", "", "", "", "", ""}));
    QCOMPARE(h.Find<QComboBox>("组合框5")->currentText(), QString());
    QCOMPARE(h.Find<QLineEdit>("进货编辑框1")->text(), QStringLiteral("S-1"));
    QCOMPARE(Labels(h), (QStringList{"品类： 1", "数量：5", "合计： 10 元"}));
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026030509052"));
  }

  // Both the added line and the half-typed barcode must outlive a visit to another panel, so
  // opening the page again may not reset the form.
  void listSurvivesPanelSwitches() {
    GuiHarness h;
    h.Start();
    Open(h);
    EnterLine(h, "1", "甲", "2", "5", "", "5");
    h.Type("进货编辑框2", "2");
    h.Find<QPushButton>("图形按钮1")->click();
    Open(h);
    QCOMPARE(Lines(h)->RowCount(), 1);
    QCOMPARE(h.Find<QLineEdit>("进货编辑框2")->text(), QStringLiteral("2"));
  }
};

// QTEST_MAIN sets up the application object the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp rather than in a header.
QTEST_MAIN(PurchaseFormTest)
#include "tst_purchase_form.moc"
