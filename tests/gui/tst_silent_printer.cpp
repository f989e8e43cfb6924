#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include "receipts/escpos.h"
#include "receipts/fake_printer_helper.h"
#include "receipts/printer_send.h"
#include "receipts/receipt_print_panel.h"
#include "sales_gui_helper.h"
#include "store/ini_file.h"

using namespace sales_gui;

namespace {

const QByteArray StatusRequest("\x10\x04", 2);

// Receipts after every sale on the network printer, the payment window on.
void TurnOn(GuiHarness &h, const FakePrinter &printer, const QString &replies = QString()) {
  const QString ini = h.FilePath("config.ini");
  store::WriteIni(ini, "选项", "结算时收款找零", "真");
  store::WriteIni(ini, "选项", "打印小票", "真");
  store::WriteIni(ini, "选项", "小票打印机", printer.Address());
  store::WriteIni(ini, "选项", "小票店名", "便民超市");
  if (!replies.isEmpty()) store::WriteIni(ini, "选项", "小票打印机应答", replies);
}

QString Found(GuiHarness &h) {
  return store::ReadIni(h.FilePath("config.ini"), "选项", "小票打印机检测结果");
}

// One sale of 铅笔 paid 5 in cash, and its receipt's print waited for: its failure, or "".
QString SellAndPrint(GuiHarness &h) {
  QSignalSpy printed(h.Window().Panels().receipts.get(), &receipts::ReceiptPrintPanel::PrintFinished);
  Scan(h, "A");
  h.AnswerWith([](QWidget *w) {
    auto *box = w->findChild<QLineEdit *>("实收框");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "5");
    QTest::keyClick(box, Qt::Key_Return);
  });
  h.Click("按钮2");
  // The print may have ended already, while the checkout waited on the books.
  if (printed.isEmpty() && !printed.wait(10000)) return QStringLiteral("no print");
  return printed.first().first().toString();
}

}  // namespace

class SilentPrinterTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // 自动: the first receipt finds out whether the printer answers, and the till remembers.
  // A printer that never answers prints without a false failure, and is not asked again; one
  // that answers is asked before and after every receipt.
  void firstPrintFindsOut_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("askedAgain");
    QTest::newRow("never answers") << int(FakePrinter::Mode::Silent) << "不应答" << false;
    QTest::newRow("answers") << int(FakePrinter::Mode::Answer) << "应答" << true;
  }
  void firstPrintFindsOut() {
    QFETCH(int, mode);
    QFETCH(QString, found);
    QFETCH(bool, askedAgain);
    FakePrinter printer(static_cast<FakePrinter::Mode>(mode));
    GuiHarness h;
    TurnOn(h, printer);
    h.Start();
    h.Window().Panels().receipts->SetTimeout(500);
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    QCOMPARE(Found(h), QString());
    QCOMPARE(SellAndPrint(h), QString());
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！找零2.5元。"));
    QCOMPARE(Found(h), found + QLatin1Char(' ') + printer.Address());
    const QByteArray first = printer.Bytes();
    QVERIFY(first.startsWith(receipts::PaperStatusRequest + QByteArray("\x1b\x40\x1c\x26", 4)));
    QVERIFY(printer.TextLines().contains(QStringLiteral("单号：20190105090001")));

    QCOMPARE(SellAndPrint(h), QString());
    QCOMPARE(h.Db().RecordCount("2019出库单"), 2);
    // The printer reads on a thread of its own: what the till sent may still be on its way in.
    QTRY_VERIFY(printer.Bytes().mid(first.size()).contains(QByteArray("\x1b\x40\x1c\x26", 4)));
    if (askedAgain) QTRY_VERIFY(printer.Bytes().mid(first.size()).contains(StatusRequest));
    QCOMPARE(printer.Bytes().mid(first.size()).contains(StatusRequest), askedAgain);
    QCOMPARE(printer.Connections(), 2);
  }

  // Set by hand in the receipt settings: 不应答 never asks, even a printer that would answer;
  // saving forgets what an earlier print found.
  void setByHand() {
    FakePrinter printer(FakePrinter::Mode::Answer);
    GuiHarness h;
    TurnOn(h, printer);
    store::WriteIni(h.FilePath("config.ini"), "选项", "小票打印机检测结果",
                    QStringLiteral("应答 ") + printer.Address());
    h.Start();
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    QString note;
    h.AnswerWith([&note](QWidget *w) {
      auto *replies = w->findChild<QComboBox *>("打印机应答");
      QCOMPARE(replies->currentText(), QStringLiteral("自动"));
      QCOMPARE(replies->count(), 3);
      replies->setCurrentIndex(replies->findText(QStringLiteral("不应答")));
      w->findChild<QPushButton *>("小票设置保存")->click();
      note = w->findChild<QLabel *>("小票设置提示")->text();
      w->findChild<QPushButton *>("小票设置关闭")->click();
    });
    h.Click("小票设置按钮");
    QCOMPARE(note, QStringLiteral("提示：收款与小票设置已保存。"));
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), "选项", "小票打印机应答"),
             QStringLiteral("不应答"));
    QCOMPARE(Found(h), QString());
    QCOMPARE(SellAndPrint(h), QString());
    QVERIFY(!printer.Bytes().contains(StatusRequest));
    QVERIFY(printer.Bytes().startsWith(QByteArray("\x1b\x40\x1c\x26", 4)));
    QCOMPARE(Found(h), QString());
  }

  // A printer that never answers and drops the receipt is still a failure the cashier reads,
  // with the sale kept.
  void silentPrinterThatDropsTheReceipt() {
    FakePrinter printer(FakePrinter::Mode::SilentResets);
    GuiHarness h;
    TurnOn(h, printer, QStringLiteral("不应答"));
    h.Start();
    h.Window().Panels().receipts->SetTimeout(500);
    AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.50"}, {"数量", "10"}});
    QCOMPARE(SellAndPrint(h), receipts::PrinterConnectionLost.arg(printer.Address()));
    QCOMPARE(h.Db().RecordCount("2019出库单"), 1);
    QCOMPARE(h.StatusText(), receipts::ReceiptFailed.arg(
                                 receipts::PrinterConnectionLost.arg(printer.Address())));
  }
};

QTEST_MAIN(SilentPrinterTest)
#include "tst_silent_printer.moc"
