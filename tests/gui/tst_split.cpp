/*
 * Drives the page that records how one goods item splits into a number of smaller ones, and checks
 * the outcome in the form's labels, in the list and in the database. init() gives each test a
 * fresh program with the same seven-row catalogue and opens the page, so the enumerators can serve
 * as list rows until a filter moves them. A left click picks the parent, a right click opens the
 * menu that picks the child, and the confirm button writes quantity, child barcode and child name
 * to the parent's records. Three tick boxes filter the list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "ui/list_view.h"

namespace {

// Catalogue rows in table order; the list shows them in this order.
enum Goods { Water, Bottle, Cola, Can, Sugar, WaterAgain, Crisps };

// Builds a record of 17 cells: six descriptive ones, empty cells up to index 13, then quantity,
// child barcode and child name at 14 to 16. init() inserts it without naming columns, so the
// length has to match the table. This function hides the enum of the same name, but the
// enumerators stay usable.
QStringList Goods(const QString &category, const QString &barcode, const QString &name,
                  const QString &unit, const QString &packing, const QString &quantity = {},
                  const QString &child = {}, const QString &childName = {}) {
  QStringList row = {category, QStringLiteral("品牌"), barcode, name, unit, packing};
  while (row.size() < 14) row.append(QString());
  row << quantity << child << childName;
  return row;
}

// The order must match the enumerators above, because they index this list. The rows cover the
// special cases: 整箱水 stands twice under barcode 6901, 整箱可乐 has a child that is in the catalogue,
// and 整箱薯片 has a child, 6999, that is not.
const QList<QStringList> &Catalogue() {
  static const QList<QStringList> rows = {
      Goods("饮料", "6901", "整箱水", "箱", "24*500ml"),
      Goods("饮料", "6902", "单瓶水", "瓶", "500ml"),
      Goods("饮料", "6903", "整箱可乐", "箱", "24*330ml", "24", "6904", "单罐可乐"),
      Goods("饮料", "6904", "单罐可乐", "罐", "330ml"),
      Goods("糖果", "6905", "散装糖", "袋", "50*10g"),
      Goods("饮料", "6901", "整箱水", "箱", "24*500ml"),
      Goods("零食", "6907", "整箱薯片", "箱", "12*70g", "12", "6999", "单袋薯片"),
  };
  return rows;
}

// The text a label shows for picked goods: the first six cells, each ended by "\r\n", the last one
// included. Cells 14 to 16, the split data, are not part of it.
QString GoodsTextOf(int goods) {
  QString text;
  for (int c = 0; c < 6; ++c) text += Catalogue()[goods][c] + QStringLiteral("\r\n");
  return text;
}

}  // namespace

class SplitPanelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<GuiHarness> m_h;
  // Valid only between init() and cleanup(), which create and destroy the harness.
  GuiHarness &h() { return *m_h; }

  ui::ListView *List() { return h().Find<ui::ListView>("超级列表框11"); }
  QLabel *Parent() { return h().Find<QLabel>("标签7"); }
  QLabel *Child() { return h().Find<QLabel>("标签9"); }
  QStringList ListedNames() {
    QStringList names;
    for (int r = 0; r < List()->RowCount(); ++r) names.append(List()->Model()->Cell(r, 3));
    return names;
  }
  // Cells 14 to 16 as the list shows them. Comparing them with SplitOfRecord() proves that the
  // list and the table were changed alike.
  QStringList SplitCellsOfRow(int row) { return List()->Model()->Row(row).mid(14, 3); }
  // 拆分数量, 条码, 拆分名称 of a catalogue record (rowid = goods + 1).
  QStringList SplitOfRecord(int goods) {
    // Reads the table directly, so the result does not depend on filters or on what the list
    // currently shows. For example Cola is 2 and lies in rowid 3.
    const store::Rows rows = h().Db().Query(
        "SELECT \"拆分数量\", \"条码\", \"拆分名称\" FROM \"商品基本信息\" WHERE rowid = ?1",
        {goods + 1});
    return rows.value(0);
  }
  void OpenSplitPage() {
    h().Click("按钮13");
    QCOMPARE(h().Find<QTabWidget>("高级选择夹8")->currentIndex(), 9);
  }
  // A right click on a row that answers the menu with the given action.
  void RightClickAndChoose(int row, const QString &item) {
    // The choice is queued before the click, because the menu opens during the click and waits for
    // an answer. AllAnswered() then proves that a menu really came up and used it.
    h().ChooseMenuItem(item);
    h().ClickRow("超级列表框11", row, Qt::RightButton);
    QVERIFY(h().AllAnswered());
  }

 private slots:
  // Start() comes first, as the inserts need the open database. The page is opened last, because
  // entering it is what fills the list from the table.
  void init() {
    m_h = std::make_unique<GuiHarness>();
    h().Start();
    for (const QStringList &row : Catalogue()) {
      QStringList marks;
      QVariantList values;
      for (int i = 0; i < row.size(); ++i) {
        // Gives "?1,?2,…,?17", with the values bound in the same order. Inserting in catalogue
        // order is what makes rowid = goods + 1 hold.
        marks.append(QStringLiteral("?%1").arg(i + 1));
        values.append(row[i]);
      }
      h().Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" VALUES (%1)").arg(marks.join(',')),
                    values);
    }
    OpenSplitPage();
  }
  void cleanup() { m_h.reset(); }

  void entryListsTheCatalogueWithFiltersUntickedAndKeepsTheForm() {
    QCOMPARE(List()->RowCount(), Catalogue().size());
    QCOMPARE(List()->Model()->Row(Cola), Catalogue()[Cola]);
    QCOMPARE(h().StatusText(), QStringLiteral("商品库总记录条数：7"));
    QCOMPARE(h().Find<QComboBox>("组合框11")->currentText(), QStringLiteral("新条码拆分"));
    QVERIFY(Child()->isHidden());

    h().ClickRow("超级列表框11", Water);
    RightClickAndChoose(Bottle, "设为子项");
    h().Type("编辑框14", "12");
    // 选择框8 drops 单瓶水 and 单罐可乐, which leaves 5 of 7 rows. 选择框7 would hide 整箱可乐 together with its
    // child, but the child is no longer listed, so the count stays at 5.
    h().Click("选择框8");
    h().Click("选择框7");
    QCOMPARE(List()->RowCount(), 5);
    h().Click("图形按钮1");  // away to the sale page and back
    OpenSplitPage();
    // Coming back resets the filters and lists the whole catalogue, while the parent, the child
    // and the typed quantity survive the visit to the other page.
    for (const char *box : {"选择框7", "选择框8", "选择框9"}) {
      QVERIFY2(!h().Find<QCheckBox>(box)->isChecked(), box);
    }
    QCOMPARE(List()->RowCount(), Catalogue().size());
    QCOMPARE(Parent()->text(), GoodsTextOf(Water));
    QCOMPARE(Child()->text(), GoodsTextOf(Bottle));
    QVERIFY(Child()->isVisible());
    QCOMPARE(h().Find<QLineEdit>("编辑框14")->text(), QStringLiteral("12"));
  }

  void choosingARule() {
    h().ClickRow("超级列表框11", Water);
    RightClickAndChoose(Bottle, "设为子项");
    h().Type("编辑框14", "12");
    // Changing to this rule empties the parent and the quantity, so a test that needs a parent has
    // to choose the rule first and click the row afterwards.
    h().ChooseItem("组合框11", "自条码拆分");
    QCOMPARE(h().StatusText(), QStringLiteral("提示：自条码拆分没有子项。"));
    QCOMPARE(Parent()->text(), QString());
    QCOMPARE(h().Find<QLineEdit>("编辑框14")->text(), QString());
    // The child stays shown until the form is confirmed or cleared.
    QCOMPARE(Child()->text(), GoodsTextOf(Bottle));
    QVERIFY(Child()->isVisible());

    h().ClickRow("超级列表框11", Water);
    // Changing back, by contrast, keeps the parent picked under the other rule.
    h().ChooseItem("组合框11", "新条码拆分");
    QCOMPARE(h().StatusText(),
             QStringLiteral("提示：本系统仅支持一次拆分，也就是说已有子项的商品不能成为其它商品的子项。"));
    QCOMPARE(Parent()->text(), GoodsTextOf(Water));

    // Cancelling empties both labels and also hides the child's label, which the change of rule
    // left visible.
    h().Click("取消按钮12");
    QCOMPARE(Parent()->text(), QString());
    QCOMPARE(Child()->text(), QString());
    QVERIFY(Child()->isHidden());
  }

  // Each case: the rule, the parent and child picked (-1 none), the quantity typed.
  void confirm_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("written");  // into the parent's record; empty: nothing
    const QString fresh = QStringLiteral("新条码拆分");
    const QString own = QStringLiteral("自条码拆分");
    const QString ok = QStringLiteral("提示：操作成功。");
    const QString badQuantity = QStringLiteral("错误：拆出数量必需大于1。");
    // The enumerators are cast because QtTest expects each streamed value to have the type named
    // in addColumn, here int.
    QTest::newRow("12 accepted") << fresh << int(Water) << int(Bottle) << "12" << ok
                                 << QStringList{"12", "6902", "单瓶水"};
    // The quantity need not be whole, and it reaches the record as the text typed, without
    // rounding.
    QTest::newRow("12.5 stored as typed") << fresh << int(Water) << int(Bottle) << "12.5" << ok
                                          << QStringList{"12.5", "6902", "单瓶水"};
    // The limit itself is refused: the quantity has to be greater than 1. Zero, an empty field and
    // text that is no number get the same message.
    QTest::newRow("quantity 1") << fresh << int(Water) << int(Bottle) << "1" << badQuantity
                                << QStringList{};
    QTest::newRow("quantity 0") << fresh << int(Water) << int(Bottle) << "0" << badQuantity
                                << QStringList{};
    QTest::newRow("no quantity") << fresh << int(Water) << int(Bottle) << "" << badQuantity
                                 << QStringList{};
    QTest::newRow("letters") << fresh << int(Water) << int(Bottle) << "十二" << badQuantity
                             << QStringList{};
    // No child is picked under this rule; the fixed texts 自条码 and 自名称 take the places of the
    // child's barcode and name.
    QTest::newRow("own barcode") << own << int(Sugar) << -1 << "50" << ok
                                 << QStringList{"50", "自条码", "自名称"};
    QTest::newRow("no parent") << fresh << -1 << int(Bottle) << "12"
                               << QStringLiteral("错误：没有可供修改的数据。") << QStringList{};
    QTest::newRow("no child") << fresh << int(Water) << -1 << "12"
                              << QStringLiteral("错误：没有选中子项。") << QStringList{};
    // Rows 0 and 5 are two records of the same goods, so comparing row numbers would not be enough
    // to refuse this pair.
    QTest::newRow("same goods") << fresh << int(Water) << int(WaterAgain) << "12"
                                << QStringLiteral("错误：父项和子项不能是同一商品。")
                                << QStringList{};
    // This case and the next keep splitting to a single level: 整箱可乐 already has a child, and 单罐可乐
    // is already the child of 整箱可乐. Allowing either would make a chain of parent, child and
    // grandchild.
    QTest::newRow("child with a child")
        << fresh << int(Water) << int(Cola) << "12"
        << QStringLiteral("错误：已有子项的商品不能成为其它商品的子项。") << QStringList{};
    QTest::newRow("parent that is a child")
        << fresh << int(Can) << int(Bottle) << "12"
        << QStringLiteral("错误：已是其它商品子项的商品不能再拆分出子项。") << QStringList{};
  }
  void confirm() {
    QFETCH(QString, rule);
    QFETCH(int, parent);
    QFETCH(int, child);
    QFETCH(QString, quantity);
    QFETCH(QString, status);
    QFETCH(QStringList, written);
    // The rule comes before the clicks, since choosing 自条码拆分 would empty a parent picked earlier.
    h().ChooseItem("组合框11", rule);
    if (parent >= 0) h().ClickRow("超级列表框11", parent);
    if (child >= 0) RightClickAndChoose(child, "设为子项");
    h().Type("编辑框14", quantity);
    // The record as it stands before the confirmation, for the refused cases. Without a parent
    // there is no record to compare.
    const QStringList before = parent >= 0 ? SplitOfRecord(parent) : QStringList{};
    h().Click("进货确定按钮1");
    QCOMPARE(h().StatusText(), status);
    if (written.isEmpty()) {
      // Refused: nothing written, the form keeps its contents.
      if (parent >= 0) QCOMPARE(SplitOfRecord(parent), before);
      QCOMPARE(Parent()->text(), parent >= 0 ? GoodsTextOf(parent) : QString());
      QCOMPARE(Child()->text(), child >= 0 ? GoodsTextOf(child) : QString());
      QCOMPARE(h().Find<QLineEdit>("编辑框14")->text(), quantity);
      return;
    }
    // Success has to show in three places: the parent's record, its row in the list without
    // reopening the page, and the emptied form.
    QCOMPARE(SplitOfRecord(parent), written);
    QCOMPARE(SplitCellsOfRow(parent), written);
    QCOMPARE(Parent()->text(), QString());
    QCOMPARE(Child()->text(), QString());
    QVERIFY(Child()->isHidden());
    QCOMPARE(h().Find<QLineEdit>("编辑框14")->text(), QString());
  }

  // The parent is picked at row 5, yet the identical record at row 0 must receive the same pair,
  // so that the two 6901 records never disagree. The child's own record stays empty, as the link
  // is kept on the parent's side alone.
  void confirmWritesEveryRecordAndRowOfTheParent() {
    h().ClickRow("超级列表框11", WaterAgain);
    RightClickAndChoose(Bottle, "设为子项");
    h().Type("编辑框14", "24");
    h().Click("进货确定按钮1");
    const QStringList pair = {"24", "6902", "单瓶水"};
    for (int goods : {Water, WaterAgain}) {
      QCOMPARE(SplitOfRecord(goods), pair);
      QCOMPARE(SplitCellsOfRow(goods), pair);
    }
    QCOMPARE(SplitOfRecord(Bottle), (QStringList{"", "", ""}));
    QCOMPARE(SplitCellsOfRow(Bottle), (QStringList{"", "", ""}));
  }

  void confirmAfterFilteringUpdatesTheParentsRow() {
    h().ChooseItem("组合框11", "自条码拆分");
    // 散装糖 is picked at row 4. The filter below removes 单瓶水 and 单罐可乐 above it, which moves it to
    // row 2 and 整箱薯片 to row 4. A row number remembered from the click would therefore write to the
    // wrong goods.
    h().ClickRow("超级列表框11", Sugar);
    h().Type("编辑框14", "50");
    h().Click("选择框8");  // 整箱水, 整箱可乐, 散装糖, 整箱水, 整箱薯片
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "整箱可乐", "散装糖", "整箱水", "整箱薯片"}));
    h().Click("进货确定按钮1");
    QCOMPARE(h().StatusText(), QStringLiteral("提示：操作成功。"));
    QCOMPARE(SplitCellsOfRow(2), (QStringList{"50", "自条码", "自名称"}));
    // The row that stood where the parent stood before the filter is left alone.
    QCOMPARE(SplitCellsOfRow(4), (QStringList{"12", "6999", "单袋薯片"}));
  }

  void leftClickParentThenRightClickChild() {
    // The second left click replaces the first parent, which leaves 单瓶水 free to be picked as the
    // child.
    h().ClickRow("超级列表框11", Bottle);
    h().ClickRow("超级列表框11", Water);
    RightClickAndChoose(Bottle, "设为子项");
    QCOMPARE(Parent()->text(), GoodsTextOf(Water));
    QCOMPARE(Child()->text(), GoodsTextOf(Bottle));
    QVERIFY(Child()->isVisible());
    // The menu's own "设为父项" picks the right-clicked goods as well.
    RightClickAndChoose(Crisps, "设为父项");
    QCOMPARE(Parent()->text(), GoodsTextOf(Crisps));
  }

  void menuOffersRemoveChildOnlyForARecordedChild_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no child") << int(Water) << false;
    QTest::newRow("child recorded") << int(Cola) << true;
    // The item depends on what the parent's record says: 6999 has no record of its own, and the
    // link can still be removed.
    QTest::newRow("child not in the catalogue") << int(Crisps) << true;
  }
  void menuOffersRemoveChildOnlyForARecordedChild() {
    QFETCH(int, row);
    QFETCH(bool, enabled);
    QStringList items;
    // Starts as the opposite of what is expected, so a menu that lacks the 取消子项 item fails the
    // last check instead of passing by chance.
    bool removeEnabled = !enabled;
    h().AnswerWith([&](QWidget *w) {
      auto *menu = qobject_cast<QMenu *>(w);
      QVERIFY(menu);
      QCOMPARE(menu->objectName(), QStringLiteral("商品拆分"));
      for (QAction *action : menu->actions()) {
        items.append(action->text());
        if (action->text() == QStringLiteral("取消子项")) removeEnabled = action->isEnabled();
      }
      // Closed without a choice, so that the right click below can return.
      menu->close();
    });
    h().ClickRow("超级列表框11", row, Qt::RightButton);
    QVERIFY(h().AllAnswered());
    QCOMPARE(items, (QStringList{"设为父项", "设为子项", "取消子项"}));
    QCOMPARE(removeEnabled, enabled);
  }

  void removeChildClearsEveryRecordOfTheParent() {
    // A second record of 整箱可乐 with the same pair.
    QStringList columns;
    for (const QString &column : h().Db().Columns("商品基本信息")) columns << store::Quoted(column);
    // Rowid 3 is 整箱可乐. arg() fills both %1 places with the same quoted column list, so the copy
    // has every column of the original and becomes rowid 8.
    h().Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (%1) SELECT %1 FROM \"商品基本信息\" "
                                 "WHERE rowid = 3")
                      .arg(columns.join(',')));
    // Opened again so that the list takes in the new record, which then stands at row 7.
    OpenSplitPage();
    // A marker text: if it is still there at the end, removing the child wrote nothing to the
    // status bar.
    h().Find<QLabel>("状态栏")->setText("未变");
    RightClickAndChoose(Cola, "取消子项");
    const QStringList none = {"", "", ""};
    QCOMPARE(SplitOfRecord(Cola), none);
    // Index 7 is past the catalogue's enumerators and means rowid 8, the copy made above.
    QCOMPARE(SplitOfRecord(7), none);
    QCOMPARE(SplitCellsOfRow(Cola), none);
    QCOMPARE(SplitCellsOfRow(7), none);
    QCOMPARE(SplitOfRecord(Crisps), (QStringList{"12", "6999", "单袋薯片"}));
    QCOMPARE(h().StatusText(), QStringLiteral("未变"));
  }

  void ownBarcodeRuleShowsNoMenu() {
    h().ChooseItem("组合框11", "自条码拆分");
    h().ClickRow("超级列表框11", Sugar);
    bool menuShown = false;
    // Closes whatever comes up, so a menu that should not be there leads to a failed check rather
    // than a test that hangs.
    h().AnswerWith([&](QWidget *w) {
      menuShown = true;
      w->close();
    });
    h().ClickRow("超级列表框11", Water, Qt::RightButton);
    // Leaves time for a menu that opens only after the click has been handled.
    QTest::qWait(50);
    QVERIFY(!menuShown);
    QCOMPARE(Parent()->text(), GoodsTextOf(Sugar));  // a right click is not a left click
  }

  void aFailedWriteIsReportedAndChangesNothing() {
    // Record 6 is the second record of 整箱水 and record 1 the first. One confirmation writes both,
    // so when record 6 fails, record 1 must not keep the new pair either.
    FailUpdatesOfRecord(h().Db(), "商品基本信息", 6, "disk I/O error");
    h().ClickRow("超级列表框11", Water);
    RightClickAndChoose(Bottle, "设为子项");
    h().Type("编辑框14", "12");
    h().Click("进货确定按钮1");
    QVERIFY2(h().StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h().StatusText()));
    QVERIFY(h().StatusText().contains(QStringLiteral("disk I/O error")));
    for (int goods : {Water, WaterAgain}) {
      QCOMPARE(SplitOfRecord(goods), (QStringList{"", "", ""}));
      QCOMPARE(SplitCellsOfRow(goods), (QStringList{"", "", ""}));
    }
    // The form keeps parent and child after the failure, so the user can confirm again without
    // picking them anew.
    QCOMPARE(Parent()->text(), GoodsTextOf(Water));
    QCOMPARE(Child()->text(), GoodsTextOf(Bottle));
  }

  void pairFilterHidesPairsAndKeepsAParentWithoutItsChild() {
    h().Click("选择框7");
    // 整箱可乐 and 单罐可乐 are both listed and both go. 整箱薯片 stays, because its child 6999 is not in the
    // catalogue.
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "单瓶水", "散装糖", "整箱水", "整箱薯片"}));
    // Unticking lists the whole catalogue again.
    h().Click("选择框7");
    QCOMPARE(List()->RowCount(), Catalogue().size());
  }

  void filtersTickAndUntick() {
    h().Click("选择框8");
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "整箱可乐", "散装糖", "整箱水", "整箱薯片"}));
    // Typing alone does not filter; the tick box applies the text. The rows that remain are those
    // whose category, 饮料, contains 饮.
    h().Type("编辑框3", "饮");
    h().Click("选择框9");  // narrows what is listed
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "整箱可乐", "整箱水"}));
    h().Click("选择框7");
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "整箱可乐", "整箱水"}));  // 单罐可乐 not listed
    // Unticking one of the first two lists the catalogue again with the pairing filter.
    h().Click("选择框9");
    // 单瓶水 is back although 选择框8 is still ticked, and 整箱可乐 is gone because its child was in the
    // catalogue when the pairs were looked for.
    QCOMPARE(ListedNames(), (QStringList{"整箱水", "单瓶水", "散装糖", "整箱水", "整箱薯片"}));
    h().Click("选择框7");
    h().Click("选择框8");
    QCOMPARE(List()->RowCount(), Catalogue().size());
    QCOMPARE(List()->Model()->Row(Crisps), Catalogue()[Crisps]);
  }
};

QTEST_MAIN(SplitPanelTest)
#include "tst_split.moc"
