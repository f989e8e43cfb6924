/*
 * Runs the label window from end to end: goods are put in the database, the window is opened from
 * the goods page or the purchase page, an output and a template are chosen, and the print button
 * is clicked. The cases then look at the message, which stands both in the window and on the
 * status bar, at what came out as PDF text or printer bytes, and at the table of printed labels.
 * Answers to dialogs are set up before the click that brings the dialog up.
 */
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTreeWidget>
#include <QtTest>

#include "gui_helper.h"
#include "labels/fake_label_printer_helper.h"
#include "labels/label_preview_view.h"
#include "labels/tspl.h"
#include "list_row_helper.h"
#include "login_gui_helper.h"
#include "pricing/adjust_price.h"
#include "purchase_page_helper.h"
#include "receipts/printer_address.h"
#include "receipts/printer_send.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/text_encoding.h"

// "打印价签" driven through the main window: from the goods page and the purchase page, to a
// PDF file, a system printer and a TSPL label printer on 127.0.0.1; what is recorded; and
// every refusal, which records nothing.
class LabelsGuiTest : public QObject {
  Q_OBJECT

  static void AddGoods(GuiHarness &h, const QString &category, const QString &barcode,
                       const QString &name, const QString &price) {
    // Each goods gets a row in both tables, under the same category, barcode and name. Unit, cost
    // and quantity are fixed, because the cases vary only the category, barcode, name and selling
    // price.
    h.Db().Exec(QStringLiteral(
                    "INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"单位\",\"进价\","
                    "\"售价\",\"批发价\",\"数量\") VALUES (?1,?2,?3,'瓶','1',?4,'','10')"),
                {category, barcode, name, price});
    h.Db().Exec(
        QStringLiteral(
            "INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\",\"产地\") "
            "VALUES (?1,?2,?3,'上海')"),
        {category, barcode, name});
  }
  // Two drinks and one snack: choosing 饮料 gives 2 labels, and row 1 of the goods page's list is
  // 雪碧. Counts in the cases below rest on this shelf.
  static void AddShelf(GuiHarness &h) {
    AddGoods(h, "饮料", "6901234567892", "可口可乐", "3.5");
    AddGoods(h, "饮料", "6920000000012", "雪碧", "3");
    AddGoods(h, "零食", "6950000000002", "薯片", "6.5");
  }
  static store::Rows Records(GuiHarness &h) {
    // Ordered by rowid, the order of insertion, so that a whole result can be compared with a
    // fixed list of rows.
    return h.Db().Query(
        QStringLiteral(
            "SELECT \"条码\", \"商品名称\", \"打印价格\", \"操作员\" FROM %1 ORDER BY rowid")
            .arg(store::Quoted(store::LabelPrintsTable)));
  }
  // Column 0 holds the barcode and the tick, column 4 the present price and column 5 the price
  // last printed; the cases read them by these numbers.
  static QTreeWidget *GoodsList(GuiHarness &h) { return h.Find<QTreeWidget>("价签商品"); }
  static QStringList ListedBarcodes(GuiHarness &h) {
    QStringList codes;
    for (int i = 0; i < GoodsList(h)->topLevelItemCount(); ++i)
      codes.append(GoodsList(h)->topLevelItem(i)->text(0));
    return codes;
  }
  static QString DialogMessage(GuiHarness &h) { return h.Find<QLabel>("价签提示")->text(); }
  // The goods page with its catalogue, then "打印价签".
  static void OpenFromGoodsPage(GuiHarness &h, int row = -1) {
    // With a row of -1 no line is clicked, and the window then opens on 按类别 instead of on a search
    // for one barcode.
    h.Click("按钮17");
    if (row >= 0) h.ClickRow("超级列表框7", row);
    h.Click("商品打印价签按钮");
  }
  static void SaveAsPdf(GuiHarness &h, const QString &path) {
    // The output has to be chosen first, since it decides that the print button asks for a file;
    // the answer has to be ready before that click.
    h.ChooseItem("价签输出", "保存为PDF");
    h.AnswerFileDialog(path);
    h.Click("价签打印按钮");
  }
  static QString PdfText(const QString &path) {
    QProcess tool;
    // Needs the pdftotext program on the machine; "-" sends the text to standard output. If it
    // cannot be started the result is empty, and the callers' checks for names and prices fail.
    tool.start("pdftotext", {path, "-"});
    tool.waitForFinished(20000);
    // The PDF names a few characters by the radical drawn the same (口 as ⼝); NFKC takes it back.
    return QString::fromUtf8(tool.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
  }

 private slots:
  // Runs before every test function and every data row. purchaseToLabelPrinter looks for its
  // purchase in the tables of 2026, which works only while the clock is pinned to that year.
  void init() { store::PinClockForTesting(QDateTime(QDate(2026, 3, 5), QTime(9, 30))); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  // A goods picked in the goods page's list: its label, saved as PDF, and recorded.
  void goodsPickedOnTheGoodsPage() {
    GuiHarness h;
    h.Start();
    AddShelf(h);
    OpenFromGoodsPage(h, 1);
    QVERIFY(h.Find<QDialog>("打印价签")->isVisible());
    QCOMPARE(h.Find<QComboBox>("价签来源")->currentText(), QStringLiteral("查找商品"));
    // The picked line arrives as a search for its barcode, so this goods alone is listed, and
    // already ticked.
    QCOMPARE(h.Find<QLineEdit>("价签查找")->text(), QStringLiteral("6920000000012"));
    QCOMPARE(ListedBarcodes(h), QStringList({"6920000000012"}));
    QCOMPARE(GoodsList(h)->topLevelItem(0)->text(4), QStringLiteral("3.00"));
    QCOMPARE(GoodsList(h)->topLevelItem(0)->checkState(0), Qt::Checked);
    QVERIFY(!h.Find<labels::LabelPreviewView>("价签预览")->Page().isNull());
    QCOMPARE(h.Find<QLabel>("价签页码")->text(), QStringLiteral("第 1 / 1 页"));
    const QString path = h.FilePath("labels.pdf");
    SaveAsPdf(h, path);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已将1张价签保存到%1。").arg(path));
    QCOMPARE(DialogMessage(h), h.StatusText());
    // The record keeps the price as it is stored, 3, while the list and the label show 3.00. The
    // operator is blank because nobody has logged in.
    QCOMPARE(Records(h), store::Rows({{"6920000000012", "雪碧", "3", ""}}));
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("雪碧")) && text.contains(QStringLiteral("3.00")),
             qPrintable(text));
    // The list shows the price just printed.
    QCOMPARE(GoodsList(h)->topLevelItem(0)->text(5), QStringLiteral("3.00"));
    // The choices stay for the next time on this till.
    QCOMPARE(h.Window().Shop()->ReadConfig(store::OptionSection, "价签输出"),
             QStringLiteral("PDF"));
  }

  // "上次打印后变价" is exact after a print and a price adjustment; an A4 sheet pages through.
  void changedSinceLastPrintAndSheets() {
    GuiHarness h;
    h.Start();
    AddShelf(h);
    // 26 goods, X10 to X35, join the 3 on the shelf and make 29. One sheet holds 3 × 8 = 24
    // labels, so the last 5 need a second page.
    for (int i = 10; i < 36; ++i)
      AddGoods(h, "零食", QStringLiteral("X%1").arg(i), QStringLiteral("糖果%1").arg(i), "1");
    OpenFromGoodsPage(h);
    QCOMPARE(h.Find<QComboBox>("价签来源")->currentText(), QStringLiteral("按类别"));
    h.ChooseItem("价签来源", "上次打印后变价");
    // Goods that were never printed count as changed, so the whole stock is listed.
    QCOMPARE(GoodsList(h)->topLevelItemCount(), 29);
    h.ChooseItem("价签模板", "A4 3×8（70×37毫米）");
    QCOMPARE(h.Find<QLabel>("价签页码")->text(), QStringLiteral("第 1 / 2 页"));
    h.Click("价签下一页");
    QCOMPARE(h.Find<QLabel>("价签页码")->text(), QStringLiteral("第 2 / 2 页"));
    QCOMPARE(h.Find<QLabel>("价签数量")->text(), QStringLiteral("已选 29 种商品，共 29 张价签"));
    SaveAsPdf(h, h.FilePath("sheet.pdf"));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已将29张价签保存到%1。").arg(h.FilePath("sheet.pdf")));
    QCOMPARE(Records(h).size(), 29);
    // All 29 prices have just been printed, so nothing differs any more: the list empties by
    // itself, without the source being chosen again.
    QCOMPARE(GoodsList(h)->topLevelItemCount(), 0);
    QCOMPARE(h.Find<QLabel>("价签页码")->text(), QStringLiteral("没有价签"));

    pricing::AdjustRequest request;
    request.barcode = "6950000000002";
    request.name = "薯片";
    request.oldSellingPrice = "6.5";
    request.newSellingPrice = "5.9";
    request.reason = pricing::MarketPriceReason;
    // An empty string is the result of a successful adjustment; comparing with it puts the text of
    // a refusal into the test log.
    QCOMPARE(pricing::AdjustPrice(h.Db(), request, store::Now()), QString());
    // Leaves the source and comes back to it, so that the list is filled again after the
    // adjustment. Of the 29 goods only 薯片 has moved: 5.90 now, 6.50 on its last label.
    h.ChooseItem("价签来源", "按类别");
    h.ChooseItem("价签来源", "上次打印后变价");
    QCOMPARE(ListedBarcodes(h), QStringList({"6950000000002"}));
    QCOMPARE(GoodsList(h)->topLevelItem(0)->text(4), QStringLiteral("5.90"));
    QCOMPARE(GoodsList(h)->topLevelItem(0)->text(5), QStringLiteral("6.50"));
  }

  // The purchase just taken in, to a label printer on the network: the TSPL labels arrive and
  // are recorded.
  void purchaseToLabelPrinter() {
    GuiHarness h;
    h.Start();
    purchase_page::PrepareTwoLineDocument(h);
    // Saving the purchase raises a message box, so its answer is set up before the click.
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QVERIFY2(h.StatusText().contains(QStringLiteral("保存成功")), qPrintable(h.StatusText()));
    FakeLabelPrinter printer(FakeLabelPrinter::Ready);
    h.Click("进货打印价签按钮");
    QCOMPARE(h.Find<QComboBox>("价签来源")->currentText(), QStringLiteral("进货单"));
    // No cost on the window: the purchase is named by number, supplier, time and lines.
    const store::Rows stored =
        h.Db().Query(QStringLiteral("SELECT \"自动单号\", \"录入时间\" FROM %1")
                         .arg(store::Quoted(store::YearTableName(2026, store::PurchasesSuffix))));
    // Guards the reads of stored[0] below: QCOMPARE leaves the test when the count is not 1.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(h.Find<QComboBox>("价签进货单")->currentText(),
             QStringLiteral("%1  鲜丰食品  %2（2种）").arg(stored[0][0], stored[0][1]));
    QCOMPARE(ListedBarcodes(h), QStringList({"690", "700"}));
    h.ChooseItem("价签输出", "标签打印机（TSPL）");
    h.ChooseItem("价签模板", "60×40毫米");
    h.Type("价签打印机地址", printer.Address());
    h.Click("价签打印按钮");
    // The labels are sent after the click has returned, so the message is waited for, and the
    // printer's bytes are read only once it has come.
    QTRY_COMPARE(h.StatusText(), QStringLiteral("提示：已打印2张价签。"));
    const QByteArray bytes = printer.Bytes();
    // The job is framed by two status requests, one before the label size and one after the last
    // PRINT. The template 60×40毫米 becomes SIZE 60 mm,40 mm, and the two goods give PRINT 1,1
    // twice, one for each label.
    QVERIFY(bytes.startsWith(labels::TsplStatusRequest + "SIZE 60 mm,40 mm\r\nGAP 2 mm,0 mm\r\n"));
    QVERIFY(bytes.endsWith("PRINT 1,1\r\n" + labels::TsplStatusRequest));
    QCOMPARE(bytes.count("PRINT 1,1\r\n"), 2);
    // Text goes to the printer in GB18030, so the names are converted before the bytes are
    // searched. The quotes are those TSPL puts around a string.
    QVERIFY(bytes.contains(store::ToGb18030(QStringLiteral("\"牛奶\""))));
    QVERIFY(bytes.contains(store::ToGb18030(QStringLiteral("\"面包\""))));
    QCOMPARE(Records(h), store::Rows({{"690", "牛奶", "5", ""}, {"700", "面包", "4", ""}}));
    QCOMPARE(h.Window().Shop()->ReadConfig(store::OptionSection, "价签打印机"), printer.Address());
  }

  // Through the system print dialog: the printer chosen there gets the pages.
  void systemPrinter() {
    GuiHarness h;
    h.Start();
    AddShelf(h);
    OpenFromGoodsPage(h);
    // Narrows the list to the two drinks, hence 2 labels and 2 records below.
    h.ChooseItem("价签类别", "饮料");
    h.ChooseItem("价签输出", "系统打印机");
    const QString path = h.FilePath("printed.pdf");
    // Takes the place of the person at the dialog. Naming an output file makes QPrinter write the
    // pages there instead of sending them to a device, so their text can be checked. If another
    // window turns up, qFatal ends the whole run and names its class.
    h.AnswerWith([path](QWidget *w) {
      auto *dialog = qobject_cast<QPrintDialog *>(w);
      if (!dialog) qFatal("expected the print dialog, got %s", w->metaObject()->className());
      dialog->printer()->setOutputFileName(path);
      dialog->done(QDialog::Accepted);
    });
    h.Click("价签打印按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已打印2张价签。"));
    QCOMPARE(Records(h).size(), 2);
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QStringLiteral("可口可乐")) && text.contains(QStringLiteral("雪碧")),
             qPrintable(text));
    // Cancelled there: nothing printed, nothing recorded.
    h.AnswerWith([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    h.Click("价签打印按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：没有打印价签。"));
    QCOMPARE(Records(h).size(), 2);
  }

  // Each refusal says why in the window and on the status bar, and records nothing.
  void refusedPrints_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("longName");
    QTest::addColumn<bool>("noneTicked");
    QTest::addColumn<QString>("message");
    const QString tspl = QStringLiteral("标签打印机（TSPL）");
    const QString single = QStringLiteral("70×38毫米");
    QTest::newRow("no address") << tspl << single << "" << false << false
                                << "错误：价签没有打印：没有设置标签打印机的设备或地址。";
    QTest::newRow("a file, not a device") << tspl << single << "/etc/passwd" << false << false
                                          << QStringLiteral("错误：价签没有打印：") +
                                                 receipts::PrinterAddressInvalid.arg("/etc/passwd");
    QTest::newRow("shell in the address")
        << tspl << single << "/dev/lp0; rm -rf /" << false << false
        << QStringLiteral("错误：价签没有打印：") +
               receipts::PrinterAddressInvalid.arg("/dev/lp0; rm -rf /");
    // refusedPrints creates a file at this path. The expected text is NotAPrinterDevice and not
    // PrinterAddressInvalid, so the refusal is about what is found there, not about how the
    // address is written. The process number in the name keeps runs at the same time apart.
    const QString file =
        QStringLiteral("/dev/shm/kassimo-labels-%1").arg(QCoreApplication::applicationPid());
    QTest::newRow("an ordinary file under /dev")
        << tspl << single << file << false << false
        << QStringLiteral("错误：价签没有打印：%1。").arg(receipts::NotAPrinterDevice.arg(file));
    // The word is a mark that refusedPrints replaces with a real address. The port is not known
    // until then, so no message is given here and the text is checked in the test body.
    QTest::newRow("unreachable printer") << tspl << single << "unreachable" << false << false << "";
    // The address has the usual host and port form, so the template is the only reason left for
    // refusing.
    QTest::newRow("a sheet on a label printer")
        << tspl << "A4 3×8（70×37毫米）"
        << "127.0.0.1:9" << false << false
        << "错误：标签打印机只打印单张价签，请选择“70×38毫米”或“60×40毫米”模板。";
    // The message repeats the name in full, so it is built from the same 50 characters
    // refusedPrints gives to its extra goods.
    QTest::newRow("name too long for the label")
        << "保存为PDF" << single << "" << true << false
        << QStringLiteral("错误：70×38毫米的价签放不下“%1”的商品名称，请换用更大的模板。")
               .arg(QString(50, QChar(0x6C34)));
    QTest::newRow("nothing ticked")
        << "保存为PDF" << single << "" << false << true << "错误：没有选中要打印价签的商品。";
  }
  void refusedPrints() {
    QFETCH(QString, output);
    QFETCH(QString, templateName);
    QFETCH(QString, address);
    QFETCH(bool, longName);
    QFETCH(bool, noneTicked);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    AddShelf(h);
    if (longName) AddGoods(h, "饮料", "6930000000004", QString(50, QChar(0x6C34)), "2");
    // The file gets known contents before the print, so that the end of the test can tell whether
    // anything was written to it. It is closed when f goes out of scope.
    if (address.startsWith("/dev/shm/")) {
      QFile f(address);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("keep");
    }
    quint16 closedPort = 0;
    if (address == "unreachable") {
      {
        // Borrows a port number: the fake printer is destroyed at the end of this block, so
        // nothing listens there when the labels are sent and the connection fails.
        FakeLabelPrinter gone(FakeLabelPrinter::Ready);
        closedPort = gone.Port();
      }
      address = QStringLiteral("127.0.0.1:%1").arg(closedPort);
    }
    OpenFromGoodsPage(h);
    // Lists 2 drinks, or 3 with the long name, which comes last at index 2.
    h.ChooseItem("价签类别", "饮料");
    if (noneTicked) h.Click("价签全不选");
    h.ChooseItem("价签输出", output);
    h.ChooseItem("价签模板", templateName);
    h.Type("价签打印机地址", address);
    if (output == "保存为PDF" && message.isEmpty()) h.AnswerFileDialog(h.FilePath("x.pdf"));
    h.Click("价签打印按钮");
    if (closedPort != 0) {
      // The brackets hold the reason for the failed connection, whose wording is not fixed here,
      // so only the text before and after it is compared.
      QTRY_VERIFY(h.StatusText().startsWith(
          QStringLiteral("错误：价签没有打印：无法连接打印机127.0.0.1:%1（").arg(closedPort)));
      QVERIFY(h.StatusText().endsWith(QStringLiteral("）。")));
    } else {
      // A device is refused on the sending thread, the rest at once.
      QTRY_COMPARE(h.StatusText(), message);
    }
    QCOMPARE(DialogMessage(h), h.StatusText());
    QCOMPARE(Records(h).size(), 0);
    QVERIFY(!QFile::exists(h.FilePath("x.pdf")));
    if (longName) {
      // The preview says it as well while the goods is on the page shown, until it is left out.
      h.ChooseItem("价签模板", "A4 3×8（70×37毫米）");
      // The name does not fit this template either, so the message stays and only the template's
      // name in it changes. replace works in place, hence the copy of message.
      QTRY_COMPARE(DialogMessage(h), QString(message).replace("70×38毫米", "A4 3×8（70×37毫米）"));
      // Index 2 is the long name, after 可口可乐 and 雪碧. Without its tick the rest of the page fits
      // and the message goes away.
      GoodsList(h)->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
      QTRY_COMPARE(DialogMessage(h), QString());
    }
    if (address.startsWith("/dev/shm/")) {
      // The contents must be as they were before the print: a job sent to this path would have
      // changed them.
      QFile f(address);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), QByteArray("keep"));
      f.remove();
    }
  }

  // Printing labels is goods work: a cashier is refused before the window opens; the owner
  // prints, and the records name the owner.
  void rights() {
    GuiHarness h;
    h.Start();
    AddShelf(h);
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    OpenFromGoodsPage(h);
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    // After a refusal the window may not have been created at all, so it is looked up with
    // FindOrNull; one that exists but stays hidden passes as well.
    QDialog *dialog = h.FindOrNull<QDialog>("打印价签");
    QVERIFY(!dialog || !dialog->isVisible());
    // The button on the purchase page asks for the same right, so both ways into the window are
    // tried as the cashier.
    purchase_page::Open(h);
    h.Click("进货打印价签按钮");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    login_gui::HandOver(h);
    login_gui::LogIn(h, "boss", "boss1234");
    OpenFromGoodsPage(h);
    h.ChooseItem("价签类别", "饮料");
    SaveAsPdf(h, h.FilePath("boss.pdf"));
    QCOMPARE(h.StatusText(),
             QStringLiteral("提示：已将2张价签保存到%1。").arg(h.FilePath("boss.pdf")));
    // The last field holds the name used to log in; in the cases without a login it is blank. Two
    // rows also show that the cashier's attempts left no record.
    QCOMPARE(Records(h), store::Rows({{"6901234567892", "可口可乐", "3.5", "boss"},
                                      {"6920000000012", "雪碧", "3", "boss"}}));
  }
};

QTEST_MAIN(LabelsGuiTest)
#include "tst_labels.moc"
