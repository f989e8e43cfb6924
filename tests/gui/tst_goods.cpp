/*
 * Drives the goods form and its catalogue list through the main window and checks what reaches the
 * database, the list, the heading and the status text. Each test starts its own harness and
 * inserts its goods before opening the page, because opening is what loads the list. Form texts
 * travel as fourteen strings in input order, so one list serves for typing, for reading back and,
 * widened by three empty columns, for comparing with stored records. Answers to message boxes and
 * menus are registered before the click that opens them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "gui_helper.h"
#include "store/database.h"
#include "ui/controls.h"

namespace {

// The fourteen inputs of the goods form, input k at k − 1.
const QStringList Inputs = {"组合框1", "a编辑框1", "a编辑框2", "a编辑框3", "组合框2",
                            "组合框3", "a编辑框4", "a编辑框5", "a编辑框6", "a编辑框7",
                            "组合框4", "a编辑框8", "a编辑框9", "a编辑框10"};

// Barcode, name and unit sit at indexes 2, 3 and 4, so they belong to inputs 3, 4 and 5. The other
// values are fixed, filled and free of blanks, since the form refuses blanks inside an entry.
QStringList Goods(const QString &barcode, const QString &name, const QString &unit = "瓶") {
  return {"饮料", "可乐牌", barcode, name, unit, "500ml", "某饮料厂", "杭州", "12个月",
          "冷藏", "糖分", "10g", "水", "0571-2"};
}

// A stored record has 17 columns: the 14 form texts followed by three that have no input on the
// form. Saving leaves those three empty, so the result equals a record written by the form.
QStringList CatalogueRow(const QStringList &texts) { return texts + QStringList{"", "", ""}; }

void InsertGoods(GuiHarness &h, const QStringList &texts) {
  QVariantList values;
  for (const QString &text : CatalogueRow(texts)) values.append(text);
  h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" VALUES "
                             "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17)"),
              values);
}

store::Rows Catalogue(GuiHarness &h) {
  return h.Db().Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
}

store::Rows Parameters(GuiHarness &h) {
  return h.Db().Query(QStringLiteral("SELECT * FROM \"参数表\" ORDER BY rowid"));
}

// Takes the input's number from 1 to 14, not its index. Whatever is not a combo box is cast to
// QLineEdit without a check, so a new kind of input in Inputs needs a branch of its own here.
QString InputText(GuiHarness &h, int k) {
  QWidget *input = h.Find<QWidget>(Inputs[k - 1]);
  if (auto *combo = qobject_cast<QComboBox *>(input)) return combo->currentText();
  return static_cast<QLineEdit *>(input)->text();
}

QStringList FormTexts(GuiHarness &h) {
  QStringList texts;
  for (int k = 1; k <= 14; ++k) texts.append(InputText(h, k));
  return texts;
}

void TypeForm(GuiHarness &h, const QStringList &texts) {
  for (int k = 1; k <= 14; ++k) h.Type(Inputs[k - 1], texts[k - 1]);
}

ui::ListView *List(GuiHarness &h) { return h.Find<ui::ListView>(QStringLiteral("超级列表框7")); }
QString Heading(GuiHarness &h) { return h.Find<QLabel>(QStringLiteral("标签27"))->text(); }

void OpenPage(GuiHarness &h) {
  h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
  h.Click(QStringLiteral("按钮17"));
}

// Right click on a row (-1: empty space) and choose a menu item.
void ChooseOnRow(GuiHarness &h, int row, const QString &item) {
  // The choice has to be waiting before the right click opens the menu; in the other order nothing
  // would be there to answer it.
  h.ChooseMenuItem(item);
  h.ClickRow(QStringLiteral("超级列表框7"), row, Qt::RightButton);
}

QStringList ComboItems(GuiHarness &h, const QString &name) {
  auto *combo = h.Find<QComboBox>(name);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
  return items;
}

}  // namespace

class GoodsTest : public QObject {
  Q_OBJECT
 private slots:
  void pageListsTheCatalogueWithItsCount_data() {
    QTest::addColumn<int>("records");
    QTest::newRow("empty catalogue") << 0;
    QTest::newRow("two records") << 2;
  }
  void pageListsTheCatalogueWithItsCount() {
    QFETCH(int, records);
    GuiHarness h;
    h.Start();
    for (int i = 0; i < records; ++i) InsertGoods(h, Goods(QString::number(6900 + i), "可乐"));
    OpenPage(h);
    // The second opening shows that loading replaces the list: with two records, appending would
    // leave four rows and no longer match the table.
    OpenPage(h);
    QCOMPARE(h.StatusText(), QStringLiteral("商品库总记录条数：%1").arg(records));
    QCOMPARE(List(h)->Model()->Rows(), Catalogue(h));
    QCOMPARE(List(h)->ColumnCount(), 17);
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
  }

  // The input column counts from 1. Three blanks in the barcode give the message about blanks and
  // not the one about missing content, so the text is not trimmed before it is tested for being
  // empty.
  void refusedFormStaysAsTyped_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no barcode") << 3 << "" << "错误：缺少重要内容。";
    QTest::newRow("no name") << 4 << "" << "错误：缺少重要内容。";
    QTest::newRow("barcode of blanks only") << 3 << "   " << "错误：条目中不允许存在空格。";
    QTest::newRow("blank in the maker's telephone") << 14 << "0571 2" << "错误：条目中不允许存在空格。";
    QTest::newRow("blank in the unit") << 5 << "瓶 " << "错误：条目中不允许存在空格。";
  }
  void refusedFormStaysAsTyped() {
    QFETCH(int, input);
    QFETCH(QString, text);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    OpenPage(h);
    QStringList texts = Goods("6901", "可乐");
    texts[input - 1] = text;
    TypeForm(h, texts);
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), message);
    QCOMPARE(FormTexts(h), texts);
    QVERIFY(Catalogue(h).isEmpty());
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
  }

  void addListsTheGoodsAndRemembersTheValues() {
    GuiHarness h;
    h.Start();
    OpenPage(h);
    TypeForm(h, Goods("6901", "可乐"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h), QList<QStringList>{CatalogueRow(Goods("6901", "可乐"))});
    QCOMPARE(List(h)->Model()->Rows(), Catalogue(h));
    QCOMPARE(FormTexts(h), QStringList(14, QString()));
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>(QStringLiteral("a编辑框1")));
    // Category, unit and packing size on saving; the main parameter when its box was left.
    QCOMPARE(Parameters(h), (QList<QStringList>{{"饮料", "", "瓶", "500ml", "糖分", ""}}));
  }

  void duplicateBarcodeAsksOnce_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("OK adds a third record") << int(QMessageBox::Ok);
    QTest::newRow("Cancel writes nothing") << int(QMessageBox::Cancel);
  }
  // Two records already carry the barcode, yet the question is asked once: AnsweredTexts holds a
  // single entry. OK takes the goods as a third record; Cancel leaves table and list at two and
  // keeps the typed texts for correction.
  void duplicateBarcodeAsksOnce() {
    QFETCH(int, answer);
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    InsertGoods(h, Goods("6901", "雪碧"));
    OpenPage(h);
    TypeForm(h, Goods("6901", "芬达"));
    h.AnswerMessageBox(QMessageBox::StandardButton(answer));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.AnsweredTexts(),
             QStringList{"条码已被使用，点击“确定”创建一项重复条码的商品，点击“取消”返回更改。"});
    if (answer == QMessageBox::Ok) {
      QCOMPARE(Catalogue(h).size(), 3);
      QCOMPARE(Catalogue(h)[2], CatalogueRow(Goods("6901", "芬达")));
      QCOMPARE(List(h)->RowCount(), 3);
    } else {
      QCOMPARE(h.StatusText(), QStringLiteral("错误：条码已被占用。"));
      QCOMPARE(Catalogue(h).size(), 2);
      QCOMPARE(FormTexts(h), Goods("6901", "芬达"));
      QCOMPARE(List(h)->RowCount(), 2);
    }
  }

  void duplicateQuestionDefaultsToCancel() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    TypeForm(h, Goods("6901", "芬达"));
    QString title;
    bool cancelIsDefault = false;
    // The box is examined in the callback because it is open only while the click below is being
    // handled. QVERIFY in the lambda leaves just the lambda, so the findings are carried out in
    // variables and checked after the click. Pressing Cancel here is what lets that click return.
    h.AnswerWith([&](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      QVERIFY(box);
      title = box->windowTitle();
      cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
      box->button(QMessageBox::Cancel)->click();
    });
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(title, QStringLiteral("条码重复"));
    QVERIFY(cancelIsDefault);
  }

  // The records are found through the identity taken with the row, so barcode, name and
  // unit may all change; the stock record's prices stay.
  void modifyFindsRecordsThroughTheOldIdentity() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6900", "雪碧"));
    InsertGoods(h, Goods("6901", "可乐"));
    // The stock record holds the same barcode, name and unit as the goods to be modified, so the
    // save has to update it too, while C1 and the figures stay.
    h.Db().Exec(QStringLiteral("INSERT INTO \"库存表\" VALUES "
                               "('饮料','可乐牌','6901','C1','可乐','瓶','500ml','糖分','10g',"
                               "'2.5','3.5','3','24','60','2.5','假')"));
    OpenPage(h);
    ChooseOnRow(h, 1, QStringLiteral("信息修改"));
    QCOMPARE(FormTexts(h), Goods("6901", "可乐"));
    QCOMPARE(Heading(h), QStringLiteral("补全商品信息"));

    const QStringList changed = Goods("6902", "可口可乐", "罐");
    for (int k : {3, 4, 5}) h.Type(Inputs[k - 1], changed[k - 1]);
    h.Click(QStringLiteral("添加商品确定"));
    QVERIFY(h.AllAnswered());
    QCOMPARE(Catalogue(h), (QList<QStringList>{CatalogueRow(Goods("6900", "雪碧")),
                                               CatalogueRow(changed)}));
    QCOMPARE(List(h)->Model()->Rows(), Catalogue(h));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT * FROM \"库存表\"")),
             (QList<QStringList>{{"饮料", "可乐牌", "6902", "C1", "可口可乐", "罐", "500ml", "糖分",
                                  "10g", "2.5", "3.5", "3", "24", "60", "2.5", "假"}}));
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
    QCOMPARE(h.StatusText(), QString());
  }

  // A sort between taking the row and saving moves the row; the rewritten row is still the
  // one that was taken.
  void modifyAfterASortRewritesTheTakenRow() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6903", "芬达"));
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    // Sorting by column 2 puts 6901 above 6903, so the taken row moves from index 0 to 1. A save
    // that relied on the remembered index would overwrite 可乐.
    h.ClickColumnTitle(QStringLiteral("超级列表框7"), 2);
    QCOMPARE(List(h)->Model()->Cell(0, 2), QStringLiteral("6901"));
    h.Type(QStringLiteral("a编辑框3"), QStringLiteral("橙味芬达"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(List(h)->Model()->Cell(0, 3), QStringLiteral("可乐"));
    QCOMPARE(List(h)->Model()->Cell(1, 3), QStringLiteral("橙味芬达"));
    QCOMPARE(Catalogue(h)[0][3], QStringLiteral("橙味芬达"));
  }

  // Choosing to modify on empty space clears the form and changes the heading although no row was
  // taken. The form is therefore typed a second time, and saving it, with no record to rewrite,
  // adds one.
  void modifyWithoutASelectedRowAdds() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    TypeForm(h, Goods("6909", "芬达"));
    ChooseOnRow(h, -1, QStringLiteral("信息修改"));
    QCOMPARE(FormTexts(h), QStringList(14, QString()));
    QCOMPARE(Heading(h), QStringLiteral("补全商品信息"));
    TypeForm(h, Goods("6909", "芬达"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h).size(), 2);
    QCOMPARE(Catalogue(h)[0], CatalogueRow(Goods("6901", "可乐")));
  }

  void fillEmptyIsOnlyOfferedWhileModifying() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    QStringList items;
    QList<bool> enabled;
    // Each opening of the menu needs its own registration, so the reader is a named lambda used
    // twice. It clears both lists first, or the second reading would add to the first. Closing the
    // menu without a choice leaves the form adding.
    auto readMenu = [&](QWidget *w) {
      auto *menu = qobject_cast<QMenu *>(w);
      QVERIFY(menu);
      QCOMPARE(menu->objectName(), QStringLiteral("商品信息补全"));
      items.clear();
      enabled.clear();
      for (QAction *action : menu->actions()) {
        items.append(action->text());
        enabled.append(action->isEnabled());
      }
      menu->close();
    };
    h.AnswerWith(readMenu);
    h.ClickRow(QStringLiteral("超级列表框7"), 0, Qt::RightButton);
    QCOMPARE(items, (QStringList{"信息修改", "信息补缺", "信息借用"}));
    QCOMPARE(enabled, (QList<bool>{true, false, true}));

    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    h.AnswerWith(readMenu);
    h.ClickRow(QStringLiteral("超级列表框7"), 0, Qt::RightButton);
    QCOMPARE(enabled, (QList<bool>{true, true, true}));
  }

  void fillEmptyTakesOnlyEmptyInputsAndNeverTheName() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    InsertGoods(h, Goods("6902", "雪碧", "罐"));
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    // Emptying the inputs does not end the modifying begun above. Two are then filled again, so
    // the fill meets both cases: 7777 and 2L stay, while the unit, for one, becomes 罐 from the
    // second row.
    for (int k = 1; k <= 14; ++k) h.Type(Inputs[k - 1], QString());
    h.Type(QStringLiteral("a编辑框2"), QStringLiteral("7777"));
    h.Type(QStringLiteral("组合框3"), QStringLiteral("2L"));
    ChooseOnRow(h, 1, QStringLiteral("信息补缺"));
    QStringList expected = Goods("6902", "雪碧", "罐");
    expected[2] = "7777";
    expected[3] = "";  // the name is never filled
    expected[5] = "2L";
    QCOMPARE(FormTexts(h), expected);
    QCOMPARE(Heading(h), QStringLiteral("补全商品信息"));
    // Still modifying the first row: the save rewrites it, found by its old identity.
    h.Type(QStringLiteral("a编辑框3"), QStringLiteral("新品"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h).size(), 2);
    QCOMPARE(Catalogue(h)[0][2], QStringLiteral("7777"));
  }

  void borrowFillsEveryInputAndKeepsTheMode() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息借用"));
    QCOMPARE(FormTexts(h), Goods("6901", "可乐"));
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>(QStringLiteral("a编辑框2")));
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
    h.Type(QStringLiteral("a编辑框2"), QStringLiteral("6902"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h), (QList<QStringList>{CatalogueRow(Goods("6901", "可乐")),
                                               CatalogueRow(Goods("6902", "可乐"))}));
  }

  void reenteringThePageKeepsTextsButReturnsToAddMode() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    OpenPage(h);
    QCOMPARE(FormTexts(h), Goods("6901", "可乐"));
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
    // The form still holds barcode 6901 but now adds, so the save meets its own source record as a
    // duplicate. Without a prepared OK the question would stay unanswered.
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h).size(), 2);
  }

  void cancelResetsTheForm() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    h.Click(QStringLiteral("添加商品取消"));
    QCOMPARE(FormTexts(h), QStringList(14, QString()));
    QCOMPARE(Heading(h), QStringLiteral("新增商品信息"));
    QCOMPARE(h.StatusText(), QString());
  }

  void leavingTheBarcodeChecksTheList_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("listed") << "6901" << "提示：当前正在录入的条码已存在。" << QColor(255, 0, 0);
    QTest::newRow("not listed")
        << "6909" << "提示：此条码信息不存在，您可以尝试在百万条码库中查找。" << QColor(255, 255, 255);
    // 1, 2, 3 is a colour that neither message uses, so finding it again proves that nothing
    // repainted the status text; the count is still the one shown on opening.
    QTest::newRow("empty: nothing happens") << "" << "商品库总记录条数：1" << QColor(1, 2, 3);
  }
  void leavingTheBarcodeChecksTheList() {
    QFETCH(QString, barcode);
    QFETCH(QString, message);
    QFETCH(QColor, colour);
    GuiHarness h;
    h.Start();
    InsertGoods(h, Goods("6901", "可乐"));
    OpenPage(h);
    ui::SetTextColour(h.Find<QLabel>(QStringLiteral("状态栏")), QColor(1, 2, 3));
    h.Type(QStringLiteral("a编辑框2"), barcode);
    h.LeaveFocus(QStringLiteral("a编辑框2"));
    QCOMPARE(h.StatusText(), message);
    QCOMPARE(ui::TextColour(h.Find<QLabel>(QStringLiteral("状态栏"))), colour);
  }

  void comboListsFillOnlyWhenEmpty() {
    GuiHarness h;
    h.Start();
    h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" VALUES ('饮料','','瓶','',' 甜 ',''),"
                               "('日化','','袋','','','')"));
    OpenPage(h);
    h.Type(QStringLiteral("组合框2"), QString());
    // Values are listed in code point order, not as inserted: 瓶 (U+74F6), 箱 (U+7BB1), 袋 (U+888B).
    // This is why 日化 precedes 饮料 below and 箱, added last, later appears in the middle.
    QCOMPARE(ComboItems(h, "组合框2"), (QStringList{"瓶", "袋"}));
    // A QComboBox that gets its first items selects one by itself, which would put 瓶 into an empty
    // form; filling has to leave the text empty.
    QCOMPARE(h.Find<QComboBox>(QStringLiteral("组合框2"))->currentText(), QString());
    h.Type(QStringLiteral("组合框1"), QString());
    QCOMPARE(ComboItems(h, "组合框1"), (QStringList{"日化", "饮料"}));

    // A box that holds text keeps its list; the new value shows after emptying it.
    h.Type(QStringLiteral("组合框2"), QStringLiteral("瓶"));
    h.LeaveFocus(QStringLiteral("组合框2"));
    h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" VALUES ('','','箱','','','')"));
    // Receiving focus is what fills the list, and only when the box is empty. Here it holds 瓶, so
    // 箱 is not fetched yet.
    h.Find<QWidget>(QStringLiteral("组合框2"))->setFocus();
    QCOMPARE(ComboItems(h, "组合框2"), (QStringList{"瓶", "袋"}));
    h.Type(QStringLiteral("组合框2"), QString());
    h.LeaveFocus(QStringLiteral("组合框2"));
    h.Find<QWidget>(QStringLiteral("组合框2"))->setFocus();
    QCOMPARE(ComboItems(h, "组合框2"), (QStringList{"瓶", "箱", "袋"}));
  }

  // Saving the form refuses blanks, but leaving this box stores the text as typed. Leaving it
  // twice with the same value yields one record, so repeated values are not stored again.
  void mainParameterIsRecordedWhenLeftEvenWithBlanks() {
    GuiHarness h;
    h.Start();
    OpenPage(h);
    h.Type(QStringLiteral("组合框4"), QStringLiteral("含 糖"));
    h.LeaveFocus(QStringLiteral("组合框4"));
    h.Type(QStringLiteral("组合框4"), QStringLiteral("含 糖"));
    h.LeaveFocus(QStringLiteral("组合框4"));
    QCOMPARE(Parameters(h), (QList<QStringList>{{"", "", "", "", "含 糖", ""}}));
  }

  void categoryListOfThePriceAdjustmentPage() {
    GuiHarness h;
    h.Start();
    h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" VALUES ('饮料','','','','',''),"
                               "('','','袋','','',''),('日化','','','','','')"));
    OpenPage(h);
    h.Type(QStringLiteral("组合框1"), QStringLiteral("零食"));
    h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
    h.Click(QStringLiteral("按钮21"));
    // The second click checks that both lists are rebuilt and not extended. The record with an
    // empty category adds no entry.
    h.Click(QStringLiteral("按钮21"));
    auto *list = h.Find<QListWidget>(QStringLiteral("列表框4"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
    QCOMPARE(items, (QStringList{"日化", "饮料"}));
    QCOMPARE(ComboItems(h, "组合框1"), (QStringList{"日化", "饮料"}));
    QCOMPARE(h.Find<QComboBox>(QStringLiteral("组合框1"))->currentText(), QStringLiteral("零食"));
  }

  void titleClickSortsEveryColumnAsText() {
    GuiHarness h;
    h.Start();
    // The shelf life goes to index 8, the column sorted below. As text "10" comes before "100" and
    // both before "9"; by number 9 would be first.
    for (const QString &shelfLife : {"10", "9", "100"}) {
      QStringList texts = Goods("69" + shelfLife, "可乐");
      texts[8] = shelfLife;
      InsertGoods(h, texts);
    }
    OpenPage(h);
    // Row 1 holds "9", the second record inserted. After the sort it is at row 2, and the current
    // row has to move with it.
    h.ClickRow(QStringLiteral("超级列表框7"), 1);
    h.ClickColumnTitle(QStringLiteral("超级列表框7"), 8);
    QStringList order;
    for (int row = 0; row < 3; ++row) order.append(List(h)->Model()->Cell(row, 8));
    QCOMPARE(order, (QStringList{"10", "100", "9"}));
    QCOMPARE(List(h)->CurrentRow(), 2);
  }
};

QTEST_MAIN(GoodsTest)
#include "tst_goods.moc"
