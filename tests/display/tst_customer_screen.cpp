#include <QtTest>

#include "display/customer_screen.h"

using namespace display;

namespace {

// Two lines as the grid gives them, newest first: 2 × 铅笔 at 2.5, then 0.5 kg of 苹果.
QList<sales::SoldLine> TwoLines() {
  sales::SoldLine apples{"A", "苹果", "斤", "", "6.8", "0.5", "3.4"};
  apples.weighedUnit = QStringLiteral("kg");
  return {{"P", "铅笔", "支", "", "2.5", "2", "5"}, apples};
}

}  // namespace

class CustomerScreenTest : public QObject {
  Q_OBJECT
 private slots:
  // No sale: the shop's name from the receipts, or a greeting when it has none.
  void idle_data() {
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("named") << "便民超市" << "便民超市";
    QTest::newRow("blanks around") << "  便民超市 " << "便民超市";
    QTest::newRow("none") << "" << "欢迎光临";
    QTest::newRow("blank") << "   " << "欢迎光临";
  }
  void idle() {
    QFETCH(QString, shopName);
    QFETCH(QString, shown);
    const CustomerScreen screen = IdleScreen(shopName);
    QCOMPARE(screen.stage, ScreenStage::Idle);
    QCOMPARE(screen.shopName, shown);
    QVERIFY(screen.lines.isEmpty());
    // A grid without lines shows the same.
    QCOMPARE(SaleScreen(shopName, {}, "0", "0.00"), screen);
  }

  // The lines newest first with money to the cent; weighed goods carry their unit; the
  // pole's price is the newest line's.
  void sale() {
    const CustomerScreen screen = SaleScreen("便民超市", TwoLines(), "0", "8.4");
    QCOMPARE(screen.stage, ScreenStage::Sale);
    QCOMPARE(screen.lines,
             QList<CustomerLine>({{"铅笔", "2", "支", "2.50", "5.00"},
                                  {"苹果", "0.5", "kg", "6.80", "3.40"}}));
    QCOMPARE(screen.total, QStringLiteral("8.40"));
    QCOMPARE(screen.savings, QString());
    QCOMPARE(screen.priceCents, qint64(250));
    QCOMPARE(screen.totalCents, qint64(840));
  }

  // Savings show when there are any, to the cent; nothing saved shows nothing.
  void savings_data() {
    QTest::addColumn<QString>("savings");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "0" << "";
    QTest::newRow("zero with decimals") << "0.00" << "";
    QTest::newRow("some") << "1.5" << "1.50";
    QTest::newRow("half a fen rounds away") << "0.005" << "0.01";
  }
  void savings() {
    QFETCH(QString, savings);
    QFETCH(QString, shown);
    QCOMPARE(SaleScreen("", TwoLines(), savings, "8.4").savings, shown);
  }

  // After payment: what the customer handed over and the change, summed over the ways
  // paid; without the payment window only the total is known.
  void paid_data() {
    QTest::addColumn<QList<payments::Payment>>("paid");
    QTest::addColumn<bool>("atWindow");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("receivedCents");
    QTest::addColumn<qint64>("changeCents");
    QTest::newRow("cash with change")
        << QList<payments::Payment>{{payments::CashWay, 840, 2000, 1160}} << true << "20.00"
        << "11.60" << qint64(2000) << qint64(1160);
    QTest::newRow("cash exact") << QList<payments::Payment>{{payments::CashWay, 840, 840, 0}}
                                << true << "8.40" << "0.00" << qint64(840) << qint64(0);
    QTest::newRow("part 微信, rest cash")
        << QList<payments::Payment>{{QStringLiteral("微信"), 400, 400, 0},
                                    {payments::CashWay, 440, 500, 60}}
        << true << "9.00" << "0.60" << qint64(900) << qint64(60);
    QTest::newRow("no payment window") << QList<payments::Payment>{} << false << "" << ""
                                       << qint64(0) << qint64(0);
  }
  void paid() {
    QFETCH(QList<payments::Payment>, paid);
    QFETCH(bool, atWindow);
    QFETCH(QString, received);
    QFETCH(QString, change);
    QFETCH(qint64, receivedCents);
    QFETCH(qint64, changeCents);
    sales::Sale sale;
    sale.totalAmount = QStringLiteral("8.4");
    sale.lines = TwoLines();
    sale.payments = paid;
    const CustomerScreen screen = PaidScreen("便民超市", sale, "1.5");
    QCOMPARE(screen.stage, ScreenStage::Paid);
    QCOMPARE(screen.lines.size(), 2);
    QCOMPARE(screen.total, QStringLiteral("8.40"));
    QCOMPARE(screen.totalCents, qint64(840));
    QCOMPARE(screen.savings, QStringLiteral("1.50"));
    QCOMPARE(screen.paidAtWindow, atWindow);
    QCOMPARE(screen.received, received);
    QCOMPARE(screen.change, change);
    QCOMPARE(screen.receivedCents, receivedCents);
    QCOMPARE(screen.changeCents, changeCents);
  }

  // Money texts of the grid, read exactly: no float on the way.
  void moneyText_data() {
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("whole") << "17" << "17.00" << qint64(1700);
    QTest::newRow("one decimal") << "17.5" << "17.50" << qint64(1750);
    QTest::newRow("stored long") << "199.99001" << "199.99" << qint64(19999);
    QTest::newRow("negative") << "-0.3" << "-0.30" << qint64(-30);
    QTest::newRow("large") << "123456789.01" << "123456789.01" << qint64(12345678901);
  }
  void moneyText() {
    QFETCH(QString, money);
    QFETCH(QString, shown);
    QFETCH(qint64, cents);
    QCOMPARE(CustomerMoneyText(money), shown);
    QCOMPARE(MoneyCents(money), cents);
  }
};

QTEST_GUILESS_MAIN(CustomerScreenTest)
#include "tst_customer_screen.moc"
