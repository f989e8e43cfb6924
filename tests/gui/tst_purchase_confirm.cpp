/*
 * Confirms purchases through the real page and checks what reaches the database, what the status
 * bar says and what the form shows next. A test starts a GuiHarness, fills a document, queues the
 * answer to the confirmation box, clicks, then compares tables and widgets. The answer must be
 * queued before the click, because the box opens during it. Numbers, table years and stored times
 * follow the pinned clock, which makes the expected texts exact.
 */
#include <QtTest>

#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "purchase_page_helper.h"
#include "store/clock.h"

using namespace purchase_page;

namespace {

qint64 Count(GuiHarness &h, const QString &table) { return h.Db().RecordCount(table); }


}  // namespace

class PurchaseConfirmTest : public QObject {
  Q_OBJECT
 private slots:
  // The minute goes into the document number, the seconds only into the stored time: 9:05:07 gives
  // 202603050905 plus a running 1, and 9时5分7秒. QtTest calls this before every test and data row,
  // so the 2027 clock of the new year test does not carry over.
  void init() { store::PinClockForTesting(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7))); }
  void cleanup() { store::PinClockForTesting({}); }

  void confirmationStoresTheDocumentAndReadiesTheNext() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    h.Type("进货编辑框1", "S-1");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.AnsweredTexts(), QStringList{"请再次确认数据是否已录入完整。"});
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！"));
    QCOMPARE(Lines(h)->RowCount(), 0);
    QCOMPARE(h.Find<QComboBox>("组合框5")->currentText(), QString());
    // The document ending in 1 is stored by now, so the caption offers 2, while the labels still
    // show the totals of the saved document.
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026030509052"));
    QCOMPARE(h.Find<QLineEdit>("进货编辑框1")->text(), QStringLiteral("S-1"));
    QCOMPARE(Labels(h), (QStringList{"品类： 2", "数量：22", "合计： 70 元"}));

    QCOMPARE(h.Db().Query(QStringLiteral("SELECT * FROM \"2026进货单\"")),
             (store::Rows{{"2026030509051", "S-1", "鲜丰食品", "2", "70", "2026年3月5日9时5分7秒", ""}}));
    QCOMPARE(Count(h, "2026进货详单"), 2);
    // Goods 690 had 10 in stock at 3 and 10 more arrive at 4: (10 × 3 + 10 × 4) / 20 = 3.5, and 20
    // × 3.5 = 70. The second goods are new to the stock and keep their own price.
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"进价\",\"数量\",\"综合进价\",\"小计\" FROM \"库存表\" "
                                         "ORDER BY rowid")),
             (store::Rows{{"4", "20", "3.5", "70"}, {"2.5", "12", "2.5", "30"}}));

    // The number stays in its box: the next document with it is refused.
    AddSupplier(h, "好运粮油", "粮油");
    ChooseSupplier(h, "好运粮油");
    EnterLine(h, "690", "牛奶", "4", "5", "", "1");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("货单号已存在，请重新输入！"));
    QCOMPARE(Lines(h)->RowCount(), 1);
    QCOMPARE(Count(h, "2026进货单"), 1);
  }

  // A gift still adds its quantity, 10 + 10 = 20, but costs nothing: the total falls from 70 to 30
  // and the stock price stays 3.
  void giftLineIsStoredAsGift() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    h.ChooseMenuItem("设为赠品");
    RightClickLine(h, 0);
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！"));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"总金额\" FROM \"2026进货单\"")), QStringLiteral("30"));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"赠品\" FROM \"2026进货详单\" ORDER BY rowid")),
             (store::Rows{{"1"}, {""}}));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"进价\",\"数量\" FROM \"库存表\" WHERE \"条码\" = '690'")),
             (store::Rows{{"3", "20"}}));
  }

  void refusedConfirmationChangesNothing_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("status");
    QTest::newRow("cancelled") << "cancel" << "";
    QTest::newRow("no supplier") << "no supplier" << "错误：未选择供货商。";
  }
  void refusedConfirmationChangesNothing() {
    QFETCH(QString, situation);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    // Cleared so that the empty status expected in the cancelled row shows that confirming wrote
    // no message.
    h.Find<QLabel>("状态栏")->clear();
    if (situation == "no supplier") {
      // The cancel button drops the supplier together with both lines. One line is entered again,
      // or the empty list would be a second reason to refuse.
      h.Click("进货取消按钮");
      EnterLine(h, "690", "牛奶", "4", "5", "", "1");
    }
    const int lines = Lines(h)->RowCount();
    h.AnswerMessageBox(situation == "cancel" ? QMessageBox::Cancel : QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), status);
    QCOMPARE(Lines(h)->RowCount(), lines);
    QCOMPARE(Count(h, "2026进货详单"), 0);
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '690'")),
             QStringLiteral("10"));
  }

  // Another till stored the number on screen meanwhile: the purchase goes in under the next
  // free number, and the status bar says which.
  void takenNumberMovesToTheNextFree() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    // Stored after the page took its number, so the caption is outdated when the button is
    // clicked. The detail lines must move to the new number too, or they would not match their
    // document.
    h.Db().Exec(QStringLiteral("INSERT INTO \"2026进货单\" (\"自动单号\") VALUES ('2026030509051')"));
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！进货单号已按保存时间改为2026030509052。"));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT DISTINCT \"自动单号\" FROM \"2026进货详单\"")),
             (store::Rows{{"2026030509052"}}));
  }

  void emptyListIsRefused() {
    GuiHarness h;
    h.Start();
    Open(h);
    // With a supplier chosen, the missing lines are the only reason left to refuse.
    AddSupplier(h, "鲜丰食品", "水果批发");
    ChooseSupplier(h, "鲜丰食品");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：老板别耍我，没有进货保存什么啊！"));
    QCOMPARE(Count(h, "2026进货单"), 0);
  }

  void lineStillInTheFormIsAddedFirst() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    h.Type("进货编辑框2", "800");
    h.Type("进货编辑框3", "豆浆");
    h.Type("进货编辑框4", "1");
    h.Type("进货编辑框5", "2");
    h.Type("进货编辑框7", "6");  // the caret stays here
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！"));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"品类数\" FROM \"2026进货单\"")), QStringLiteral("3"));
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '800'")),
             QStringLiteral("6"));
  }

  // Purchase price 3 against retail price 2 fails the line check, which comes before the
  // confirmation question. Nothing is stored, not even the two good lines.
  void refusedLineInTheFormStopsTheConfirmation() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    h.Type("进货编辑框2", "800");
    h.Type("进货编辑框3", "豆浆");
    h.Type("进货编辑框4", "3");
    h.Type("进货编辑框5", "2");
    h.Type("进货编辑框7", "6");
    h.Click("进货确定按钮");  // no question is asked
    QCOMPARE(h.StatusText(), QStringLiteral("错误：售价不能低于或等于进价，请重新设定价格。"));
    QVERIFY(h.AnsweredTexts().isEmpty());
    QCOMPARE(Count(h, "2026进货单"), 0);
  }

  void failedWriteKeepsTheListAndSaysWhy() {
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    // Set after the preparation, which itself puts 690 into stock. Saving must insert a stock row
    // for the second goods, and that failure has to undo everything: no document, detail line or
    // catalogue entry remains, and 690 is still at 10.
    FailWrites(h.Db(), "库存表", "INSERT", "磁盘已满");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains("磁盘已满"),
             qPrintable(h.StatusText()));
    QCOMPARE(Lines(h)->RowCount(), 2);
    QCOMPARE(h.Find<QComboBox>("组合框5")->currentText(), QStringLiteral("鲜丰食品"));
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026030509051"));
    QCOMPARE(Count(h, "2026进货单"), 0);
    QCOMPARE(Count(h, "2026进货详单"), 0);
    QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '690'")),
             QStringLiteral("10"));
    QCOMPARE(Count(h, "商品基本信息"), 0);
  }

  // The caption's number was made on 31 December; confirmed after midnight, the document is
  // stored under a number of the new year, in the new year's tables, and the owner is told.
  void documentConfirmedAfterMidnightOnNewYearsEveTakesANewYearNumber() {
    store::PinClockForTesting(QDateTime(QDate(2026, 12, 31), QTime(23, 58, 0)));
    GuiHarness h;
    h.Start();
    PrepareTwoLineDocument(h);
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2026123123581"));
    // Saving takes the time afresh: 00:01 on 1 January gives 202701010001 plus 1, and the year
    // also selects the tables.
    store::PinClockForTesting(QDateTime(QDate(2027, 1, 1), QTime(0, 1, 0)));
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("保存成功！进货单号已按保存时间改为2027010100011。"));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"自动单号\" FROM \"2027进货单\"")),
             (store::Rows{{"2027010100011"}}));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT DISTINCT \"自动单号\" FROM \"2027进货详单\"")),
             (store::Rows{{"2027010100011"}}));
    QCOMPARE(Count(h, "2026进货单"), 0);
    QCOMPARE(h.Find<QGroupBox>("分组框4")->title(), QStringLiteral("进货单号：2027010100012"));
  }
};

QTEST_MAIN(PurchaseConfirmTest)
#include "tst_purchase_confirm.moc"
