/*
 * Drives the reordering windows through the main window. Each test starts its own GuiHarness,
 * seeds goods and a purchase with BuyDrinks, and queues the answer to a dialog with AnswerWith
 * before clicking the button that opens it, because the dialog is worked while that click is still
 * running. Results are then read back from the status bar, the list models and the database. The
 * stock quantities run through everything: the expected figures follow from 4 可乐 bought at 2.5 and
 * 20 雪碧 bought at 3.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

#include "login_gui_helper.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "reorder/purchase_orders.h"
#include "reorder/purchase_suggestions_dialog.h"
#include "reorder/stock_levels.h"
#include "reorder/reorder_fixture_helper.h"
#include "reorder/supplier_return.h"
#include "reorder/supplier_return_dialog.h"
#include "sales_gui_helper.h"
#include "store/clock.h"

using namespace sales_gui;

// The stock page's reordering driven like the owner does: levels, the "低于下限" filter and the
// notices, the suggestions becoming an order taken in on the purchase page, a return to the
// supplier, and all of it refused to a cashier.
namespace {

// The year is part of the table names queried below, such as 2026采购单, and the date is the one
// picked in the calendar, so a change here has to reach those names too.
const QDateTime Moment(QDate(2026, 3, 5), QTime(15, 0));
const QString Fresh = QStringLiteral("鲜丰食品");

// 可乐 (4 in stock) and 雪碧 (20) bought from 鲜丰食品, the category listed on the stock page.
QString BuyDrinks(GuiHarness &h) {
  // OpenStockOf looks the category up in the page's list, so it has to be stored before that page
  // is opened.
  h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')"));
  AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "6901"}, {"商品名称", "可乐"}, {"单位", "瓶"}});
  AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "6902"}, {"商品名称", "雪碧"}, {"单位", "瓶"}});
  // Gives back the purchase number, which returnToTheSupplier types into the return window.
  return reorder_fixture::Buy(h.Db(), Fresh, {{"6901", "可乐", "2.5", "4"}, {"6902", "雪碧", "3", "20"}},
                              Moment.addDays(-2));
}

// Opens the stock page and picks the category by its exact name; selecting the item is enough to
// list its goods.
void OpenStockOf(GuiHarness &h, const QString &category) {
  h.Click("按钮6");
  auto *categories = h.Find<QListWidget>("列表框2");
  const QList<QListWidgetItem *> found = categories->findItems(category, Qt::MatchExactly);
  QVERIFY(!found.isEmpty());
  categories->setCurrentItem(found.first());
}

// Counts the rows of the list's model, so goods left out by the category or the filter are not
// counted.
int StockRows(GuiHarness &h) { return h.Find<ui::ListView>("超级列表框8")->Model()->RowCount(); }
QString StockCell(GuiHarness &h, int row, int column) {
  return h.Find<ui::ListView>("超级列表框8")->Model()->Cell(row, column);
}

// The quantity comes back as stored text, so callers compare strings such as "22".
QString Quantity(GuiHarness &h, const QString &barcode) {
  return h.Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"), {barcode});
}

void Type(QWidget *dialog, const QString &box, const QString &text) {
  dialog->findChild<QLineEdit *>(box)->setText(text);
}

}  // namespace

class ReorderGuiTest : public QObject {
  Q_OBJECT
 private slots:
  // theOwnersAlone adds accounts and signs in for each of its six rows, so the hashing cost would
  // be paid again every time.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Runs before each test and each data row, so every one begins at the same moment.
  void init() { store::PinClockForTesting(Moment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void levelsTheFilterAndTheNotices() {
    GuiHarness h;
    h.Start();
    BuyDrinks(h);
    OpenStockOf(h, "饮料");
    QCOMPARE(StockRows(h), 2);
    h.ClickRow("超级列表框8", 0);
    QString refused;
    // The first save, with 五 as the level, must be refused and leave the window open for
    // correction. The message is copied out by reference because the dialog's labels are only at
    // hand inside this answer.
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("库存上下限窗口"));
      Type(dialog, "下限编辑框", "五");
      ClickIn(dialog, "上下限保存按钮");
      refused = dialog->findChild<QLabel *>("上下限提示")->text();
      QVERIFY(dialog->isVisible());
      Type(dialog, "下限编辑框", "5");
      Type(dialog, "上限编辑框", "24");
      ClickIn(dialog, "上下限保存按钮");
    });
    h.Click("上下限按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(refused, reorder::LevelNotNumberMessage.arg("可乐", "下限"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已保存“可乐”的库存上下限。"));

    h.Click("低于下限选择框");
    // 可乐 stays with 4 against a level of 5; 雪碧 has no level yet and drops out.
    QCOMPARE(StockRows(h), 1);
    QCOMPARE(StockCell(h, 0, 1), QStringLiteral("6901"));
    QVERIFY(h.StatusText().startsWith(QStringLiteral("提示：有1种商品低于库存下限（如“可乐”库存4，下限5）")));
    // Picking the category again lists it whole.
    h.Find<QListWidget>("列表框2")->clearSelection();
    OpenStockOf(h, "饮料");
    QCOMPARE(StockRows(h), 2);
    QVERIFY(!h.Find<QCheckBox>("低于下限选择框")->isChecked());

    // After a restart the notice can only come from the stored levels, not from anything the old
    // window held.
    h.Restart();
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：有1种商品低于库存下限（如“可乐”")),
             qPrintable(h.StatusText()));

    // A sale that takes 雪碧 below its level says so after the checkout's own words.
    QCOMPARE(reorder::SaveStockLevel(h.Db(), {"6902", "雪碧"}, "19", ""), QString());
    // BuyDrinks gives the goods no selling price, so one is set before they are sold.
    h.Db().Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '3.5'"));
    Scan(h, "6902");
    Scan(h, "6902");
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")), qPrintable(h.StatusText()));
    // Two scans take 雪碧 from 20 to 18, under 19. 可乐 is still below its level too, yet the count is
    // 1: the checkout notice covers the goods just sold.
    QVERIFY2(h.StatusText().contains(QStringLiteral("提示：有1种商品低于库存下限（如“雪碧”库存18，下限19）")),
             qPrintable(h.StatusText()));
  }

  void suggestionsBecomeAnOrderTakenInOnThePurchasePage() {
    GuiHarness h;
    h.Start();
    BuyDrinks(h);
    QCOMPARE(reorder::SaveStockLevel(h.Db(), {"6901", "可乐"}, "5", "24"), QString());
    QTemporaryDir outside;
    const QString exported = QDir(outside.path()).filePath("采购单.csv");
    QString exportText;
    h.Click("按钮6");
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("进货建议窗口"));
      auto *suggestions = dialog->findChild<QTableWidget *>("进货建议表");
      QCOMPARE(suggestions->rowCount(), 1);
      using D = reorder::PurchaseSuggestionsDialog;
      QCOMPARE(suggestions->item(0, D::NameColumn)->text(), QStringLiteral("可乐"));
      // The suggestion fills up to the upper level: 24 less the 4 in stock makes 20.
      QCOMPARE(suggestions->item(0, D::QuantityColumn)->text(), QStringLiteral("20"));
      QCOMPARE(suggestions->item(0, D::ReasonColumn)->text(), reorder::BelowLevelReason);
      // The owner orders 18 instead; a quantity that is none is refused first.
      suggestions->item(0, D::QuantityColumn)->setText("1.5");
      ClickIn(dialog, "生成采购单按钮");
      QCOMPARE(dialog->findChild<QLabel *>("进货建议提示")->text(),
               reorder::LevelNotWholeMessage.arg("可乐", "采购数量"));
      suggestions->item(0, D::QuantityColumn)->setText("18");
      ClickIn(dialog, "生成采购单按钮");
      auto *orders = dialog->findChild<QTableWidget *>("采购单表");
      QCOMPARE(orders->rowCount(), 1);
      // 18 ordered at the last purchase price of 2.5 come to 45.00.
      QCOMPARE(orders->item(0, 3)->text(), QStringLiteral("45.00"));
      // Called directly with a path, so no file has to be chosen in a dialog.
      exportText = qobject_cast<D *>(dialog)->ExportOrder(0, exported);
      orders->selectRow(0);
      ClickIn(dialog, "采购单入库按钮");
    });
    h.Click("进货建议按钮");
    QVERIFY(h.AllAnswered());
    QVERIFY2(exportText.startsWith(QStringLiteral("提示：采购单")), qPrintable(exportText));
    QVERIFY(QFileInfo::exists(exported));
    const QString order = h.Db().Scalar(QStringLiteral("SELECT \"自动单号\" FROM \"2026采购单\""));
    QCOMPARE(login_gui::Page(h), int(ui::PurchasePageIndex));
    // At this point the purchase page is only filled in; the stock changes when 进货确定按钮 is
    // confirmed.
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已按采购单%1填好进货单，核对后按“确  定”入库。").arg(order));
    ui::ListView *lines = h.Window().Form().purchase.purchaseLines;
    QCOMPARE(lines->Model()->RowCount(), 1);
    QCOMPARE(lines->Model()->Cell(0, purchasing::QuantityColumn), QStringLiteral("18"));

    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("保存成功")), qPrintable(h.StatusText()));
    // The 4 in stock plus the 18 taken in.
    QCOMPARE(Quantity(h, "6901"), QStringLiteral("22"));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"状态\" FROM \"2026采购单\"")), reorder::ReceivedOrderState);
    // The document query lists the order with its lines.
    h.Click("按钮8");
    h.Find<QCalendarWidget>("月历2")->setSelectedDate(Moment.date());
    h.Click("采购单选框");
    h.Click("按钮24");
    QCOMPARE(h.Find<ui::ListView>("超级列表框9")->Model()->RowCount(), 1);
    QCOMPARE(h.Find<ui::ListView>("超级列表框9")->Model()->Cell(0, 0), order);
  }

  void returnToTheSupplier() {
    GuiHarness h;
    h.Start();
    const QString purchase = BuyDrinks(h);
    h.Click("按钮6");
    QString above;
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("供应商退货窗口"));
      Type(dialog, "退货进货单号编辑框", purchase);
      // Return in the number box is what loads the purchase's lines; setting the text alone is not
      // relied on.
      QTest::keyClick(dialog->findChild<QLineEdit *>("退货进货单号编辑框"), Qt::Key_Return);
      auto *goods = dialog->findChild<QTableWidget *>("供应商退货表");
      QCOMPARE(goods->rowCount(), 2);
      using D = reorder::SupplierReturnDialog;
      // Row 1 is 雪碧, of which 20 were bought, so 21 is one too many.
      goods->item(1, D::QuantityColumn)->setText("21");
      ClickIn(dialog, "确认供应商退货按钮");
      above = dialog->findChild<QLabel *>("供应商退货提示")->text();
      goods->item(1, D::QuantityColumn)->setText("5");
      goods->item(1, D::ReturnPriceColumn)->setText("2.8");
      ClickIn(dialog, "确认供应商退货按钮");
    });
    h.Click("供应商退货按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(above, reorder::ReturnAboveBoughtMessage.arg("雪碧", "21", "20", "20", "0"));
    const QString number = h.Db().Scalar(QStringLiteral("SELECT \"自动单号\" FROM \"2026供货商退货单\""));
    // The supplier owes 5 × 2.8 = 14.00, while the goods cost 5 × 3 = 15.00.
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已退货给“鲜丰食品”，退货单号%1，供货商应退14.00元（成本15.00元）。").arg(number));
    QCOMPARE(Quantity(h, "6902"), QStringLiteral("15"));
    // The 可乐 row was left alone in the window, so its stock must not move.
    QCOMPARE(Quantity(h, "6901"), QStringLiteral("4"));
    h.Click("按钮8");
    h.Find<QCalendarWidget>("月历2")->setSelectedDate(Moment.date());
    h.Click("供货商退货单选框");
    h.Click("按钮24");
    QCOMPARE(h.Find<ui::ListView>("超级列表框9")->Model()->RowCount(), 1);
  }

  // The owner's alone: a cashier is told and nothing opens or changes.
  void theOwnersAlone_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("who");
    for (const char *button : {"上下限按钮", "进货建议按钮", "供应商退货按钮"}) {
      QTest::addRow("%s/cashier", button) << button << "anna";
      QTest::addRow("%s/owner", button) << button << "boss";
    }
  }
  void theOwnersAlone() {
    QFETCH(QString, button);
    QFETCH(QString, who);
    GuiHarness h;
    h.Start();
    BuyDrinks(h);
    // Saved before anyone signs in, since the notice checked below appears at the sign-in.
    QCOMPARE(reorder::SaveStockLevel(h.Db(), {"6901", "可乐"}, "5", "24"), QString());
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, who, who + "1234");
    const bool owner = who == QStringLiteral("boss");
    // The owner hears of the low stock at signing in; the cashier does not.
    QCOMPARE(h.StatusText().startsWith(QStringLiteral("提示：有1种商品低于库存下限")), owner);
    OpenStockOf(h, "饮料");
    // A row is selected for the cashier as well, so a refusal cannot come from a missing
    // selection.
    h.ClickRow("超级列表框8", 0);
    bool opened = false;
    h.AnswerWith([&](QWidget *dialog) {
      opened = true;
      dialog->close();
    });
    h.Click(button);
    QCOMPARE(opened, owner);
    if (!owner) {
      // The cashier's click opens no dialog, so the queued answer is still waiting and has to be
      // dropped.
      h.ForgetAnswers();
      QCOMPARE(h.StatusText(), operators::NoRightMessage);
    }
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc file must be included after it.
QTEST_MAIN(ReorderGuiTest)
#include "tst_reorder.moc"
