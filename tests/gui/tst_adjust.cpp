/*
 * Each test starts its own window on a fresh directory, puts two articles into stock and adjusts
 * prices through the page's controls. The outcome is then checked in up to three places: the form,
 * the current year's adjustments table and the prices in stock. A refusal has to leave the last
 * two untouched and keep what was typed, while a success or a cancel empties the form but not the
 * chosen reason.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"
#include "store/document_numbers.h"
#include "store/schema.h"

// Price adjustment driven through the main window: pick goods, type prices, confirm.
class AdjustTest : public QObject {
  Q_OBJECT

  static void AddStock(GuiHarness &h, const QString &barcode, const QString &name,
                       const QString &price, const QString &wholesale) {
    // Category, cost 2 and quantity 5 are the same for every article, so one click on the category
    // lists them all, and the cost turns up as "2" in FormTexts.
    h.Db().Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"进价\","
                               "\"售价\",\"批发价\",\"数量\") VALUES ('饮料',?1,?2,'2',?3,?4,'5')"),
                {barcode, name, price, wholesale});
  }
  static QString Label(GuiHarness &h, const QString &name) {
    return h.Find<QLabel>(name)->text();
  }
  // In order: barcode, name, cost, selling price, wholesale price, then the typed new wholesale
  // and new selling price. The current prices and the new ones run in opposite order.
  static QStringList FormTexts(GuiHarness &h) {
    return {Label(h, "标签1"), Label(h, "标签24"), Label(h, "标签25"), Label(h, "标签39"),
            Label(h, "标签47"), h.Find<QLineEdit>("编辑框44")->text(),
            h.Find<QLineEdit>("编辑框45")->text()};
  }
  static qint64 Documents(GuiHarness &h) {
    return h.Db().RecordCount(store::CurrentYearTable(store::AdjustmentsSuffix));
  }
  // Enters the panel with two goods in stock and picks the category; false when the category
  // list stays empty (it is filled by the goods panel's FillCategoryListBox).
  static bool Enter(GuiHarness &h) {
    // The window comes first because Db() belongs to it. Category and stock are written before the
    // click that opens the page, so they are there when its lists are filled.
    h.Start();
    h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')"));
    AddStock(h, "690", "可乐", "3", "2.8");
    AddStock(h, "691", "雪碧", "4", "3.5");
    h.Click("按钮21");
    return ClickItem(h.Find<QListWidget>("列表框4"), "饮料");
  }

 private slots:
  void adjustsThePickedGoods() {
    GuiHarness h;
    if (!Enter(h)) QSKIP("the category list comes from FillCategoryListBox");
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 14);
    ui::ListView *goods = h.Find<ui::ListView>("超级列表框2");
    QCOMPARE(goods->RowCount(), 2);
    ClickRow(goods, 1);
    QCOMPARE(FormTexts(h), (QStringList{"691", "雪碧", "2", "4", "3.5", "", ""}));
    // Moving with the keys does not change the goods being adjusted.
    goods->setFocus();
    // The highlight moves from row 1 to row 0, which is 690, yet the form must stay on 691: a
    // mouse click picks the goods, a key does not.
    QTest::keyClick(goods, Qt::Key_Up);
    QCOMPARE(Label(h, "标签1"), QStringLiteral("691"));
    h.Type("编辑框45", "4.5");
    // The index itself is what gets stored: choosing 1 here gives the "1" at the end of the
    // document row below.
    h.Find<QComboBox>("组合框9")->setCurrentIndex(1);
    h.Click("进货确定按钮3");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：调价单操作成功。"));
    QCOMPARE(FormTexts(h), (QStringList{"", "", "", "", "", "", ""}));
    QCOMPARE(h.Find<QComboBox>("组合框9")->currentIndex(), 1);
    // The list shows the new price at once; the wholesale price stays.
    QCOMPARE(goods->Model()->Cell(1, 9), QStringLiteral("4.5"));
    QCOMPARE(goods->Model()->Cell(1, 10), QStringLiteral("3.5"));
    const store::Rows document = h.Db().Query(
        QStringLiteral("SELECT \"单号\",\"条码\",\"商品名称\",\"原发价\",\"原售价\",\"新发价\","
                       "\"新售价\",\"原因\" FROM %1")
            .arg(store::Quoted(store::CurrentYearTable(store::AdjustmentsSuffix))));
    // The first document in a fresh database gets number 1. Old prices are 3.5 wholesale and 4
    // selling; the new wholesale price is stored as empty text, not as 0 or the old price, because
    // its box was left blank.
    QCOMPARE(document, (store::Rows{{"1", "691", "雪碧", "3.5", "4", "", "4.5", "1"}}));
  }

  void refusedAdjustmentsWriteNothing_data() {
    QTest::addColumn<bool>("pickGoods");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("wholesale");
    QTest::addColumn<QString>("selling");
    QTest::addColumn<QString>("message");
    // Each row spoils one thing and keeps the rest valid, so the message can have only one cause.
    // Here reason and prices are fine and just the pick is missing; in the next row, index -1
    // means no reason is selected.
    QTest::newRow("no goods") << false << 0 << "3" << "4" << "错误：没有选中需调价的商品。";
    QTest::newRow("no reason") << true << -1 << "3" << "4" << "错误：必需选择一个调价的原因。";
    QTest::newRow("no price") << true << 0 << "" << "" << "错误：没有可供修改的数据，操作被取消。";
    // One bad price is enough for a refusal, even with the other box left empty.
    QTest::newRow("wholesale zero") << true << 0 << "0" << "" << "错误：数据有误。";
    QTest::newRow("selling letters") << true << 2 << "" << "abc" << "错误：数据有误。";
  }
  void refusedAdjustmentsWriteNothing() {
    QFETCH(bool, pickGoods);
    QFETCH(int, reason);
    QFETCH(QString, wholesale);
    QFETCH(QString, selling);
    GuiHarness h;
    if (!Enter(h)) QSKIP("the category list comes from FillCategoryListBox");
    if (pickGoods) ClickRow(h.Find<ui::ListView>("超级列表框2"), 0);
    h.Type("编辑框44", wholesale);
    h.Type("编辑框45", selling);
    h.Find<QComboBox>("组合框9")->setCurrentIndex(reason);
    // Taken after typing, so the comparison below also proves that a refusal leaves the typed
    // prices in their boxes for correction.
    const QStringList before = FormTexts(h);
    h.Click("进货确定按钮3");
    QTEST(h.StatusText(), "message");
    QCOMPARE(FormTexts(h), before);
    QCOMPARE(Documents(h), 0);
    // Rows come back in the order Enter inserted them, 690 and then 691, each with its starting
    // prices.
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"售价\",\"批发价\" FROM \"库存表\" ORDER BY rowid")),
             (store::Rows{{"3", "2.8"}, {"4", "3.5"}}));
  }

  void cancelEmptiesTheFormAndKeepsTheReason() {
    GuiHarness h;
    if (!Enter(h)) QSKIP("the category list comes from FillCategoryListBox");
    ClickRow(h.Find<ui::ListView>("超级列表框2"), 0);
    h.Type("编辑框44", "3");
    // A valid wholesale price beside a selling price of 0 is refused, which puts an error in the
    // status bar for the cancel to clear.
    h.Type("编辑框45", "0");
    h.Find<QComboBox>("组合框9")->setCurrentIndex(2);
    h.Click("进货确定按钮3");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：数据有误。"));
    h.Click("进货取消按钮1");
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(FormTexts(h), (QStringList{"", "", "", "", "", "", ""}));
    QCOMPARE(h.Find<QComboBox>("组合框9")->currentIndex(), 2);
    QCOMPARE(Documents(h), 0);
  }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(AdjustTest)
#include "tst_adjust.moc"
