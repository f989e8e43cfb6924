#include <QElapsedTimer>
#include <QtTest>
#include <unistd.h>

#include "fake_printer_helper.h"
#include "members/member_fixture_helper.h"
#include "members/stored_value.h"
#include "returns/sale_savings_helper.h"
#include "store/exact_money.h"
#include "store/document_numbers.h"
#include "payments/payment.h"
#include "receipts/escpos.h"
#include "receipts/printer_address.h"
#include "receipts/printer_send.h"
#include "receipts/receipt.h"
#include "receipts/receipt_layout.h"
#include "sales/checkout.h"
#include "store/text_encoding.h"

using namespace receipts;

namespace {

const QDateTime SaleTime(QDate(2019, 1, 5), QTime(9, 40, 7));

ReceiptSettings Settings(int width = 58) {
  ReceiptSettings s;
  s.paperWidth = width;
  s.shopName = QStringLiteral("便民超市");
  s.footer = QStringLiteral("谢谢惠顾，欢迎再来");
  return s;
}

// A stored member sale of two lines, paid part cash, part 微信.
QString StoreMemberSale(store::Database &db) {
  member_fixture::Register(db, member_fixture::Form("M1"));
  sales::Sale sale{"20190105090001", "3", "71", SaleTime,
                   {{"B", "特级初榨橄榄油礼盒装500毫升", "", "", "68", "1", "68"},
                    {"A", "矿泉水", "", "", "1.5", "2", "3"}}};
  sale.operatorName = QStringLiteral("小王");
  sale.member = members::MemberCharge{"M1", "71", false, "小王"};
  sale.payments = {{payments::CashWay, 5100, 10000, 4900}, {QStringLiteral("微信"), 2000, 2000, 0}};
  sale.savings = QStringLiteral("3.5");
  QString stored;
  const QString failure = sales::StoreSale(db, sale, &stored);
  if (!failure.isEmpty()) qFatal("%s", qPrintable(failure));
  return stored;
}

// Lines of a receipt from the first that starts with from up to the one before the first
// that starts with to.
QStringList Between(const QStringList &lines, const QString &from, const QString &to) {
  QStringList part;
  bool in = false;
  for (const QString &line : lines) {
    if (line.startsWith(from)) in = true;
    if (in && line.startsWith(to)) break;
    if (in) part.append(line);
  }
  return part;
}

// A one-click sale of a member paid from the stored value (or not), stored at time.
QString StoreOneClickMemberSale(store::Database &db, const QString &total, bool fromBalance,
                                const QDateTime &time) {
  sales::Sale sale{store::NextSaleNumber(db, time), "1", total, time,
                   {{"A", "矿泉水", "", "", total, "1", total}}};
  sale.member = members::MemberCharge{"M1", total, fromBalance, "小王"};
  QString stored;
  const QString failure = sales::StoreSale(db, sale, &stored);
  if (!failure.isEmpty()) qFatal("%s", qPrintable(failure));
  return stored;
}

QByteArray Document() {
  return EscPosDocument({QStringLiteral("便民超市"), QStringLiteral("合计： 12.5")}, true);
}

}  // namespace

class ReceiptsTest : public QObject {
  Q_OBJECT
 private slots:
  // The stored sale read back and laid out on 58 mm paper: every part the customer reads.
  void receiptOfStoredSale() {
    SalesFixture f;
    const QString number = StoreMemberSale(f.Db());
    std::optional<Receipt> r = ReceiptForStoredSale(f.Db(), number);
    QVERIFY(r);
    QVERIFY(OpensDrawer(*r));
    const QStringList lines = ReceiptLines(*r, Settings());
    QCOMPARE(lines, QStringList({
                        "            便民超市",
                        "            销售小票",
                        "单号：" + number,
                        "时间：2019-01-05 09:40:07",
                        "收银员：小王",
                        QString(32, '-'),
                        "矿泉水",
                        "  2 × 1.5                     3",
                        "特级初榨橄榄油礼盒装500毫升",
                        "  1 × 68                     68",
                        QString(32, '-'),
                        "数量：                         3",
                        "合计：                        71",
                        "优惠：                       3.5",
                        "现金：                        51",
                        "微信：                        20",
                        "实收：                       120",
                        "找零：                        49",
                        QString(32, '-'),
                        "会员卡：M1",
                        "本单积分：                    71",
                        "积分余额：                    71",
                        "储值余额：                     0",
                        QString(32, '-'),
                        "       谢谢惠顾，欢迎再来",
                    }));
    for (const QString &line : lines) QVERIFY2(store::Gb18030Length(line) <= 32, qPrintable(line));
    r->reprint = true;
    QVERIFY(!OpensDrawer(*r));
    QCOMPARE(ReceiptLines(*r, Settings())[1], QStringLiteral("        销售小票（重打）"));
    QCOMPARE(ReceiptLines(*r, Settings(80))[5], QString(48, '-'));
  }

  // Every saving is a line of its own, the member price and the promotion under their line,
  // the 满减 by name under the lines: the lines less the savings make the 合计.
  void everySavingOnItsOwnLine() {
    SalesFixture f;
    sales::Sale sale{"20190105090001", "3", "98", SaleTime,
                     {{"A", "可乐", "", "", "4", "2", "8"}, {"C", "曲奇饼干礼盒", "", "", "100", "1", "100"}}};
    promotions::PromotionCharge promotion;
    promotion.items = QStringLiteral("可乐特价、满100减10");
    promotion.amount = QStringLiteral("11.5");
    promotion.records = {{QStringLiteral("可乐特价"), "A", QStringLiteral("可乐"), "2", "8", "1.5"},
                         {QStringLiteral("满100减10"), "", "", "", "98", "10"}};
    sale.promotion = promotion;
    QString number;
    QCOMPARE(sales::StoreSale(f.Db(), sale, &number), QString());
    sale_savings::Write(f.Db(), number,
                        {{"5", "0.5", "1.5", QStringLiteral("可乐特价"), "0.8", "0"},
                         {"100", "0", "0", QString(), "9.2", "0"}});
    const std::optional<Receipt> r = ReceiptForStoredSale(f.Db(), number);
    QVERIFY(r);
    QCOMPARE(Between(ReceiptLines(*r, Settings()), "曲奇", "数量"),
             QStringList({
                 "曲奇饼干礼盒",
                 "  1 × 100                   100",
                 "可乐",
                 "  2 × 5                      10",
                 "  会员价                    -0.5",
                 "  可乐特价                  -1.5",
                 "满减：满100减10              -10",
                 QString(32, '-'),
             }));
    QCOMPARE(LinesAfterSavings(*r), store::ReadThousandths(r->total));
    QCOMPARE(r->savings, QStringLiteral("12"));
  }

  // A sale stored before savings were kept by line still adds up: what its lines exceed
  // the total by stands as a saving on the whole sale.
  void olderSaleAddsUp() {
    SalesFixture f;
    sales::Sale sale{"20190105090001", "7", "27", SaleTime,
                     {{"A", "矿泉水", "", "", "5", "2", "10"}, {"B", "面包", "", "", "4", "5", "20"}}};
    QString number;
    QCOMPARE(sales::StoreSale(f.Db(), sale, &number), QString());
    const std::optional<Receipt> r = ReceiptForStoredSale(f.Db(), number);
    QVERIFY(r);
    QCOMPARE(Between(ReceiptLines(*r, Settings()), "整单优惠", "合计"),
             QStringList({"整单优惠                      -3", QString(32, '-'),
                          "数量：                         7"}));
    QCOMPARE(LinesAfterSavings(*r), store::ReadThousandths("27"));
    // Lines that add up to the total need nothing more.
    QVERIFY(ReceiptForCheckedOutSale({"", "1", "5", SaleTime, {{"A", "矿泉水", "", "", "5", "1", "5"}}},
                                     number)
                .saleSavings.isEmpty());
  }

  // A reprint shows the balance the sale left, not the balance after later top-ups; a sale
  // not paid from the stored value has no balance of its own, so its reprint shows none.
  void reprintShowsTheBalanceOfTheSale_data() {
    QTest::addColumn<bool>("fromBalance");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QStringList>("memberLines");
    QTest::newRow("paid from the balance, reprinted")
        << true << true << QStringList{"本单积分：                    30", "储值余额：                    70"};
    QTest::newRow("paid from the balance, first print")
        << true << false
        << QStringList{"本单积分：                    30", "积分余额：                    30",
                       "储值余额：                    70"};
    QTest::newRow("paid otherwise, reprinted")
        << false << true << QStringList{"本单积分：                    30"};
  }
  void reprintShowsTheBalanceOfTheSale() {
    QFETCH(bool, fromBalance);
    QFETCH(bool, reprint);
    QFETCH(QStringList, memberLines);
    SalesFixture f;
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    QCOMPARE(members::TopUp(f.Db(), {"M1", "100", "现金", "", SaleTime.addSecs(-60)}), QString());
    const QString number = StoreOneClickMemberSale(f.Db(), "30", fromBalance, SaleTime);
    QCOMPARE(members::TopUp(f.Db(), {"M1", "50", "现金", "", SaleTime.addSecs(60)}), QString());
    const std::optional<Receipt> r = ReceiptForStoredSale(f.Db(), number, reprint);
    QVERIFY(r);
    QCOMPARE(r->reprint, reprint);
    QCOMPARE(Between(ReceiptLines(*r, Settings()), "本单积分", QString(32, '-')), memberLines);
  }

  void unknownSaleHasNoReceipt() {
    SalesFixture f;
    QVERIFY(!ReceiptForStoredSale(f.Db(), "20190105099999"));
  }

  // The drawer opens for cash, and for a one-click sale unless the stored value paid it.
  void drawer_data() {
    QTest::addColumn<QStringList>("ways");
    QTest::addColumn<bool>("paidFromBalance");
    QTest::addColumn<bool>("opens");
    QTest::newRow("cash") << QStringList{"现金"} << false << true;
    QTest::newRow("cash and wechat") << QStringList{"微信", "现金"} << false << true;
    QTest::newRow("wechat only") << QStringList{"微信"} << false << false;
    QTest::newRow("one-click") << QStringList{} << false << true;
    QTest::newRow("one-click stored value") << QStringList{} << true << false;
  }
  void drawer() {
    QFETCH(QStringList, ways);
    QFETCH(bool, paidFromBalance);
    QFETCH(bool, opens);
    Receipt r;
    for (const QString &way : ways) r.payments.append({way, 100, 100, 0});
    r.paidFromBalance = paidFromBalance;
    QCOMPARE(OpensDrawer(r), opens);
  }

  // A long name wraps without splitting a Chinese character; a wide line never overflows.
  void wrapping() {
    QCOMPARE(Wrapped(QStringLiteral("abc中文字"), 4), QStringList({"abc", "中文", "字"}));
    QCOMPARE(Wrapped(QString(), 4), QStringList({""}));
    QCOMPARE(Spread("a", "b", 5), QStringLiteral("a   b"));
    QCOMPARE(Spread("长长的", "12", 6), QStringLiteral("长长的 12"));
    QCOMPARE(Centred("中", 6), QStringLiteral("  中"));
  }

  // The bytes: reset, Chinese mode, GB18030 text, drawer kick, feed and cut.
  void escPosBytes() {
    const QByteArray bytes = Document();
    QVERIFY(bytes.startsWith(QByteArray("\x1b\x40\x1c\x26", 4)));
    QVERIFY(bytes.contains(store::ToGb18030(QStringLiteral("便民超市")) + '\n'));
    QVERIFY(bytes.contains(QByteArray("\xb1\xe3\xc3\xf1", 4)));  // 便民 in GB18030
    QVERIFY(bytes.endsWith(DrawerKick + QByteArray("\x1b\x64\x04", 3) + PaperCut));
    QVERIFY(!EscPosDocument({"x"}, false).contains(DrawerKick));
  }

  void printerAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("port");
    QTest::newRow("usb device") << "/dev/usb/lp0" << false << "/dev/usb/lp0" << 0;
    QTest::newRow("host and port") << "192.168.1.50:9100" << true << "192.168.1.50" << 9100;
    QTest::newRow("host alone") << " printer.local " << true << "printer.local" << 9100;
    QTest::newRow("other port") << "10.0.0.7:6001" << true << "10.0.0.7" << 6001;
    QTest::newRow("ipv6") << "[::1]:9100" << true << "::1" << 9100;
    QTest::newRow("file outside dev") << "/etc/passwd" << false << "" << -1;
    QTest::newRow("climbing out of dev") << "/dev/../etc/passwd" << false << "" << -1;
    QTest::newRow("relative") << "lp0" << true << "lp0" << 9100;
    QTest::newRow("shell") << "/dev/lp0; rm -rf /" << false << "" << -1;
    QTest::newRow("command in host") << "$(reboot):9100" << false << "" << -1;
    QTest::newRow("port zero") << "10.0.0.7:0" << false << "" << -1;
    QTest::newRow("port too big") << "10.0.0.7:65536" << false << "" << -1;
    QTest::newRow("empty") << "" << false << "" << -1;
  }
  void printerAddress() {
    QFETCH(QString, text);
    QFETCH(bool, network);
    QFETCH(QString, where);
    QFETCH(int, port);
    QString problem;
    const std::optional<PrinterAddress> a = ParsePrinterAddress(text, &problem);
    if (port < 0) {
      QVERIFY(!a);
      QCOMPARE(problem, PrinterAddressInvalid.arg(text));
      return;
    }
    QVERIFY2(a, qPrintable(problem));
    QCOMPARE(a->network, network);
    QCOMPARE(network ? a->host : a->devicePath, where);
    if (network) QCOMPARE(int(a->port), port);
  }

  // A healthy printer gets the whole document after its paper was asked for.
  void networkPrinterGetsTheReceipt() {
    FakePrinter printer(FakePrinter::Mode::Answer);
    PrinterAddress a{true, {}, "127.0.0.1", printer.Port()};
    QCOMPARE(SendToPrinter(a, Document(), 2000), QString());
    QTRY_VERIFY(printer.Bytes().endsWith(PrinterStatusRequest));
    const QByteArray bytes = printer.Bytes();
    QVERIFY(bytes.startsWith(PaperStatusRequest + Document()));
    QCOMPARE(printer.TextLines(), QStringList({"便民超市", "合计： 12.5"}));
  }

  // Printers that fail: each says why, within the bounded wait.
  void failingPrinters_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("failure");
    QTest::newRow("out of paper") << int(FakePrinter::Mode::OutOfPaper) << PrinterOutOfPaper;
    QTest::newRow("never answers") << int(FakePrinter::Mode::Silent) << PrinterSilent;
    QTest::newRow("closes mid-receipt") << int(FakePrinter::Mode::CloseMidReceipt)
                                        << PrinterConnectionLost;
  }
  void failingPrinters() {
    QFETCH(int, mode);
    QFETCH(QString, failure);
    FakePrinter printer(static_cast<FakePrinter::Mode>(mode));
    PrinterAddress a{true, {}, "127.0.0.1", printer.Port()};
    QElapsedTimer clock;
    clock.start();
    const QString result = SendToPrinter(a, Document() + QByteArray(4000, 'x'), 500);
    QCOMPARE(result, failure.arg(printer.Address()));
    QVERIFY(clock.elapsed() < 5000);
    // Out of paper: the receipt itself was never sent.
    if (mode == int(FakePrinter::Mode::OutOfPaper)) QCOMPARE(printer.Bytes(), PaperStatusRequest);
  }

  void refusedConnection() {
    quint16 port = 0;
    {
      FakePrinter gone(FakePrinter::Mode::Answer);
      port = gone.Port();
    }
    PrinterAddress a{true, {}, "127.0.0.1", port};
    const QString result = SendToPrinter(a, Document(), 500);
    QVERIFY2(result.startsWith(QStringLiteral("无法连接打印机127.0.0.1:%1（").arg(port)),
             qPrintable(result));
  }

  // A device path is written only when it is a character device: an ordinary file, or a link
  // to one, is refused and left as it was; a missing device says so.
  void deviceMustBeACharacterDevice() {
    QTemporaryDir dir;
    const QString file = dir.filePath("passwd");
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("root:x:0:0\n");
    }
    const QString link = dir.filePath("lp0");
    QVERIFY(QFile::link(file, link));
    for (const QString &path : {file, link}) {
      QCOMPARE(SendToPrinter({false, path, {}, 0}, Document(), 500), NotAPrinterDevice.arg(path));
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("root:x:0:0\n"));
    const QString missing = dir.filePath("lp9");
    QVERIFY(SendToPrinter({false, missing, {}, 0}, Document(), 500)
                .startsWith(QStringLiteral("无法写入打印机%1（").arg(missing)));
    QVERIFY(!QFile::exists(missing));
  }

  // /dev/null is a character device: the document goes through as to a USB printer.
  void characterDeviceTakesTheDocument() {
    QCOMPARE(SendToPrinter({false, "/dev/null", {}, 0}, Document(), 500), QString());
  }

  // The test hook lets exactly one named file stand in for a device.
  void testFileStandsInForDevice() {
    QTemporaryDir dir;
    const QString file = dir.filePath("printer.bin");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    AllowFileAsPrinterForTests(file);
    QCOMPARE(SendToPrinter({false, file, {}, 0}, Document(), 500), QString());
    AllowFileAsPrinterForTests(QString());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), Document());
  }
};

QTEST_GUILESS_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
