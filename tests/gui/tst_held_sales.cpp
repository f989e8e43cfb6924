/*
 * Drives the checkout page through GuiHarness to check that a held sale can be listed, recalled,
 * sold or dropped without being lost or sold twice. Each test starts its own harness, stocks the
 * goods with StockABC, scans lines, and uses the hold and recall buttons or keys. It then compares
 * what the cashier sees, the status bar and the grid, with what the tables hold. Answers to
 * dialogs have to be queued on the harness before the click or key that opens them. The clock is
 * pinned to SaleMoment, which fixes the listed times and the year in the 2019 table names.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include "fresh_database_helper.h"
#include "held/held_panel.h"
#include "login_gui_helper.h"
#include "members/member_options.h"
#include "members/member_registration.h"
#include "operators/rights.h"
#include "sales_gui_helper.h"
#include "weighed/weighed_goods.h"

using namespace sales_gui;

namespace {

// Goods A at 2.50, B at 10 and C at 1, ten of each in stock.
void StockABC(GuiHarness &h) {
  // Prices are given as text, and the grid shows them as written: a line reads 2.50 as its price
  // but 2.5 as its computed subtotal.
  AddStock(h,
           {{"条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
  AddStock(h, {{"条码", "C"}, {"商品名称", "橡皮"}, {"售价", "1"}, {"数量", "10"}});
}

// Also serves as a check that the right dialog opened: any other one ends the whole run through
// qFatal, because no list could be handed back to go on with.
QTreeWidget *ListIn(QWidget *dialog) {
  if (dialog->objectName() != QStringLiteral("取单窗口")) {
    qFatal("expected the held-sales list, got %s", qPrintable(dialog->objectName()));
  }
  return dialog->findChild<QTreeWidget *>(QStringLiteral("挂单列表"));
}

// Reads the rows in display order. The tests rely on column 0 being the time of holding, 2 the
// number of lines, 3 the amount, 4 the member's card and the last one the flag.
QList<QStringList> Rows(QTreeWidget *list) {
  QList<QStringList> rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QStringList row;
    for (int c = 0; c < list->columnCount(); ++c) row.append(list->topLevelItem(r)->text(c));
    rows.append(row);
  }
  return rows;
}

// "取 单", the list's rows read into *seen, row chosen and Enter pressed.
void RecallRow(GuiHarness &h, int row, QList<QStringList> *seen = nullptr) {
  // The answer runs while the click below has the list open, so seen only has to live until
  // RecallRow returns.
  h.AnswerWith([row, seen](QWidget *dialog) {
    QTreeWidget *list = ListIn(dialog);
    if (seen != nullptr) *seen = Rows(list);
    // Row 0 is the sale held first; later ones follow in the order they were held.
    list->setCurrentItem(list->topLevelItem(row));
    QTest::keyClick(list, Qt::Key_Return);
  });
  h.Click("取单按钮");
  // QVERIFY returns from this helper only: the test is marked as failed, but the caller carries on
  // with its next line.
  QVERIFY(h.AllAnswered());
}

// What the grid's lines are: name, price, quantity, subtotal, top first.
QList<QStringList> GridLines(GuiHarness &h) {
  QList<QStringList> lines;
  for (int k = 1; k <= Lines(h); ++k) {
    // A sale line takes three grid rows, the first line starting at row 1: k = 1 gives r = 1 and k
    // = 2 gives r = 4. The name stands one row below the line's first row, in column 0.
    const int r = 3 * k - 2;
    lines.append({Cell(h, r + 1, 0), Cell(h, r, 2), Cell(h, r, 3), Cell(h, r, 4)});
  }
  return lines;
}

// Counts the stored rows whatever their state, so a sale that was recalled but not yet checked out
// is still included.
qint64 HeldCount(GuiHarness &h) { return h.Db().RecordCount(store::HeldSalesTable); }

void Checkout(GuiHarness &h) {
  h.Click("按钮2");
  QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")),
           qPrintable(h.StatusText()));
}

// Answers the message box that opens from inside another dialog's answer (the harness answers
// one dialog at a time) with button, keeping its text in *text.
void AnswerNestedMessageBox(QMessageBox::StandardButton button, QString *text) {
  // Has to be called before the click that opens the box. That click blocks in the box's own event
  // loop, and the timer fires from inside it; text must stay alive until then.
  QTimer::singleShot(20, [button, text] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) qFatal("expected a message box");
    *text = box->text();
    // The text is copied before this click because the click closes the box.
    box->button(button)->click();
  });
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each test and
// cleanupTestCase() once at the end. A slot ending in _data supplies the rows for the test of the
// same name.
class HeldSalesTest : public QObject {
  Q_OBJECT
 private slots:
  // Pinning again before each test undoes the later time that heldOverADayIsFlagged() sets.
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void threeHeldSalesOutliveARestartAndAreEachSoldOnce() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    // Repeated scans of one code add to the same line, so this sale is held as one line of 3 ×
    // 2.50 = 7.50.
    for (int i = 0; i < 3; ++i) Scan(h, "A");
    h.Click("挂单按钮");
    QCOMPARE(h.StatusText(), held::HeldDoneMessage(1));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("0.00"));
    // The cashier's own price is part of the sale.
    Scan(h, "B");
    // Row 1, column 2 is the price of the top line.
    EditCell(h, 1, 2, "12");
    h.Click("挂单按钮");
    Scan(h, "C");
    Scan(h, "A");
    h.Click("挂单按钮");
    QCOMPARE(h.StatusText(), held::HeldDoneMessage(3));
    QCOMPARE(HeldCount(h), 3);

    h.Restart();
    // Changes A's price after it was held. The list still shows the amounts from the time of
    // holding, while a recalled line takes the new price: 3 × 2.80 = 8.4.
    h.Db().Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '2.80' WHERE \"条码\" = 'A'"));
    QList<QStringList> seen;
    RecallRow(h, 0, &seen);
    QCOMPARE(seen, QList<QStringList>({{"2019-01-05 09:40", "", "1", "7.50", "", ""},
                                       {"2019-01-05 09:40", "", "1", "12.00", "", ""},
                                       {"2019-01-05 09:40", "", "2", "3.50", "", ""}}));
    QCOMPARE(GridLines(h), QList<QStringList>({{"铅笔", "2.80", "3", "8.4"}}));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已取单，共1行。价格已变：铅笔 2.50→2.80，请告知顾客。"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("8.4"));
    Checkout(h);

    RecallRow(h, 0, &seen);
    QCOMPARE(seen.size(), 2);
    // The typed 12 survives the recall although the goods sell at 10, and no price change is
    // announced for it.
    QCOMPARE(GridLines(h), QList<QStringList>({{"本子", "12", "1", "12"}}));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已取单，共1行。"));
    Checkout(h);

    RecallRow(h, 0, &seen);
    QCOMPARE(seen.size(), 1);
    // A was scanned after C, so it stands on top. The sale now comes to 2.80 + 1 = 3.8 instead of
    // the 3.50 it was held at.
    QCOMPARE(GridLines(h),
             QList<QStringList>({{"铅笔", "2.80", "1", "2.8"}, {"橡皮", "1", "1", "1"}}));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已取单，共2行。价格已变：铅笔 2.50→2.80，请告知顾客。"));
    Checkout(h);

    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "总金额"),
             QStringList({"8.4", "12", "3.8"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "商品名称"),
             QStringList({"铅笔", "本子", "铅笔", "橡皮"}));
    // Stock falls once per sale: A goes from 10 to 6 (3 + 1 sold), B and C to 9 each.
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"6", "9", "9"}));
    QCOMPARE(HeldCount(h), 0);
    h.Click("取单按钮");
    QCOMPARE(h.StatusText(), held::NoHeldSalesMessage);
  }

  void keysHoldAndRecall() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    QCOMPARE(h.Find<QPushButton>("挂单按钮")->text(), QStringLiteral("挂 单 (F6)"));
    QCOMPARE(h.Find<QPushButton>("取单按钮")->text(), QStringLiteral("取 单 (F7)"));
    Scan(h, "B");
    h.PressKey("编辑框1", Qt::Key_F6);
    QCOMPARE(h.StatusText(), held::HeldDoneMessage(1));
    QCOMPARE(Lines(h), 0);
    // No row is chosen here: Enter right after opening has to recall the first sale.
    h.AnswerWith([](QWidget *dialog) { QTest::keyClick(ListIn(dialog), Qt::Key_Return); });
    h.PressKey("编辑框1", Qt::Key_F7);
    QVERIFY(h.AllAnswered());
    QCOMPARE(GridLines(h), QList<QStringList>({{"本子", "10", "1", "10"}}));
  }

  void memberWeighingAndDiscountComeBack() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    // With a stock of 0 the apples can still be weighed, held and sold.
    AddStock(h, {{"条码", "W"}, {"商品名称", "苹果"}, {"售价", "8"}, {"数量", "0"}});
    QCOMPARE(weighed::WriteWeighedGoods(
                 h.Db(), "W", weighed::WeighedGoods{"W", weighed::WeightUnit::Kilogram, 7}),
             QString());
    QCOMPARE(members::AddMember(h.Db(), {"M01", "王芳", "", "", "", "普通会员", ""}, SaleMoment),
             QString());
    h.Click("单选框10");
    h.Type("会员卡号框", "M01");
    h.PressEnter("会员卡号框");
    Scan(h, "C");
    // The weight is asked for during the scan, so its answer is queued first.
    h.AnswerInput("0.456");
    Scan(h, "W");
    sales::SaleGridView &grid = h.Window().Panels().sales->Grid();
    // 9折 on the apples.
    QCOMPARE(grid.SetLineDiscount(
                 1, discounts::CounterDiscount{discounts::DiscountKind::LineRate, 9000, 0,
                                               QStringLiteral("临期"), QString(), std::nullopt, 0}),
             QString());
    // The 90% rate turns 8 into 7.2, and 7.2 × 0.456 = 3.2832 is shown as 3.28. These lines are
    // the reference for the grid after the restart.
    const QList<QStringList> before = GridLines(h);
    QCOMPARE(before,
             QList<QStringList>({{"苹果", "7.2", "0.456", "3.28"}, {"橡皮", "1", "1", "1"}}));
    h.Click("挂单按钮");
    // Holding clears the customer as well as the lines, so the next sale does not start under this
    // member's card.
    QVERIFY(h.Find<QRadioButton>("单选框9")->isChecked());
    QVERIFY(!h.Find<QWidget>("会员信息框")->isVisible());
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "会员卡号"),
             QStringList({"M01"}));

    h.Restart();
    QList<QStringList> seen;
    RecallRow(h, 0, &seen);
    QCOMPARE(seen.first()[4], QStringLiteral("M01"));
    QCOMPARE(GridLines(h), before);
    QVERIFY(h.Find<QRadioButton>("单选框10")->isChecked());
    QCOMPARE(h.Find<QLineEdit>("会员卡号框")->text(), QStringLiteral("M01"));
    sales::SaleGridView &again = h.Window().Panels().sales->Grid();
    QVERIFY(again.WeighedOf(1).has_value());
    // The weight comes back as a whole number of thousandths: 0.456 is 456.
    QCOMPARE(again.WeighedOf(1)->quantity, 456);
    QVERIFY(again.LineDiscountOf(1).has_value());
    QCOMPARE(again.LineDiscountOf(1)->reason, QStringLiteral("临期"));
    Checkout(h);
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "客户卡号"), QStringList({"M01"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "数量"), QStringList({"0.456", "1"}));
    QCOMPARE(HeldCount(h), 0);
  }

  // A price the cashier typed stays, even one equal to the selling price under a member's
  // rate that would price the line lower.
  void typedPriceStaysUnderTheMembersRate() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    QVERIFY(members::WriteClassRatePercent(*h.Window().Shop(), "金卡会员", 80));
    QCOMPARE(members::AddMember(h.Db(), {"M02", "李明", "", "", "", "金卡会员", ""}, SaleMoment),
             QString());
    h.Click("单选框10");
    h.Type("会员卡号框", "M02");
    h.PressEnter("会员卡号框");
    Scan(h, "B");
    Scan(h, "A");
    // At 80% the member would pay 2.00 for A. The typed 2.50 equals the normal selling price, so
    // comparing prices alone could not tell that it was typed. B, left untouched, is priced at 8.
    EditCell(h, 1, 2, "2.50");
    const QList<QStringList> before = GridLines(h);
    QCOMPARE(before, QList<QStringList>({{"铅笔", "2.50", "1", "2.5"}, {"本子", "8", "1", "8"}}));
    h.Click("挂单按钮");
    RecallRow(h, 0);
    QCOMPARE(GridLines(h), before);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已取单，共2行。"));
  }

  // The same held sale is tried twice: the cashier's attempt must leave it stored and listed, the
  // owner's removes it once confirmed.
  void ownerDropsAHeldSaleACashierMayNot() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    Scan(h, "A");
    h.Click("挂单按钮");
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "操作员"), QStringList({"anna"}));
    h.AnswerWith([&h](QWidget *dialog) {
      // Called only for its check of the dialog's name.
      ListIn(dialog);
      dialog->findChild<QPushButton *>(QStringLiteral("删除挂单按钮"))->click();
      QCOMPARE(h.StatusText(), operators::NoRightMessage);
      QCOMPARE(ListIn(dialog)->topLevelItemCount(), 1);
      dialog->findChild<QPushButton *>(QStringLiteral("取单关闭按钮"))->click();
    });
    h.Click("取单按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(HeldCount(h), 1);
    QCOMPARE(Lines(h), 0);

    h.Restart();
    login_gui::LogIn(h, "boss", "boss1234");
    // Cancel first, then OK.
    QString asked;
    // Cancel must leave the sale stored and the list open. The second round then has the same sale
    // to drop, and asked ends up with the text of that last question.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
      h.AnswerWith([&asked, answer](QWidget *dialog) {
        ListIn(dialog);
        // Armed before the click, which does not return until the message box is answered.
        AnswerNestedMessageBox(answer, &asked);
        dialog->findChild<QPushButton *>(QStringLiteral("删除挂单按钮"))->click();
        // The last one dropped closes the list.
        QCOMPARE(dialog->isVisible(), answer == QMessageBox::Cancel);
        if (dialog->isVisible())
          dialog->findChild<QPushButton *>(QStringLiteral("取单关闭按钮"))->click();
      });
      h.Click("取单按钮");
      QVERIFY(h.AllAnswered());
      QCOMPARE(HeldCount(h), answer == QMessageBox::Ok ? 0 : 1);
    }
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已删除挂单。"));
    QVERIFY2(asked.startsWith("确定删除这张挂单吗？\n2019-01-05 09:40，1行，2.50元。"),
             qPrintable(asked));
    QCOMPARE(Lines(h), 0);
  }

  // A recalled sale stays stored until it is sold: the window closed over it lists it again.
  void recalledSaleLeftOnTheGridIsListedAgain() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    Scan(h, "B");
    h.Click("挂单按钮");
    RecallRow(h, 0);
    QCOMPARE(Lines(h), 2);
    // Recalling does not delete the stored row but moves it to another state, which keeps it out
    // of the list while the sale is being rung up.
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "状态"), QStringList({"在收银"}));
    // Not listed while it is on this grid, even once its lines are gone.
    h.Find<QTableWidget>("高级表格1")->setCurrentCell(1, 0);
    h.Window().Panels().sales->Grid().DeleteSaleLine();
    // The remaining line has moved up to row 1, so the same cell is chosen again.
    h.Find<QTableWidget>("高级表格1")->setCurrentCell(1, 0);
    h.Window().Panels().sales->Grid().DeleteSaleLine();
    QCOMPARE(Lines(h), 0);
    h.Click("取单按钮");
    QCOMPARE(h.StatusText(), held::NoHeldSalesMessage);

    // Closing without a checkout or a cancel is what puts the sale back on the list, marked with
    // the flag.
    h.Close();
    h.Start();
    QList<QStringList> seen;
    RecallRow(h, 0, &seen);
    QCOMPARE(seen.first().last(), held::NotCheckedOutFlag);
    // Both lines return although they were deleted from the grid: those deletions never reached
    // the stored sale.
    QCOMPARE(GridLines(h),
             QList<QStringList>({{"本子", "10", "1", "10"}, {"铅笔", "2.50", "1", "2.5"}}));
    Checkout(h);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(HeldCount(h), 0);
  }

  // Cancelling a recalled sale removes its stored row too, and no sale is recorded.
  void cancelledRecalledSaleIsGone() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    h.Click("挂单按钮");
    RecallRow(h, 0);
    h.Click("按钮30");
    QCOMPARE(Lines(h), 0);
    QCOMPARE(HeldCount(h), 0);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
  }

  // Held again after a recall, it is the same held sale, not a second one.
  void recalledSaleHeldAgainIsOneHeldSale() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    h.Click("挂单按钮");
    RecallRow(h, 0);
    Scan(h, "C");
    h.Click("挂单按钮");
    // The message counts 1 held sale, not 2: the stored row is updated to two lines and returns to
    // its held state.
    QCOMPARE(h.StatusText(), held::HeldDoneMessage(1));
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "行数"), QStringList({"2"}));
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "状态"), QStringList({"挂起"}));
    RecallRow(h, 0);
    QCOMPARE(GridLines(h),
             QList<QStringList>({{"橡皮", "1", "1", "1"}, {"铅笔", "2.50", "1", "2.5"}}));
  }

  void goodsGoneMeanwhileStayHeld() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    Scan(h, "B");
    Scan(h, "C");
    h.Click("挂单按钮");
    // Only B disappears from stock, so the recall can bring back two of the three lines.
    h.Db().Exec(QStringLiteral("DELETE FROM \"库存表\" WHERE \"条码\" = 'B'"));
    RecallRow(h, 0);
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：“本子”已不在库存中，不能取回，仍留在挂单中；其余2行已取回。"));
    QCOMPARE(GridLines(h),
             QList<QStringList>({{"橡皮", "1", "1", "1"}, {"铅笔", "2.50", "1", "2.5"}}));
    // The sale is split into two stored rows: the lines now on the grid, and the one that could
    // not come back. The checkout below removes only the first.
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "状态"),
             QStringList({"在收银", "挂起"}));
    Checkout(h);
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "行数"), QStringList({"1"}));
    // What is left cannot come back either, and is not lost for trying.
    QList<QStringList> seen;
    RecallRow(h, 0, &seen);
    // The amount is empty for the part left behind.
    QCOMPARE(seen, QList<QStringList>({{"2019-01-05 09:40", "", "1", "", "", ""}}));
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：“本子”已不在库存中，这张挂单不能取回，仍留在挂单中。"));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(HeldCount(h), 1);
  }

  // Each row gives the starting state, the button to press and the refusal expected on the status
  // bar.
  void refusals_data() {
    QTest::addColumn<bool>("linesOnGrid");
    QTest::addColumn<bool>("anythingHeld");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("hold with nothing")
        << false << false << "挂单按钮" << held::NothingToHoldMessage;
    QTest::newRow("recall with nothing held")
        << false << false << "取单按钮" << held::NoHeldSalesMessage;
    QTest::newRow("recall over a sale")
        << true << true << "取单按钮" << held::RecallOverSaleMessage();
  }
  void refusals() {
    QFETCH(bool, linesOnGrid);
    QFETCH(bool, anythingHeld);
    QFETCH(QString, button);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    StockABC(h);
    // Holding comes before the scan of C because it empties the grid. Done the other way round, C
    // would be held along with A and no line would be left to block the recall.
    if (anythingHeld) {
      Scan(h, "A");
      h.Click("挂单按钮");
    }
    if (linesOnGrid) Scan(h, "C");
    // Taken before the click, to show that a refusal changes neither the stored sales nor the
    // grid.
    const qint64 held = HeldCount(h);
    const QList<QStringList> lines = GridLines(h);
    h.Click(button);
    QCOMPARE(h.StatusText(), message);
    QCOMPARE(HeldCount(h), held);
    QCOMPARE(GridLines(h), lines);
  }

  void heldOverADayIsFlagged() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    h.Click("挂单按钮");
    // The clock moves on two days after the hold; the list must still show the original time, now
    // with the flag.
    store::PinClockForTesting(SaleMoment.addDays(2));
    QList<QStringList> seen;
    h.AnswerWith([&seen](QWidget *dialog) {
      seen = Rows(ListIn(dialog));
      dialog->findChild<QPushButton *>(QStringLiteral("取单关闭按钮"))->click();
    });
    h.Click("取单按钮");
    QCOMPARE(seen,
             QList<QStringList>({{"2019-01-05 09:40", "", "1", "2.50", "", held::OverADayFlag}}));
    QCOMPARE(Lines(h), 0);
  }

  // A checkout that fails leaves the recalled sale held; the one that goes through removes it.
  void failedCheckoutKeepsTheHeldSale() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    h.Click("挂单按钮");
    RecallRow(h, 0);
    // Makes the stock update fail partway through the checkout. No sale may be recorded then, and
    // the held row must remain for the second attempt.
    FailWrites(h.Db(), "库存表", "UPDATE", "磁盘已满");
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith("错误：") && h.StatusText().contains("磁盘已满"),
             qPrintable(h.StatusText()));
    QCOMPARE(HeldCount(h), 1);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 0);
    StopFailingWrites(h.Db(), "库存表");
    Checkout(h);
    QCOMPARE(HeldCount(h), 0);
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
  }

  void failedRecallLeavesTheSaleHeld() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    h.Click("挂单按钮");
    // A recall has to update the stored row's state. When that write fails, the lines must not
    // reach the grid, or the sale would be both on the grid and still listed as held.
    FailWrites(h.Db(), store::HeldSalesTable, "UPDATE", "磁盘已满");
    RecallRow(h, 0);
    QVERIFY2(
        h.StatusText().startsWith("错误：取单没有成功：") && h.StatusText().contains("磁盘已满"),
        qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(sales_fixture::Column(h.Db(), store::HeldSalesTable, "状态"), QStringList({"挂起"}));
    // Nothing of it is on the grid, so 取消 removes nothing.
    h.Click("按钮30");
    QCOMPARE(HeldCount(h), 1);
    StopFailingWrites(h.Db(), store::HeldSalesTable);
    RecallRow(h, 0);
    QCOMPARE(GridLines(h), QList<QStringList>({{"铅笔", "2.50", "1", "2.5"}}));
  }

  void failedHoldKeepsTheSaleOnTheGrid() {
    GuiHarness h;
    h.Start();
    StockABC(h);
    Scan(h, "A");
    // The grid may be cleared only once the sale is stored; with the insert failing, it is the
    // sole place the sale still exists.
    FailWrites(h.Db(), store::HeldSalesTable, "INSERT", "磁盘已满");
    h.Click("挂单按钮");
    QVERIFY2(
        h.StatusText().startsWith("错误：挂单没有保存：") && h.StatusText().contains("磁盘已满"),
        qPrintable(h.StatusText()));
    QCOMPARE(GridLines(h), QList<QStringList>({{"铅笔", "2.50", "1", "2.5"}}));
    QCOMPARE(HeldCount(h), 0);
  }
};

// Supplies main() and runs the class above. The .moc file is included because a class with
// Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(HeldSalesTest)
#include "tst_held_sales.moc"
