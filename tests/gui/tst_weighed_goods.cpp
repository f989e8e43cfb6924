/*
 * Exercises the goods page where goods are marked as weighed, with a unit and a PLU, and where the
 * PLU list is exported. A test starts its own GuiHarness, writes any rows it needs straight into
 * the database, opens the page and works the widgets by object name. It then checks the status
 * line, the tables or the exported bytes. Rows go in before OpenPage, and answers to menus and
 * file dialogs are registered before the click that brings them up. No state passes from one test
 * to the next.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"
#include "store/text_encoding.h"

namespace {

// The fourteen inputs of the goods form, input k at k − 1.
const QStringList Inputs = {"组合框1", "a编辑框1", "a编辑框2", "a编辑框3", "组合框2",
                            "组合框3", "a编辑框4", "a编辑框5", "a编辑框6", "a编辑框7",
                            "组合框4", "a编辑框8", "a编辑框9", "a编辑框10"};

// Texts for the fourteen inputs, in the order of Inputs: index 2 is the barcode (a编辑框2) and index
// 3 the name (a编辑框3). The same order serves the first fourteen columns of 商品基本信息, so InsertGoods
// reuses it.
QStringList Goods(const QString &barcode, const QString &name) {
  return {"生鲜", "", barcode, name, "", "", "", "", "", "", "", "", "", ""};
}

void InsertGoods(GuiHarness &h, const QString &barcode, const QString &name) {
  QVariantList values;
  // The table has seventeen columns and the INSERT names none of them, so the fourteen form texts
  // are padded with three empty ones to match the placeholders.
  for (const QString &text : Goods(barcode, name) + QStringList{"", "", ""}) values.append(text);
  h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" VALUES "
                             "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17)"),
              values);
}

// Writes the mark directly, so none of the form's PLU checks apply: the caller must pass the PLU
// as the form would store it, without leading zeros.
void InsertWeighed(GuiHarness &h, const QString &barcode, const QString &unit, const QString &plu) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"计重商品\" (\"商品条码\", \"计价单位\", \"PLU\") "
                             "VALUES (?1, ?2, ?3)"),
              {barcode, unit, plu});
}

// A stock record with its selling price (售价).
void InsertStock(GuiHarness &h, const QString &barcode, const QString &name, const QString &price) {
  // Cost and quantity are fixed at 1 and 0, as the tests here look only at the name and the
  // selling price.
  h.Db().Exec(
      QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"条码\", \"商品名称\", \"进价\", "
                     "\"售价\", \"数量\") VALUES ('生鲜', ?1, ?2, '1', ?3, '0')"),
      {barcode, name, price});
}

// Ordering by rowid gives a fixed order, so that whole results can be compared and a row picked by
// index. Column 2 of a row is the barcode.
store::Rows Catalogue(GuiHarness &h) {
  return h.Db().Query(QStringLiteral("SELECT * FROM \"商品基本信息\" ORDER BY rowid"));
}
store::Rows Weighed(GuiHarness &h) {
  return h.Db().Query(QStringLiteral("SELECT * FROM \"计重商品\" ORDER BY rowid"));
}

QCheckBox *WeighedBox(GuiHarness &h) { return h.Find<QCheckBox>(QStringLiteral("计重选择框")); }
QComboBox *UnitBox(GuiHarness &h) { return h.Find<QComboBox>(QStringLiteral("计重单位组合框")); }
QLineEdit *PluBox(GuiHarness &h) { return h.Find<QLineEdit>(QStringLiteral("PLU编辑框")); }

// Brings up the goods list along with the form. ChooseOnRow counts rows from 0 in the order the
// tests inserted the goods.
void OpenPage(GuiHarness &h) {
  h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
  h.Click(QStringLiteral("按钮17"));
}

void TypeForm(GuiHarness &h, const QStringList &texts) {
  // texts must hold fourteen entries; an empty one is typed too, which leaves that input blank.
  for (int k = 1; k <= 14; ++k) h.Type(Inputs[k - 1], texts[k - 1]);
}

// Ticks 计重 (when not ticked yet), picks the unit and types the PLU.
void TypeWeighing(GuiHarness &h, const QString &unit, const QString &plu) {
  // A click toggles the box, so goods loaded as weighed would be unticked by an unconditional one.
  // Ticking comes first because the unit and PLU inputs are disabled until then.
  if (!WeighedBox(h)->isChecked()) h.Click(QStringLiteral("计重选择框"));
  h.ChooseItem(QStringLiteral("计重单位组合框"), unit);
  h.Type(QStringLiteral("PLU编辑框"), plu);
}

void ChooseOnRow(GuiHarness &h, int row, const QString &item) {
  // The choice is registered first, since the menu comes up during the right click below.
  h.ChooseMenuItem(item);
  h.ClickRow(QStringLiteral("超级列表框7"), row, Qt::RightButton);
}

// The weighing fields as the form shows them: ticked, unit, PLU, and whether unit and PLU
// may be edited.
QStringList WeighingFields(GuiHarness &h) {
  // The last entry reads 可编辑 only when both inputs are enabled; one disabled input is enough for
  // 不可编辑.
  return {WeighedBox(h)->isChecked() ? "计重" : "", UnitBox(h)->currentText(), PluBox(h)->text(),
          UnitBox(h)->isEnabled() && PluBox(h)->isEnabled() ? "可编辑" : "不可编辑"};
}

// Reads without text translation, so the byte order mark and the \r\n line ends take part in the
// comparison. A file that cannot be opened gives an empty array, which matches none of the
// expected contents.
QByteArray FileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies rows to
// the slot it is named after, which then runs once per row.
class WeighedGoodsTest : public QObject {
  Q_OBJECT
 private slots:
  void unitAndPluCountOnlyWhileTicked() {
    GuiHarness h;
    h.Start();
    OpenPage(h);
    QCOMPARE(WeighingFields(h), (QStringList{"", "kg", "", "不可编辑"}));
    QCOMPARE(UnitBox(h)->count(), 3);
    QCOMPARE(UnitBox(h)->itemText(1), QStringLiteral("斤"));
    QCOMPARE(UnitBox(h)->itemText(2), QStringLiteral("g"));
    h.Click(QStringLiteral("计重选择框"));
    QCOMPARE(WeighingFields(h), (QStringList{"计重", "kg", "", "可编辑"}));
    h.Type(QStringLiteral("PLU编辑框"), QStringLiteral("12"));
    // Unticking disables the PLU box but keeps the typed 12, so the save below has a PLU in front
    // of it that it must ignore.
    h.Click(QStringLiteral("计重选择框"));
    QCOMPARE(WeighingFields(h), (QStringList{"", "kg", "12", "不可编辑"}));
    // Left unticked, the typed PLU is not saved: the goods is sold by the piece.
    TypeForm(h, Goods("6901", "可乐"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(Catalogue(h).size(), 1);
    QVERIFY(Weighed(h).isEmpty());
  }

  void addingMarksTheGoodsWeighed() {
    GuiHarness h;
    h.Start();
    OpenPage(h);
    TypeForm(h, Goods("2000001", "苹果"));
    // Leading zeros are dropped on saving: 0012 is stored as 12.
    TypeWeighing(h, QStringLiteral("斤"), QStringLiteral("0012"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(Catalogue(h).size(), 1);
    QCOMPARE(Weighed(h), (store::Rows{{"2000001", "斤", "12"}}));
    // The form is ready for the next goods, sold by the piece until ticked.
    QCOMPARE(WeighingFields(h), (QStringList{"", "kg", "", "不可编辑"}));
  }

  // Row 0 is sold by the piece and row 1 is weighed. Saving a modification replaces the row in
  // 计重商品 rather than adding a second one, and saving it unticked removes that row while the goods
  // itself stays in the catalogue.
  void modifyLoadsChangesAndUnmarks() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, "6901", "可乐");
    InsertGoods(h, "2000001", "苹果");
    InsertWeighed(h, "2000001", "g", "7");
    OpenPage(h);
    ChooseOnRow(h, 1, QStringLiteral("信息修改"));
    QCOMPARE(WeighingFields(h), (QStringList{"计重", "g", "7", "可编辑"}));
    // Taking piece goods clears what the last goods showed.
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    QCOMPARE(WeighingFields(h), (QStringList{"", "kg", "", "不可编辑"}));

    ChooseOnRow(h, 1, QStringLiteral("信息修改"));
    TypeWeighing(h, QStringLiteral("kg"), QStringLiteral("8"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(Weighed(h), (store::Rows{{"2000001", "kg", "8"}}));

    // Taking the goods again shows that the form loads what was just saved, kg and 8, and not the
    // g and 7 it began with.
    ChooseOnRow(h, 1, QStringLiteral("信息修改"));
    QCOMPARE(WeighingFields(h), (QStringList{"计重", "kg", "8", "可编辑"}));
    h.Click(QStringLiteral("计重选择框"));
    h.Click(QStringLiteral("添加商品确定"));
    QVERIFY(Weighed(h).isEmpty());
    QCOMPARE(Catalogue(h).size(), 2);
  }

  // The goods keeps its scale number when its barcode is corrected.
  void modifiedBarcodeKeepsThePlu() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, "2000001", "苹果");
    InsertWeighed(h, "2000001", "kg", "7");
    OpenPage(h);
    ChooseOnRow(h, 0, QStringLiteral("信息修改"));
    // a编辑框2 holds the barcode. Afterwards there must be a single weighed row, under the new
    // barcode, with none left under 2000001.
    h.Type(QStringLiteral("a编辑框2"), QStringLiteral("2000009"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(Catalogue(h)[0][2], QStringLiteral("2000009"));
    QCOMPARE(Weighed(h), (store::Rows{{"2000009", "kg", "7"}}));
  }

  void badPluStoresNothing_data() {
    QTest::addColumn<bool>("modifying");
    QTest::addColumn<QString>("plu");
    QTest::addColumn<QString>("message");
    // The message names the goods that hold the PLU, which are the 香蕉 inserted by the test with
    // PLU 5.
    const QString taken =
        QStringLiteral("错误：PLU 5 已被商品“香蕉”（条码 2000002）使用，请换一个PLU。");
    QTest::newRow("empty") << false << ""
                           << "错误：计重商品须填写PLU（条码秤上的商品编号，1～99999）。";
    QTest::newRow("zero") << false << "0"
                          << "错误：PLU不能为0（1～99999）。";
    QTest::newRow("above 99999") << false << "100000"
                                 << "错误：PLU不能大于99999。";
    QTest::newRow("letters") << false << "12a"
                             << "错误：PLU只能由数字组成（1～99999）。";
    QTest::newRow("other signs") << false << "1;2"
                                 << "错误：PLU只能由数字组成（1～99999）。";
    QTest::newRow("used by other goods") << false << "5" << taken;
    // PLUs are compared as numbers: 05 collides with the stored 5.
    QTest::newRow("used, while modifying") << true << "05" << taken;
    QTest::newRow("letters, while modifying") << true << "x"
                                              << "错误：PLU只能由数字组成（1～99999）。";
  }
  void badPluStoresNothing() {
    QFETCH(bool, modifying);
    QFETCH(QString, plu);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    InsertGoods(h, "2000001", "苹果");
    InsertGoods(h, "2000002", "香蕉");
    InsertWeighed(h, "2000002", "kg", "5");
    OpenPage(h);
    // Taken before the save, so that the comparison below catches an added row as well as a
    // changed name.
    const store::Rows catalogue = Catalogue(h);
    QStringList texts = Goods("2000003", "梨");
    if (modifying) {
      ChooseOnRow(h, 0, QStringLiteral("信息修改"));
      texts = Goods("2000001", "红富士");
      // Choosing the row has already filled the form, so only the name is changed. texts still
      // supplies the name expected in the form at the end.
      h.Type(QStringLiteral("a编辑框3"), texts[3]);
    } else {
      TypeForm(h, texts);
    }
    TypeWeighing(h, QStringLiteral("斤"), plu);
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), message);
    QCOMPARE(Catalogue(h), catalogue);
    QCOMPARE(Weighed(h), (store::Rows{{"2000002", "kg", "5"}}));
    // The setup puts nothing into 参数表, so a row here would come from the refused save, for
    // instance the typed category 生鲜.
    QVERIFY(h.Db().Query(QStringLiteral("SELECT * FROM \"参数表\"")).isEmpty());
    // The form stays as typed, to be put right.
    QCOMPARE(h.Find<QLineEdit>(QStringLiteral("a编辑框3"))->text(), texts[3]);
    // The PLU must stand exactly as typed: 05 is not shortened to 5 when the save is refused.
    QCOMPARE(WeighingFields(h), (QStringList{"计重", "斤", plu, "可编辑"}));
    // The caption shows whether the form is adding or modifying, and a refusal must not switch it.
    QCOMPARE(h.Find<QLabel>(QStringLiteral("标签27"))->text(),
             modifying ? QStringLiteral("补全商品信息") : QStringLiteral("新增商品信息"));
  }

  // The PLU is checked before the duplicate-barcode question, so nobody is asked about a
  // save that cannot go through.
  void badPluIsSaidBeforeTheDuplicateQuestion() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, "2000001", "苹果");
    OpenPage(h);
    // The barcode is already in the catalogue and the PLU is 0, so both objections apply and only
    // their order decides which one is heard.
    TypeForm(h, Goods("2000001", "青苹果"));
    TypeWeighing(h, QStringLiteral("kg"), QStringLiteral("0"));
    h.Click(QStringLiteral("添加商品确定"));
    QVERIFY(h.AnsweredTexts().isEmpty());
    QCOMPARE(h.StatusText(), QStringLiteral("错误：PLU不能为0（1～99999）。"));
    QCOMPARE(Catalogue(h).size(), 1);
  }

  // The cashier can open the page and fill in the form; the refusal comes on saving, and neither
  // table may gain a row.
  void aCashierMayNotMarkGoodsWeighed() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    OpenPage(h);
    TypeForm(h, Goods("2000001", "苹果"));
    TypeWeighing(h, QStringLiteral("kg"), QStringLiteral("3"));
    h.Click(QStringLiteral("添加商品确定"));
    QCOMPARE(h.StatusText(), QStringLiteral("错误：当前操作员没有此项权限。"));
    QVERIFY(Catalogue(h).isEmpty());
    QVERIFY(Weighed(h).isEmpty());
  }

  // Both kinds list the goods by PLU as a number, so 3 precedes 12 although 12 was inserted first.
  // Prices get two decimals (6.8 becomes 6.80) and a tab inside a name becomes a space. The CSV is
  // UTF-8 with a byte order mark and a title row, and doubles its quotes; the text is GB18030,
  // separated by tabs, with no titles and its quotes untouched.
  void exportsThePluList_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("csv") << "导出PLU表格按钮"
                         << "plu.csv"
                         << QByteArray(
                                "\xEF\xBB\xBF"
                                "PLU,商品名称,单价,单位\r\n"
                                "3,散装 花生,12.00,g\r\n"
                                "12,\"\"\"红\"\"苹果\",6.80,斤\r\n");
    QTest::newRow("text") << "导出PLU文本按钮"
                          << "plu.txt"
                          << store::ToGb18030(QStringLiteral("3\t散装 花生\t12.00\tg\r\n"
                                                             "12\t\"红\"苹果\t6.80\t斤\r\n"));
    // A name typed without a suffix gets the one of its kind.
    QTest::newRow("text, no suffix typed")
        << "导出PLU文本按钮"
        << "plu"
        << store::ToGb18030(QStringLiteral("3\t散装 花生\t12.00\tg\r\n"
                                           "12\t\"红\"苹果\t6.80\t斤\r\n"));
  }
  void exportsThePluList() {
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, expected);
    GuiHarness h;
    h.Start();
    InsertGoods(h, "2000001", "\"红\"苹果");
    InsertGoods(h, "6901", "可乐");
    InsertStock(h, "2000001", "\"红\"苹果", "6.8");
    // 2000003 has a stock record but no catalogue row, so the name in the export has to come from
    // stock.
    InsertStock(h, "2000003", "散装\t花生", "12");
    InsertStock(h, "6901", "可乐", "3");
    InsertWeighed(h, "2000001", "斤", "12");
    InsertWeighed(h, "2000003", "g", "3");
    OpenPage(h);
    QTemporaryDir out;
    h.AnswerFileDialog(out.filePath(fileName));
    h.Click(button);
    QVERIFY(h.AllAnswered());
    QString written = out.filePath(fileName);
    // The expected path follows the button pressed: plu becomes plu.txt here, and the status line
    // must name the file with its suffix.
    if (!fileName.contains('.')) written += button == "导出PLU文本按钮" ? ".txt" : ".csv";
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已导出 2 种计重商品的PLU到 %1。").arg(written));
    QCOMPARE(FileBytes(written), expected);
  }

  void exportWithoutWeighedGoodsWritesNothing() {
    GuiHarness h;
    h.Start();
    InsertGoods(h, "6901", "可乐");
    OpenPage(h);
    QTemporaryDir out;
    // An answer is ready in case the dialog appears; AllAnswered is not checked, so the test
    // leaves open whether the user is asked for a name at all.
    h.AnswerFileDialog(out.filePath("plu.csv"));
    h.Click(QStringLiteral("导出PLU表格按钮"));
    QCOMPARE(h.StatusText(), QStringLiteral("错误：还没有计重商品，没有可导出的PLU。"));
    QVERIFY(!QFile::exists(out.filePath("plu.csv")));
  }

  // Names and selling prices are what a cashier sees on the page anyway.
  void aCashierMayExport() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    InsertWeighed(h, "2000001", "kg", "1");
    OpenPage(h);
    QTemporaryDir out;
    h.AnswerFileDialog(out.filePath("plu.txt"));
    h.Click(QStringLiteral("导出PLU文本按钮"));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已导出 1 种计重商品的PLU到 %1；其中 1 种尚无售价，单价空着，"
                            "请先进货定价后再导出。")
                 .arg(out.filePath("plu.txt")));
    QCOMPARE(FileBytes(out.filePath("plu.txt")), store::ToGb18030(QStringLiteral("1\t\t\tkg\r\n")));
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// without that the program does not link.
QTEST_MAIN(WeighedGoodsTest)
#include "tst_weighed_goods.moc"
