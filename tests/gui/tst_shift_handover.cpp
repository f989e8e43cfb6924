#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"
#include "members/member_fixture_helper.h"
#include "members/stored_value.h"
#include "operators/rights.h"
#include "payments/cash_drawer.h"
#include "receipts/fake_printer_helper.h"
#include "receipts/receipt_layout.h"
#include "returns/take_back_sale.h"
#include "sales/checkout.h"
#include "sales_gui_helper.h"
#include "shifts/shift_panel.h"
#include "shifts/shift_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/ini_file.h"
#include "store/till_name.h"

namespace {

const QDateTime LoginMoment(QDate(2019, 3, 5), QTime(9, 0));
const QDateTime HandOverMoment(QDate(2019, 3, 5), QTime(12, 0));
const QString Till = QStringLiteral("1号收银台");

template <class T>
T *In(QWidget *window, const QString &name) {
  T *control = window->findChild<T *>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

// The rows of a report list as caption=value.
QStringList Shown(QWidget *window, const QString &listName) {
  ui::ListView *list = In<ui::ListView>(window, listName);
  QStringList shown;
  for (int r = 0; r < list->Model()->rowCount(); ++r) {
    shown << list->Model()->index(r, 0).data().toString() + "=" +
                 list->Model()->index(r, 1).data().toString();
  }
  return shown;
}

QString Text(QWidget *window, const QString &label) { return In<QLabel>(window, label)->text(); }

void Count(QWidget *dialog, const QString &counted) {
  auto *box = In<QLineEdit>(dialog, "实点现金框");
  box->setFocus();
  box->selectAll();
  box->insert(counted);
}

void Press(QWidget *dialog, const QString &button) {
  QTest::mouseClick(In<QPushButton>(dialog, button), Qt::LeftButton);
}

// A sale of amount yuan at this till, stored as the counter stores one, paid one way.
QString Sell(GuiHarness &h, const QString &who, const QDateTime &time, qint64 cents,
             const QString &way, qint64 received) {
  sales::Sale sale;
  sale.time = time;
  sale.number = store::NextSaleNumber(h.Db(), time);
  sale.operatorName = who;
  sale.till = Till;
  const QString amount = store::ThousandthsText(cents * 10);
  sale.lines = {{"A", "铅笔", "支", "", amount, "1", amount}};
  sale.totalQuantity = "1";
  sale.totalAmount = amount;
  sale.payments = {{way, cents, received, received - cents}};
  QString stored;
  const QString failure = sales::StoreSale(h.Db(), sale, &stored);
  if (!failure.isEmpty()) qFatal("cannot store the sale: %s", qPrintable(failure));
  return stored;
}

// anna signs in at 9:00 and counts a float of 200 into the window that asks for it; she
// sells 15 in cash (20 handed over) and 8 by 微信, takes back the cash sale, tops a member up
// by 50 in cash and pays 20 out. The drawer should hold 200 + 15 − 15 + 50 − 20 = 230 at 12:00.
void AnnasMorning(GuiHarness &h) {
  store::PinClockForTesting(LoginMoment);
  h.Start();
  sales_gui::AddStock(h, {{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "15"}, {"数量", "10"}});
  login_gui::AddOwnerAndCashier(h);
  login_gui::LogIn(h, "anna", "anna1234");
  QCOMPARE(login_gui::Page(h), 0);
  QDialog *offer = h.Find<QDialog>("备用金窗口");
  auto *amount = In<QLineEdit>(offer, "备用金金额框");
  amount->setText("200");
  Press(offer, "备用金确定按钮");
  QTRY_VERIFY(h.FindOrNull<QDialog>("备用金窗口") == nullptr);
  const QString cash = Sell(h, "anna", LoginMoment.addSecs(600), 1500, payments::CashWay, 2000);
  Sell(h, "anna", LoginMoment.addSecs(1200), 800, "微信", 800);
  QCOMPARE(
      returns::StoreReturn(h.Db(), {cash, LoginMoment.addSecs(1500), "anna", {{1, "1"}}, Till}),
      QString());
  member_fixture::Register(h.Db(), member_fixture::Form("M1"));
  QCOMPARE(members::TopUp(h.Db(),
                          {"M1", "50", payments::CashWay, "anna", LoginMoment.addSecs(1800), Till}),
           QString());
  QCOMPARE(payments::RecordPaidOut(
               h.Db(), {LoginMoment.addSecs(2400), Till, "anna", "20", QStringLiteral("买零钱袋")}),
           QString());
  store::PinClockForTesting(HandOverMoment);
}

const QStringList AnnasReport{"收银台=1号收银台",
                              "交班人=anna",
                              "开始时间=2019-03-05 09:00:00",
                              "结束时间=2019-03-05 12:00:00",
                              "=",
                              "销售笔数=2",
                              "销售金额=23.00",
                              "退货笔数=1",
                              "退货金额=15.00",
                              "=",
                              "现金=15.00（1笔）",
                              "微信=8.00（1笔）",
                              "=",
                              "现金退款=15.00（1笔）",
                              "现金充值=50.00（1笔）",
                              "=",
                              "备用金=200.00",
                              "取款=20.00（1笔）",
                              "应有现金=230.00"};

store::Rows Shifts(GuiHarness &h) {
  if (!h.Db().TableExists("2019交班记录")) return {};
  return h.Db().Query("SELECT * FROM \"2019交班记录\" ORDER BY rowid");
}

store::Rows OpenShift(GuiHarness &h) {
  return h.Db().Query("SELECT \"收银台\", \"操作员\", \"开始时间\", \"待接班单号\" FROM \"当班\"");
}

// A till whose receipts go to address, printed after every sale or not.
void PrintTo(GuiHarness &h, const QString &address, bool receipts) {
  const QString ini = h.FilePath("config.ini");
  store::WriteIni(ini, "选项", "打印小票", receipts ? "真" : "假");
  store::WriteIni(ini, "选项", "小票打印机", address);
  store::WriteIni(ini, "选项", "小票店名", "便民超市");
}

// Hands anna's shift over with counted typed; print ticks or clears "打印交班单".
void HandOverCounting(GuiHarness &h, const QString &counted, std::optional<bool> print = {}) {
  h.AnswerWith([counted, print](QWidget *dialog) {
    Count(dialog, counted);
    if (print) In<QCheckBox>(dialog, "打印交班单选择框")->setChecked(*print);
    Press(dialog, "交班确定按钮");
  });
  h.Click("交班按钮");
  QVERIFY(h.AllAnswered());
}

}  // namespace

class ShiftHandOverTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(LoginMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // 交班 shows the shift from the login to now; the count's difference shows as it is typed;
  // confirmed, the shift is stored and the next operator's login names who took over.
  void aCountedHandOverIsStored() {
    GuiHarness h;
    AnnasMorning(h);
    QStringList shown;
    QString expected;
    QString difference;
    bool printTicked = true;
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("交班窗口"));
      shown = Shown(dialog, "交班列表");
      expected = Text(dialog, "交班应有现金标签");
      printTicked = In<QCheckBox>(dialog, "打印交班单选择框")->isChecked();
      Count(dialog, "228.5");
      difference = Text(dialog, "交班差额标签");
      const QString shots = qEnvironmentVariable("KASSIMO_SCREENSHOT_DIR");
      if (!shots.isEmpty()) QVERIFY(dialog->grab().save(shots + "/shift-report.png"));
      Press(dialog, "交班确定按钮");
    });
    h.Click("交班按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(shown, AnnasReport);
    QCOMPARE(expected, QStringLiteral("230.00"));
    QCOMPARE(difference, QStringLiteral("差额：短款 1.50"));
    QVERIFY(!printTicked);  // receipts are off at this till
    QCOMPARE(login_gui::Page(h), 15);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已交班，请下一位操作员登陆。"));
    const QString number = QStringLiteral("2019030512J0001");
    QCOMPARE(Shifts(h), store::Rows({{number, Till, "anna", "2019年3月5日9时", "2019年3月5日12时",
                                      "2", "23", "1", "15", "230", "228.5", "-1.5", "", ""}}));
    QCOMPARE(OpenShift(h), store::Rows({{Till, "", "", number}}));
    store::PinClockForTesting(HandOverMoment.addSecs(300));
    login_gui::LogIn(h, "boss", "boss1234");
    QCOMPARE(login_gui::Page(h), 0);
    QCOMPARE(h.Db().Query("SELECT \"接班人\", \"接班时间\" FROM \"2019交班记录\""),
             store::Rows({{"boss", "2019年3月5日12时5分"}}));
    QCOMPARE(OpenShift(h), store::Rows({{Till, "boss", "2019年3月5日12时5分", ""}}));
  }

  // A restart in the middle of a shift keeps its start: the report still counts the morning.
  // The counter's key opens it as the button does.
  void aRestartKeepsTheShift() {
    GuiHarness h;
    AnnasMorning(h);
    h.Restart();
    login_gui::LogIn(h, "anna", "anna1234");
    QStringList shown;
    h.AnswerWith([&](QWidget *dialog) {
      shown = Shown(dialog, "交班列表");
      Press(dialog, "交班取消按钮");
    });
    // F11, the counter's key for it, opens the same report.
    auto *barcodeBox = h.Find<QLineEdit>("编辑框1");
    barcodeBox->setFocus();
    QCOMPARE(QApplication::focusWidget(), barcodeBox);
    QTest::keyClick(barcodeBox, Qt::Key_F11);
    QVERIFY(h.AllAnswered());
    QCOMPARE(shown, AnnasReport);
  }

  // A bad count is said in the window and stores nothing; cancelled (or Esc), the shift goes
  // on: the cashier stays signed in and nothing is written.
  void aBadCountOrACancelStoresNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    const QString invalid = QStringLiteral("错误：") + shifts::CountedCashInvalid;
    QTest::newRow("empty") << "" << QStringLiteral("错误：") + shifts::CountedCashMissing;
    QTest::newRow("letters") << "二百" << invalid.arg("二百");
    QTest::newRow("negative") << "-215" << invalid.arg("-215");
    QTest::newRow("three decimals") << "215.001" << invalid.arg("215.001");
    QTest::newRow("too much") << "1000001"
                              << QStringLiteral("错误：") + shifts::CountedCashTooLarge;
    QTest::newRow("good, then cancelled") << "230"
                                          << "";
  }
  void aBadCountOrACancelStoresNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, note);
    for (const bool escape : {false, true}) {
      GuiHarness h;
      AnnasMorning(h);
      const store::Rows open = OpenShift(h);
      const QStringList before = login_gui::Everything(h);
      QString said;
      QString difference;
      bool stillOpen = false;
      h.AnswerWith([&](QWidget *dialog) {
        Count(dialog, typed);
        difference = Text(dialog, "交班差额标签");
        if (!note.isEmpty()) {
          Press(dialog, "交班确定按钮");
          said = Text(dialog, "交班提示");
          stillOpen = dialog->isVisible();
        }
        if (escape) {
          QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
          Press(dialog, "交班取消按钮");
        }
      });
      h.Click("交班按钮");
      QVERIFY(h.AllAnswered());
      if (!note.isEmpty()) {
        QCOMPARE(said, note);
        QVERIFY(stillOpen);
        QCOMPARE(difference, QString());
      } else {
        QCOMPARE(difference, QStringLiteral("差额：无长短款"));
      }
      QCOMPARE(h.StatusText(), shifts::HandOverCancelled);
      QCOMPARE(login_gui::Page(h), 0);
      QVERIFY(h.Find<QTabWidget>("高级选择夹1")->isVisible());
      QCOMPARE(login_gui::Everything(h), before);
      QCOMPARE(OpenShift(h), open);
      QVERIFY(!h.Db().TableExists("2019交班记录"));
    }
  }

  // The report goes to the receipt printer once the shift is stored: at once where receipts
  // are printed, or when the cashier ticks it; the bytes reach a printer on 127.0.0.1.
  void theReportPrints_data() {
    QTest::addColumn<bool>("receipts");
    QTest::addColumn<int>("tick");  // -1: left as it opens
    QTest::addColumn<bool>("printed");
    QTest::newRow("receipts on") << true << -1 << true;
    QTest::newRow("receipts on, cleared") << true << 0 << false;
    QTest::newRow("receipts off, ticked") << false << 1 << true;
    QTest::newRow("receipts off") << false << -1 << false;
  }
  void theReportPrints() {
    QFETCH(bool, receipts);
    QFETCH(int, tick);
    QFETCH(bool, printed);
    FakePrinter printer(FakePrinter::Mode::Answer);
    GuiHarness h;
    AnnasMorning(h);
    PrintTo(h, printer.Address(), receipts);
    HandOverCounting(h, "231", tick < 0 ? std::nullopt : std::optional<bool>(tick == 1));
    QCOMPARE(Shifts(h).size(), 1);
    if (!printed) {
      h.Window().Panels().receipts->WaitForPrints();
      QCOMPARE(printer.Connections(), 0);
      QCOMPARE(h.StatusText(), QStringLiteral("提示：已交班，请下一位操作员登陆。"));
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(h.StatusText(), QStringLiteral("提示：交班单已打印。"), 10000);
    const QStringList lines = printer.TextLines();
    const int width = receipts::LineWidth(58);
    for (const QString &line :
         {receipts::Centred("便民超市", width), receipts::Centred("交班单", width),
          receipts::Spread("交班单号：", "2019030512J0001", width),
          receipts::Spread("交班人：", "anna", width),
          receipts::Spread("现金：", "15.00（1笔）", width),
          receipts::Spread("应有现金：", "230.00", width),
          receipts::Spread("实点现金：", "231.00", width),
          receipts::Spread("差额：", "长款 1.00", width)}) {
      QVERIFY2(lines.contains(line), qPrintable(line + " not in\n" + lines.join('\n')));
    }
  }

  // A printer that cannot be reached, or none set, is said; the shift stays stored and
  // handed over.
  void aPrinterFailureKeepsTheShift_data() {
    QTest::addColumn<bool>("printerSet");
    QTest::addColumn<QString>("said");
    QTest::newRow("nobody listening")
        << true << QStringLiteral("错误：交班单打印失败：无法连接打印机");
    QTest::newRow("no printer set")
        << false << QStringLiteral("错误：交班单打印失败：没有设置小票打印机。");
  }
  void aPrinterFailureKeepsTheShift() {
    QFETCH(bool, printerSet);
    QFETCH(QString, said);
    QTcpServer gone;
    QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 port = gone.serverPort();
    gone.close();
    GuiHarness h;
    AnnasMorning(h);
    PrintTo(h, printerSet ? QStringLiteral("127.0.0.1:%1").arg(port) : QString(), true);
    HandOverCounting(h, "230");
    QTRY_VERIFY_WITH_TIMEOUT(h.StatusText().startsWith(said), 10000);
    QCOMPARE(Shifts(h).size(), 1);
    QCOMPARE(login_gui::Page(h), 15);
  }

  // The owner reads the shifts handed over, per till and per operator, from the cash-up
  // window; a cashier is refused there.
  void theOwnersListOfShifts() {
    GuiHarness h;
    FakePrinter printer(FakePrinter::Mode::Answer);
    AnnasMorning(h);
    PrintTo(h, printer.Address(), false);
    HandOverCounting(h, "230");
    // Two more: boss at this till in the afternoon, anna at another till the next day.
    store::Database &db = h.Db();
    shifts::ShiftReport afternoon =
        shifts::MakeShiftReport(db, Till, "boss", HandOverMoment, HandOverMoment.addSecs(3600));
    afternoon.countedCents = 5000;
    QCOMPARE(shifts::StoreShift(db, afternoon), QString());
    const QDateTime nextDay = LoginMoment.addDays(1);
    shifts::ShiftReport other =
        shifts::MakeShiftReport(db, "二号台", "anna", nextDay, nextDay.addSecs(3600));
    other.countedCents = 0;
    QCOMPARE(shifts::StoreShift(db, other), QString());
    store::PinClockForTesting(nextDay.addSecs(7200));

    // The cashier: the cash-up window refuses her the list.
    login_gui::LogIn(h, "anna", "anna1234");
    QString refusal;
    bool listShown = true;
    h.AnswerWith([&](QWidget *cashUp) {
      Press(cashUp, "日结交班记录按钮");
      refusal = Text(cashUp, "日结提示");
      listShown = h.FindOrNull<QDialog>("交班记录窗口") != nullptr;
      Press(cashUp, "日结关闭按钮");
    });
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(refusal, operators::NoRightMessage);
    QVERIFY(!listShown);
    if (QDialog *offer = h.FindOrNull<QDialog>("备用金窗口")) offer->reject();
    login_gui::HandOver(h);

    // The owner: every shift, newest first, then one operator's and one till's.
    login_gui::LogIn(h, "boss", "boss1234");
    QStringList all, annas, tillOne, details, tills;
    // Pressed from the cash-up window's own loop: the list then opens over it and is answered
    // in turn.
    h.AnswerWith([&](QWidget *cashUp) {
      QTimer::singleShot(0, cashUp, [cashUp] {
        Press(cashUp, "日结交班记录按钮");
        Press(cashUp, "日结关闭按钮");
      });
    });
    h.AnswerWith([&](QWidget *list) {
      QCOMPARE(list->objectName(), QStringLiteral("交班记录窗口"));
      const auto numbers = [list] {
        ui::ListView *view = In<ui::ListView>(list, "交班记录列表");
        QStringList n;
        for (int r = 0; r < view->Model()->rowCount(); ++r) {
          n << view->Model()->index(r, 0).data().toString() + " " +
                   view->Model()->index(r, 2).data().toString() + " " +
                   view->Model()->index(r, 8).data().toString();
        }
        return n;
      };
      all = numbers();
      details = Shown(list, "交班记录明细");
      auto *tillBox = In<QComboBox>(list, "交班记录收银台");
      for (int i = 0; i < tillBox->count(); ++i) tills << tillBox->itemText(i);
      In<QComboBox>(list, "交班记录操作员")->setCurrentText("anna");
      annas = numbers();
      In<QComboBox>(list, "交班记录操作员")->setCurrentText(figures::AllOperators);
      tillBox->setCurrentText(Till);
      tillOne = numbers();
      const QString shots = qEnvironmentVariable("KASSIMO_SCREENSHOT_DIR");
      if (!shots.isEmpty()) QVERIFY(list->grab().save(shots + "/shift-records.png"));
      Press(list, "交班记录打印按钮");
      Press(list, "交班记录关闭按钮");
    });
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(all,
             QStringList({"2019030611J0004 anna 无长短款", "2019030610J0003 anna 无长短款",
                          "2019030513J0002 boss 长款 50.00", "2019030512J0001 anna 无长短款"}));
    QCOMPARE(annas, QStringList({"2019030611J0004 anna 无长短款", "2019030610J0003 anna 无长短款",
                                 "2019030512J0001 anna 无长短款"}));
    QCOMPARE(tillOne,
             QStringList({"2019030611J0004 anna 无长短款", "2019030513J0002 boss 长款 50.00",
                          "2019030512J0001 anna 无长短款"}));
    QCOMPARE(tills, QStringList({store::AllTills, Till, "二号台"}));
    QVERIFY(details.contains("交班单号=2019030611J0004"));
    QVERIFY(details.contains("接班人=boss"));
    // "打印交班单" prints the chosen shift again.
    QTRY_COMPARE_WITH_TIMEOUT(h.StatusText(), QStringLiteral("提示：交班单已打印。"), 10000);
    QVERIFY(printer.TextLines().contains(
        receipts::Spread("交班单号：", "2019030611J0004", receipts::LineWidth(58))));
  }
};

QTEST_MAIN(ShiftHandOverTest)
#include "tst_shift_handover.moc"
