#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "sales/counter_keys.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

// Where the keyboard's next key goes: the focused control, or, while a window is still
// being activated, the control that gets the focus when it is.
QWidget *KeyTarget() {
  if (QWidget *focus = QApplication::focusWidget()) return focus;
  if (QWidget *modal = QApplication::activeModalWidget()) {
    return modal->focusWidget() ? modal->focusWidget() : modal;
  }
  return nullptr;
}

// A key as the keyboard sends it: to whatever has the focus now.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget *focus = KeyTarget();
  QVERIFY2(focus != nullptr, "no control has the focus");
  QTest::keyClick(focus, key, modifiers);
  QCoreApplication::processEvents();
}
void TypeKeys(const QString &text) {
  QWidget *focus = KeyTarget();
  QVERIFY2(focus != nullptr, "no control has the focus");
  QTest::keyClicks(focus, text);
  QCoreApplication::processEvents();
}
void ScanByKeys(const QString &barcode) {
  TypeKeys(barcode);
  Press(Qt::Key_Return);
}
QString FocusName() {
  QWidget *focus = KeyTarget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Where the focus goes when the main window is active again after a dialog.
QString WindowFocusName(GuiHarness &h) {
  QWidget *focus = h.Window().focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

void PaymentWindowOn(GuiHarness &h) {
  store::WriteIni(h.FilePath("config.ini"), "选项", "结算时收款找零", "真");
}

// Pencils at 2.50 and notebooks at 10.
void StockShelf(GuiHarness &h) {
  AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
  AddStock(h, {{"条码", "B"}, {"商品名称", "本子"}, {"售价", "10"}, {"数量", "10"}});
}

// Line k (1 = top) of the grid: its name, price and quantity.
QString LineName(GuiHarness &h, int k) { return Cell(h, 3 * k - 1, 0); }
QString LinePrice(GuiHarness &h, int k) { return Cell(h, 3 * k - 2, 2); }
QString LineQuantity(GuiHarness &h, int k) { return Cell(h, 3 * k - 2, 3); }

store::Rows Payments(GuiHarness &h) { return sales_fixture::All(h.Db(), "2019收款"); }

}  // namespace

class CounterKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // Scan, change a quantity, check out, pay cash with a quick amount and get the change:
  // nothing but keys, each going where the focus already is.
  void wholeSaleByKeysOnly() {
    GuiHarness h;
    PaymentWindowOn(h);
    h.Start();
    StockShelf(h);
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    ScanByKeys("A");
    ScanByKeys("B");
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    // The newest line's quantity, typed over.
    Press(Qt::Key_F3);
    TypeKeys("2");
    Press(Qt::Key_Return);
    QCOMPARE(LineName(h, 1), QStringLiteral("本子"));
    QCOMPARE(LineQuantity(h, 1), QStringLiteral("2"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("22.5"));
    // The next scan goes to the barcode box, not into the grid.
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    ScanByKeys("A");
    QCOMPARE(LineQuantity(h, 2), QStringLiteral("2"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("25"));
    QStringList seen;
    h.AnswerWith([&seen](QWidget *w) {
      seen << w->objectName() << FocusName();
      Press(Qt::Key_F6);  // the customer hands over 100
      seen << w->findChild<QLabel *>("找零标签")->text();
      Press(Qt::Key_Return);
    });
    Press(Qt::Key_F12);
    QVERIFY(h.AllAnswered());
    QCOMPARE(seen, QStringList({"收款窗口", "实收框", "75 元"}));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！找零75元。"));
    QCOMPARE(Payments(h), store::Rows({{"20190105090001", "现金", "25", "100", "75",
                                        "2019年1月5日9时40分7秒", "", "0"}}));
    QCOMPARE(Lines(h), 0);
    QCOMPARE(WindowFocusName(h), QStringLiteral("编辑框1"));
  }

  // A quantity typed and not yet confirmed goes in before the checkout counts the sale.
  void checkoutKeyTakesTheOpenEdit() {
    GuiHarness h;
    PaymentWindowOn(h);
    h.Start();
    StockShelf(h);
    ScanByKeys("B");
    Press(Qt::Key_F3);
    TypeKeys("3");
    QString due;
    h.AnswerWith([&due](QWidget *w) {
      due = w->findChild<QLabel *>("应收标签")->text();
      Press(Qt::Key_Escape);
    });
    Press(Qt::Key_F12);
    QTRY_VERIFY(h.AllAnswered());
    QCOMPARE(due, QStringLiteral("30 元"));
    QCOMPARE(LineQuantity(h, 1), QStringLiteral("3"));
    QCOMPARE(Lines(h), 1);  // back to the sale: nothing stored
    QCOMPARE(Payments(h), store::Rows());
  }

  // The price key opens the current line's price, else the newest line's.
  void priceKeyEditsTheCurrentLine_data() {
    QTest::addColumn<int>("pickedLine");  // 0: none picked
    QTest::addColumn<QString>("pencilPrice");
    QTest::addColumn<QString>("notebookPrice");
    QTest::newRow("newest line") << 0 << "2.50" << "8";
    QTest::newRow("picked line") << 2 << "8" << "10";
  }
  void priceKeyEditsTheCurrentLine() {
    QFETCH(int, pickedLine);
    QFETCH(QString, pencilPrice);
    QFETCH(QString, notebookPrice);
    GuiHarness h;
    h.Start();
    StockShelf(h);
    ScanByKeys("A");
    ScanByKeys("B");
    if (pickedLine > 0) Grid(h)->setCurrentCell(3 * pickedLine - 1, 0);
    Press(Qt::Key_F4);
    QCOMPARE(FocusName(), QString());  // the cell's editor has no name of its own
    TypeKeys("8");
    Press(Qt::Key_Return);
    QCOMPARE(LineName(h, 2), QStringLiteral("铅笔"));
    QCOMPARE(LinePrice(h, 2), pencilPrice);
    QCOMPARE(LinePrice(h, 1), notebookPrice);
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
  }

  // Every key reaches its action wherever the focus is on the sale page.
  void keysWorkWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focusOn");
    QTest::newRow("barcode box") << "编辑框1";
    QTest::newRow("sale grid") << "高级表格1";
    QTest::newRow("name search") << "编辑框2";
    QTest::newRow("name list") << "列表框3";
    QTest::newRow("checkout button") << "按钮2";
  }
  void keysWorkWhereverTheFocusIs() {
    QFETCH(QString, focusOn);
    GuiHarness h;
    h.Start();
    StockShelf(h);
    ScanByKeys("A");
    ScanByKeys("B");
    h.Find<QWidget>(focusOn)->setFocus();
    QCOMPARE(FocusName(), focusOn);
    Press(Qt::Key_Delete);
    QCOMPARE(Lines(h), 1);
    QCOMPARE(LineName(h, 1), QStringLiteral("铅笔"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已从本单删除“本子”。"));
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    h.Find<QWidget>(focusOn)->setFocus();
    Press(Qt::Key_F2);
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    h.Find<QWidget>(focusOn)->setFocus();
    Press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Lines(h), 0);
    QCOMPARE(WindowFocusName(h), QStringLiteral("编辑框1"));
  }

  // The name search by keys: the arrows walk its list without taking anything, Enter takes
  // the entry marked and sends the focus back to the barcode box.
  void nameSearchByKeys() {
    GuiHarness h;
    h.Start();
    AddStock(h, {{"条码", "P1"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    AddStock(h, {{"条码", "P2"}, {"商品名称", "铅笔刀"}, {"售价", "6"}, {"数量", "10"}});
    AddStock(h, {{"条码", "P3"}, {"商品名称", "铅笔盒"}, {"售价", "12"}, {"数量", "10"}});
    h.Type("编辑框2", "铅笔");  // as the input method puts it in
    auto *list = h.Find<QListWidget>("列表框3");
    QCOMPARE(list->count(), 3);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    QCOMPARE(Lines(h), 0);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(FocusName(), QStringLiteral("编辑框2"));
    const QString marked = list->item(1)->text();
    Press(Qt::Key_Return);
    QCOMPARE(Lines(h), 1);
    QVERIFY2(marked.contains(LineName(h, 1)), qPrintable(marked + " / " + LineName(h, 1)));
    QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
    // Enter with nothing marked takes the first entry.
    h.Type("编辑框2", "盒");
    QCOMPARE(list->count(), 1);
    Press(Qt::Key_Return);
    QCOMPARE(Lines(h), 2);
    QCOMPARE(LineName(h, 1), QStringLiteral("铅笔盒"));
  }

  // Del and Ctrl+Del edit a box that holds text; with nothing to delete they say so.
  void deleteKeysAndText() {
    GuiHarness h;
    h.Start();
    StockShelf(h);
    Press(Qt::Key_Delete);
    QCOMPARE(h.StatusText(), QStringLiteral("错误：本单还没有商品，请先扫码。"));
    ScanByKeys("A");
    TypeKeys("69");
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QStringLiteral("9"));
    Press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(h.Find<QLineEdit>("编辑框1")->text(), QString());
    QCOMPARE(Lines(h), 1);
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4}) {
      Press(Qt::Key_Delete);
      QCOMPARE(Lines(h), 0);
      h.Find<QLabel>("状态栏")->clear();
      Press(key);
      QCOMPARE(h.StatusText(), QStringLiteral("错误：本单还没有商品，请先扫码。"));
      QCOMPARE(FocusName(), QStringLiteral("编辑框1"));
      ScanByKeys("A");
    }
  }

  // The help card lists every key of the table; while it (or any dialog) is open the
  // counter's keys do nothing behind it. F1 closes it again.
  void helpCardListsEveryKey() {
    GuiHarness h;
    PaymentWindowOn(h);
    h.Start();
    StockShelf(h);
    ScanByKeys("A");
    QStringList rows;
    QStringList opened;
    h.AnswerWith([&](QWidget *w) {
      opened << w->objectName();
      auto *list = w->findChild<QTableWidget *>("快捷键列表");
      for (int r = 0; r < list->rowCount(); ++r) {
        rows << list->item(r, 0)->text() + " " + list->item(r, 1)->text();
      }
      Press(Qt::Key_F12);
      Press(Qt::Key_Delete);
      opened << QString::number(w->isVisible());
      Press(Qt::Key_F1);
      opened << QString::number(w->isVisible());
    });
    Press(Qt::Key_F1);
    QVERIFY(h.AllAnswered());
    QStringList expected;
    for (const sales::CounterKey &key : sales::CounterKeys()) {
      expected << sales::KeyText(key.action) + " " + key.what;
    }
    QCOMPARE(rows, expected);
    QVERIFY(rows.contains(QStringLiteral("F12 结算")));
    QVERIFY(rows.contains(QStringLiteral("Ctrl+Del 取消整单")));
    QCOMPARE(opened, QStringList({"快捷键", "1", "0"}));
    QCOMPARE(Lines(h), 1);  // neither checked out nor deleted behind the card
    QCOMPARE(Payments(h), store::Rows());
    QCOMPARE(WindowFocusName(h), QStringLiteral("编辑框1"));
  }

  // Away from the sale page the counter's keys are the other page's.
  void keysOnlyOnTheSalePage() {
    GuiHarness h;
    PaymentWindowOn(h);
    h.Start();
    StockShelf(h);
    ScanByKeys("A");
    h.Find<QPushButton>("按钮10")->click();  // 选项
    QVERIFY(!h.Find<QWidget>("编辑框1")->isVisible());
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &h.Window();
    QTest::keyClick(focus, Qt::Key_F12);
    QTest::keyClick(focus, Qt::Key_Delete);
    QCoreApplication::processEvents();
    QVERIFY(h.AllAnswered());
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Payments(h), store::Rows());
  }

  // A key held down acts once: no second checkout, no line after line deleted.
  void heldKeyActsOnce() {
    GuiHarness h;
    h.Start();
    StockShelf(h);
    ScanByKeys("A");
    ScanByKeys("B");
    QWidget *box = QApplication::focusWidget();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(box, &first);
    QApplication::sendEvent(box, &repeat);
    QApplication::sendEvent(box, &repeat);
    QCOMPARE(Lines(h), 1);
  }

  // The buttons of the sale page show their keys.
  void buttonsShowTheirKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("checkout") << "按钮2" << "结  算 (F12)";
    QTest::newRow("cancel") << "按钮30" << "取  消 (Ctrl+Del)";
    QTest::newRow("return") << "退货按钮" << "退  货 (F10)";
    QTest::newRow("member") << "单选框10" << "会员客户 (F8)";
    QTest::newRow("hand over") << "交班按钮" << "交班 (F11)";
  }
  void buttonsShowTheirKeys() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    GuiHarness h;
    h.Start();
    QCOMPARE(h.Find<QAbstractButton>(button)->text(), caption);
  }

  // F8 starts a member sale with the focus in the card box; F10 opens the return window.
  void memberAndReturnKeys() {
    GuiHarness h;
    h.Start();
    Press(Qt::Key_F8);
    QVERIFY(h.Find<QWidget>("会员信息框")->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("会员卡号框"));
    QString opened;
    h.AnswerWith([&opened](QWidget *w) {
      opened = w->objectName();
      Press(Qt::Key_Escape);
    });
    Press(Qt::Key_F10);
    QVERIFY(h.AllAnswered());
    QCOMPARE(opened, QStringLiteral("退货窗口"));
  }

  // 交班 by key in a shop without accounts: nothing to hand over, and it says so.
  void handOverWithoutAccounts() {
    GuiHarness h;
    h.Start();
    Press(Qt::Key_F11);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：本店没有设操作员账号，无需交班。"));
  }

  // In the payment window: F5 is 50 received, F7 the next way of payment, the focus
  // staying in 实收.
  void paymentWindowKeys() {
    GuiHarness h;
    PaymentWindowOn(h);
    h.Start();
    StockShelf(h);
    ScanByKeys("B");
    QStringList seen;
    h.AnswerWith([&seen](QWidget *w) {
      auto *way = w->findChild<QComboBox *>("收款方式");
      Press(Qt::Key_F5);
      seen << w->findChild<QLineEdit *>("实收框")->text()
           << w->findChild<QLabel *>("找零标签")->text();
      Press(Qt::Key_F7);
      seen << way->currentText() << FocusName();
      for (int i = 1; i < way->count(); ++i) Press(Qt::Key_F7);
      seen << way->currentText();
      TypeKeys("20");
      Press(Qt::Key_Return);
    });
    Press(Qt::Key_F12);
    QVERIFY(h.AllAnswered());
    QCOMPARE(seen, QStringList({"50", "40 元", "微信", "实收框", "现金"}));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！找零10元。"));
  }
};

QTEST_MAIN(CounterKeysTest)
#include "tst_counter_keys.moc"
