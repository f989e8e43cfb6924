#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <QtTest>

#include "members/member_fixture_helper.h"
#include "members/member_records.h"
#include "operators/accounts.h"
#include "operators/password_hash.h"
#include "returns/return_dialog.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

namespace {

// Goods A at 2.50 (10 in stock) and B at 10 (10 in stock); a sale of A×3 and B×1 made at the
// counter, number 20190105090001.
const QString SaleNumber = QStringLiteral("20190105090001");

void SellAtTheCounter(GuiHarness &h) {
  AddGoods(h, {{"商品类别", "文具"}, {"商品条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}});
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"进价", "1.25"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"进价", "6"}, {"售价", "10"}, {"数量", "10"}});
  for (int i = 0; i < 3; ++i) Scan(h, "A");
  Scan(h, "B");
  h.Click("按钮2");
  QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
}

QTableWidget *Lines(QWidget *dialog) { return dialog->findChild<QTableWidget *>("退货明细表"); }
QString Text(QWidget *dialog, const QString &label) {
  return dialog->findChild<QLabel *>(label)->text();
}
void TypeInto(QWidget *dialog, const QString &box, const QString &text) {
  auto *edit = dialog->findChild<QLineEdit *>(box);
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}
// The row of the goods with this name in the return window's lines.
int RowOf(QWidget *dialog, const QString &name) {
  QTableWidget *lines = Lines(dialog);
  for (int row = 0; row < lines->rowCount(); ++row) {
    if (lines->item(row, returns::ReturnDialog::NameColumn)->text() == name) return row;
  }
  return -1;
}
void SetQuantity(QWidget *dialog, const QString &name, const QString &quantity) {
  Lines(dialog)->item(RowOf(dialog, name), returns::ReturnDialog::QuantityColumn)->setText(quantity);
}
QStringList RowCells(QWidget *dialog, const QString &name) {
  QStringList cells;
  QTableWidget *lines = Lines(dialog);
  for (int c = 1; c < lines->columnCount(); ++c) cells.append(lines->item(RowOf(dialog, name), c)->text());
  return cells;
}

}  // namespace

class ReturnsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // The cashier scans the receipt's number, ticks a line, changes its quantity and confirms:
  // the return is stored, the stock is back and the status bar says what to give back.
  void scanTickAndConfirm() {
    GuiHarness h;
    h.Start();
    SellAtTheCounter(h);
    QStringList seen;
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("退货窗口"));
      TypeInto(dialog, "退货单号框", SaleNumber);
      QCOMPARE(Lines(dialog)->rowCount(), 2);
      // 条码, 商品名称, 单价, 已售, 已退, 可退, 退货数量.
      QCOMPARE(RowCells(dialog, "铅笔"), QStringList({"A", "铅笔", "2.5", "3", "0", "3", ""}));
      Lines(dialog)->item(RowOf(dialog, "铅笔"), 0)->setCheckState(Qt::Checked);
      // A tick takes back all that is left; the cashier makes it two.
      QCOMPARE(Lines(dialog)->item(RowOf(dialog, "铅笔"), 7)->text(), QStringLiteral("3"));
      SetQuantity(dialog, "铅笔", "2");
      seen << Text(dialog, "应退金额标签");
      // A quantity beyond what is left is told at once and cannot be confirmed.
      SetQuantity(dialog, "铅笔", "4");
      seen << Text(dialog, "退货提示");
      QVERIFY(!dialog->findChild<QPushButton *>("确认退货按钮")->isEnabled());
      SetQuantity(dialog, "铅笔", "2");
      QTest::mouseClick(dialog->findChild<QPushButton *>("确认退货按钮"), Qt::LeftButton);
    });
    h.Click("退货按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(seen, QStringList({"应退金额：5元（按原付款方式退5元）",
                                "错误：铅笔最多还能退3，不能退4。"}));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：退货成功，退货单号2019010509T0001，应退5元（按原付款方式退5元）。"));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019退货单", "原单号"), QStringList({SaleNumber}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019退货详单", "数量"), QStringList({"2"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"9", "9"}));
  }

  // Before confirming, the window says what the member will owe when the points to take
  // back were spent, and refuses the part of a refund a switched-off card would take.
  void memberPointsAndSwitchedOffCard() {
    GuiHarness h;
    h.Start();
    SellAtTheCounter(h);
    member_fixture::Register(h.Db(), member_fixture::Form("M1"));
    // The sale made a member sale of 17 points, 12 of them redeemed since.
    h.Db().Exec("UPDATE \"2019出库单\" SET \"客户卡号\" = 'M1', \"本单积分\" = '17'");
    h.Db().Exec("UPDATE \"会员表\" SET \"拥有积分\" = '5'");
    const auto tickTheNotebook = [&](QWidget *dialog, QStringList &seen) {
      TypeInto(dialog, "退货单号框", SaleNumber);
      Lines(dialog)->item(RowOf(dialog, "本子"), 0)->setCheckState(Qt::Checked);
      seen << Text(dialog, "应退金额标签") << Text(dialog, "退货提示");
      seen << (dialog->findChild<QPushButton *>("确认退货按钮")->isEnabled() ? "可确认" : "不可确认");
      QTest::mouseClick(dialog->findChild<QPushButton *>("退货取消按钮"), Qt::LeftButton);
    };
    QStringList seen;
    h.AnswerWith([&](QWidget *dialog) { tickTheNotebook(dialog, seen); });
    h.Click("退货按钮");
    QCOMPARE(seen, QStringList({"应退金额：10元（按原付款方式退10元），扣回积分9（会员现有5积分，"
                                "退货后欠4积分，以后消费所得积分先抵扣）",
                                "", "可确认"}));

    // Paid from the stored value, and the card switched off since.
    members::WriteMemberRecord(h.Db(), {"M1", SaleMoment, members::StoredValuePaymentKind, "17.5",
                                        QString(), "0", QString(), QString(), SaleNumber});
    h.Db().Exec("UPDATE \"会员表\" SET \"有效性\" = '假'");
    seen.clear();
    h.AnswerWith([&](QWidget *dialog) { tickTheNotebook(dialog, seen); });
    h.Click("退货按钮");
    QCOMPARE(seen.value(1), QStringLiteral("错误：会员卡M1已停用：本次应退10元，其中10元须退回会员"
                                           "储值，要等会员卡恢复使用后才能退；用其他方式付款的部"
                                           "分现在最多可退0元。"));
    QCOMPARE(seen.value(2), QStringLiteral("不可确认"));
    QVERIFY(!h.Db().TableExists("2019退货单") || h.Db().RecordCount("2019退货单") == 0);
  }

  // Bad sale numbers are told in the window, and nothing is stored.
  void badSaleNumbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << "错误：请扫描或输入销售单号。";
    QTest::newRow("unknown") << "20190105099999" << "错误：没有找到销售单20190105099999。";
    QTest::newRow("last year") << "20180105090001" << "错误：没有找到销售单20180105090001。";
  }
  void badSaleNumbers() {
    QFETCH(QString, number);
    QFETCH(QString, problem);
    GuiHarness h;
    h.Start();
    SellAtTheCounter(h);
    QString shown;
    h.AnswerWith([&](QWidget *dialog) {
      TypeInto(dialog, "退货单号框", number);
      shown = Text(dialog, "退货提示");
      QCOMPARE(Lines(dialog)->rowCount(), 0);
      QTest::mouseClick(dialog->findChild<QPushButton *>("退货取消按钮"), Qt::LeftButton);
    });
    h.Click("退货按钮");
    QCOMPARE(shown, problem);
    QVERIFY(!h.Db().TableExists("2019退货单") || h.Db().RecordCount("2019退货单") == 0);
  }

  // Today's sales are offered in the window; choosing one lists its lines.
  void chooseFromTodaysSales() {
    GuiHarness h;
    h.Start();
    SellAtTheCounter(h);
    int rows = 0;
    h.AnswerWith([&](QWidget *dialog) {
      auto *choice = dialog->findChild<QComboBox *>("今日销售框");
      QCOMPARE(choice->count(), 2);
      QVERIFY(choice->itemText(1).startsWith(SaleNumber));
      choice->setCurrentIndex(1);
      emit choice->activated(1);
      rows = Lines(dialog)->rowCount();
      QTest::mouseClick(dialog->findChild<QPushButton *>("退货取消按钮"), Qt::LeftButton);
    });
    h.Click("退货按钮");
    QCOMPARE(rows, 2);
  }

  // "退货" on a sale of the document query opens the window with that sale.
  void fromTheSalesListing() {
    GuiHarness h;
    h.Start();
    SellAtTheCounter(h);
    h.Click("按钮8");
    h.Find<QCalendarWidget>("月历2")->setSelectedDate(SaleMoment.date());
    h.Click("单选框24");
    h.Click("单选框17");
    h.Click("按钮24");
    QString number;
    h.ChooseMenuItem("退货");
    h.AnswerWith([&](QWidget *dialog) {
      number = dialog->findChild<QLineEdit *>("退货单号框")->text();
      Lines(dialog)->item(0, 0)->setCheckState(Qt::Checked);
      Lines(dialog)->item(1, 0)->setCheckState(Qt::Checked);
      QTest::mouseClick(dialog->findChild<QPushButton *>("确认退货按钮"), Qt::LeftButton);
    });
    ui::ListView *list = h.Find<ui::ListView>("超级列表框9");
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualRect(list->Model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    QVERIFY(h.AllAnswered());
    QCOMPARE(number, SaleNumber);
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"10", "10"}));
    // The returns are a kind of their own in the query.
    h.Click("退货单选框");
    h.Click("按钮24");
    QCOMPARE(list->Model()->RowCount(), 1);
    QCOMPARE(list->Model()->Cell(0, 1), SaleNumber);
  }

  // A cashier may not take sales back: the money goes out of the drawer. The owner may.
  void returnsNeedTheOwner_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("opens");
    QTest::newRow("cashier") << "anna" << false;
    QTest::newRow("owner") << "boss" << true;
  }
  void returnsNeedTheOwner() {
    QFETCH(QString, account);
    QFETCH(bool, opens);
    GuiHarness h;
    h.Start();
    QCOMPARE(operators::AddAccount(h.Db(), "boss", "王", "boss1234", "boss1234", store::Now()), QString());
    QCOMPARE(operators::AddAccount(h.Db(), "anna", "李", "anna1234", "anna1234", store::Now()), QString());
    h.Restart();
    h.Find<QComboBox>("组合框10")->setEditText(account);
    h.Type("编辑框11", account + "1234");
    h.Click("登陆按钮");
    bool opened = false;
    if (opens) {
      h.AnswerWith([&](QWidget *dialog) {
        opened = true;
        dialog->close();
      });
    }
    h.Click("退货按钮");
    QCOMPARE(opened, opens);
    if (!opens) QCOMPARE(h.StatusText(), operators::NoRightMessage);
    h.ForgetAnswers();
  }
};

QTEST_MAIN(ReturnsWindowTest)
#include "tst_returns.moc"
