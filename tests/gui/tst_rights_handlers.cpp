#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>
#include <functional>

#include "gui_helper.h"
#include "imports/import_dialog.h"
#include "login_gui_helper.h"
#include "list_row_helper.h"
#include "memo/memo_board.h"
#include "memo/memo_records.h"
#include "operators/accounts.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "payments/cash_up_dialog.h"
#include "reports/documents_fixture_helper.h"
#include "reports/report_panel.h"
#include "store/barcode_library_import.h"
#include "store/clock.h"
#include "store/ini_file.h"
#include "store/text_encoding.h"
#include "store/value_text.h"

// The handlers of the documents, reports, charts, memos, receipts, cash-up, member report,
// parameter lists and options: each checks its right before it reads or writes, and what the
// goods cost stays off a cashier's screen on every list.
namespace {

const QDate Day(2026, 3, 5);
const QString PurchaseNumber = QStringLiteral("2026030509051");
const QString AnnasSale = QStringLiteral("20260305090001");
const QString BossSale = QStringLiteral("20260305100002");

// The account signed in for the running case, as the records should name it.
QString g_account;

void Press(GuiHarness &h, const QString &name) {
  // click() reaches the handler also on a page the login page hides.
  h.Find<QAbstractButton>(name)->click();
  QCoreApplication::processEvents();
}

// An owner "boss" and a cashier "anna"; one stock line of 饮料 with its purchase (进价 2)
// and a sale by each of them on Day; a memo on the board and one in 备忘录.txt. The window
// restarted onto the login page, and who signed in ("nobody", "cashier" or "owner").
void ShopWithAccounts(GuiHarness &h, const QString &who) {
  h.Start();
  store::Database &db = h.Db();
  store::EnsureYearTables(db, Day.year());
  db.Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')");
  db.Exec(
      "INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"单位\",\"进价\",\"售价\","
      "\"批发价\",\"数量\",\"小计\",\"综合进价\") "
      "VALUES ('饮料','690','可乐','瓶','2','3','2.8','50','100','2')");
  const QString time = store::DateTimeText(QDateTime(Day, QTime(9, 0)));
  InsertDocument(db, Day.year(), store::PurchasesSuffix,
                 {PurchaseNumber, "H1", "甲商行", "1", "100", time, "boss"});
  InsertPurchaseLine(db, Day.year(), PurchaseNumber, "690", "2", "50");
  InsertDocument(db, Day.year(), store::SalesSuffix,
                 {AnnasSale, "1", "3", time, "anna", "真", "1"});
  InsertSaleLine(db, Day.year(), AnnasSale, "690", "3", "1");
  InsertDocument(db, Day.year(), store::SalesSuffix,
                 {BossSale, "1", "6", store::DateTimeText(QDateTime(Day, QTime(10, 0))), "boss",
                  "真", "1"});
  InsertSaleLine(db, Day.year(), BossSale, "690", "3", "2");
  QCOMPARE(memo::CreateMemo(db, "1", Day, "交电费"), QString());
  QFile memoFile(h.FilePath("备忘录.txt"));
  QVERIFY(memoFile.open(QIODevice::WriteOnly));
  memoFile.write(store::ToGb18030("月底盘点"));
  memoFile.close();
  const QDateTime now = store::Now();
  QCOMPARE(operators::AddAccount(db, "boss", "王", "boss1234", "boss1234", now), QString());
  QCOMPARE(operators::AddAccount(db, "anna", "李", "anna1234", "anna1234", now), QString());
  h.Restart();
  g_account = who == "cashier" ? "anna" : who == "owner" ? "boss" : "";
  if (!g_account.isEmpty()) {
    login_gui::LogIn(h, g_account, g_account + "1234");
    return;
  }
  // Nobody: the session ends with every page open, as any way past the login page would find
  // the window ("交班" itself shuts the pages): the handlers' own checks must hold.
  login_gui::LogIn(h, "boss", "boss1234");
  h.Window().Panels().login->SignOut();
}

// Every cell of every table, config.ini and the memo file: "nothing changed".
QStringList Everything(GuiHarness &h) {
  QStringList cells = login_gui::Everything(h);
  for (const QString &file : {QStringLiteral("config.ini"), QStringLiteral("备忘录.txt")}) {
    QFile f(h.FilePath(file));
    cells << file << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex())
                                                  : QString());
  }
  return cells;
}

QString ChartTitle(GuiHarness &h, const QString &name) {
  return h.Find<QChartView>(name)->chart()->title();
}

// Closes the modal window the handler opens, remembering that it came.
std::shared_ptr<bool> CloseWindowWhenShown(GuiHarness &h) {
  auto shown = std::make_shared<bool>(false);
  h.AnswerWith([shown](QWidget *w) {
    *shown = true;
    w->close();
  });
  return shown;
}

struct Handler {
  // Runs the handler as a user would; returns whether it did its work.
  std::function<bool(GuiHarness &)> run;
};

QString TempPath(GuiHarness &h, const QString &name) {
  return QDir(h.RunDirectory()).filePath(QStringLiteral("导出/") + name);
}

const QMap<QString, Handler> &Handlers() {
  static const QMap<QString, Handler> handlers = {
      {"取出单据",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历2")->setSelectedDate(Day);
         Press(h, "单选框22");
         Press(h, "单选框18");
         Press(h, "按钮24");
         return h.Find<ui::ListView>("超级列表框9")->RowCount() == 1;
       }}},
      {"导出单据",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历2")->setSelectedDate(Day);
         Press(h, "单选框22");
         Press(h, "按钮24");
         QDir(h.RunDirectory()).mkpath("导出");
         const QString path = TempPath(h, "单据.csv");
         h.Window().Panels().documents->ExportList(path);
         return QFile::exists(path);
       }}},
      {"生成报表",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历1")->setSelectedDate(Day);
         Press(h, "单选框13");
         Press(h, "按钮20");
         return h.Find<ui::ListView>("超级列表框10")->RowCount() == 1;
       }}},
      {"导出报表",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历1")->setSelectedDate(Day);
         Press(h, "单选框13");
         Press(h, "按钮20");
         QDir(h.RunDirectory()).mkpath("导出");
         const QString path = TempPath(h, "报表.csv");
         h.Window().Panels().reports->ExportReport(path);
         return QFile::exists(path);
       }}},
      {"经营图表",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历4")->setSelectedDate(Day);
         Press(h, "按钮16");
         return !ChartTitle(h, "柱状图控件1").isEmpty();
       }}},
      {"品类销售占比",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历3")->setSelectedDate(Day);
         Press(h, "单选框8");
         Press(h, "按钮1");
         return !ChartTitle(h, "饼形图控件1").isEmpty();
       }}},
      {"品类进货占比",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历3")->setSelectedDate(Day);
         Press(h, "单选框11");
         Press(h, "按钮1");
         return !ChartTitle(h, "饼形图控件1").isEmpty();
       }}},
      {"供货商供货金额占比",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历3")->setSelectedDate(Day);
         Press(h, "单选框4");
         Press(h, "按钮1");
         return !ChartTitle(h, "饼形图控件1").isEmpty();
       }}},
      {"新建备忘录",
       {[](GuiHarness &h) {
         h.Find<QCalendarWidget>("月历5")->setSelectedDate(Day);
         h.Find<QPlainTextEdit>("编辑框9")->setPlainText("缺可乐两箱");
         Press(h, "按钮22");
         return memo::LoadMemoList(h.Db()).size() == 2;
       }}},
      {"备忘录文本",
       {[](GuiHarness &h) {
         h.Window().Panels().memo->LoadMemoText();
         return h.Find<QPlainTextEdit>("编辑框9")->toPlainText() == "月底盘点";
       }}},
      {"重打小票",
       {[](GuiHarness &h) {
         emit h.Window().Panels().documents->ReprintRequested(AnnasSale);
         QCoreApplication::processEvents();
         const QList<operators::ActionRecord> records = operators::ListActionRecords(h.Db());
         return records.size() == 1 && records[0].action == "重打小票" &&
                records[0].documentNumber == AnnasSale &&
                records[0].operatorName == g_account;
       }}},
      {"主要参数",
       {[](GuiHarness &h) {
         h.Type("组合框4", "大瓶装");
         h.LeaveFocus("组合框4");
         return h.Db().Scalar("SELECT COUNT(*) FROM \"参数表\" WHERE \"主要参数\" = '大瓶装'") == "1";
       }}},
      {"导入条码库",
       {[](GuiHarness &h) {
         const QString path = h.FilePath("条码库.csv");
         QFile file(path);
         if (!file.open(QIODevice::WriteOnly)) return false;
         file.write(QByteArray("6901,可乐,瓶,500ml,甲厂\n"));
         file.close();
         h.Window().Panels().options->ImportLibraryCsv(path);
         // The import runs on a worker; a refused one never starts.
         QElapsedTimer clock;
         clock.start();
         while (h.Window().Panels().options->ImportRunning() && clock.elapsed() < 30000) {
           QTest::qWait(20);
         }
         return h.Db().RecordCount(store::BarcodeLibraryTable) == 1;
       }}},
      {"导入商品",
       {[](GuiHarness &h) {
         const QString path = h.FilePath("商品.csv");
         QFile file(path);
         if (!file.open(QIODevice::WriteOnly)) return false;
         file.write(QByteArray("条码,商品名称,售价\r\n6901028075831,矿泉水,2\r\n"));
         file.close();
         bool imported = false;
         h.AnswerWith([&imported](QWidget *w) {
           auto *dialog = qobject_cast<imports::ImportDialog *>(w);
           if (dialog == nullptr) {
             w->close();
             return;
           }
           QTRY_VERIFY(!dialog->Busy());
           dialog->StartImport();
           QTRY_VERIFY(!dialog->Busy());
           imported = dialog->Imported();
           dialog->reject();
         });
         h.Window().Panels().goodsImport->ImportFile(path);
         // The file is read on a worker and the window opens after; a refused import never
         // reads it.
         QElapsedTimer clock;
         clock.start();
         while (h.Window().Panels().goodsImport->Reading() && clock.elapsed() < 30000) QTest::qWait(20);
         while (!imported && !h.AllAnswered() && clock.elapsed() < 30000) QTest::qWait(20);
         h.ForgetAnswers();
         return imported && h.Db().RecordCount("商品基本信息") == 1;
       }}},
      {"不显示空库存",
       {[](GuiHarness &h) {
         Press(h, "选择框12");
         const bool stored = store::ReadIni(h.FilePath("config.ini"), "选项", "是否显示空库存") ==
                             store::TrueText;
         // The box shows what is stored either way.
         return stored && h.Find<QCheckBox>("选择框12")->isChecked();
       }}},
      {"会员报表",
       {[](GuiHarness &h) {
         const auto shown = CloseWindowWhenShown(h);
         Press(h, "按钮会员报表");
         h.ForgetAnswers();
         return *shown;
       }}},
      {"日结",
       {[](GuiHarness &h) {
         const auto shown = CloseWindowWhenShown(h);
         Press(h, "日结按钮");
         h.ForgetAnswers();
         return *shown;
       }}},
  };
  return handlers;
}

}  // namespace

class RightsHandlersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  void init() { store::PinClockForTesting(QDateTime(Day, QTime(18, 0))); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // Each handler with nobody signed in while accounts exist, as a cashier and as the owner:
  // refused, it changes nothing and says so; allowed, it does its work.
  void handlersCheckTheirRight_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("refused");
    // Open to every signed-in operator.
    for (const char *handler : {"取出单据", "导出单据", "生成报表", "导出报表", "经营图表",
                                "品类销售占比", "新建备忘录", "备忘录文本", "重打小票",
                                "会员报表", "日结"}) {
      QTest::addRow("%s/nobody", handler) << handler << "nobody" << true;
      QTest::addRow("%s/cashier", handler) << handler << "cashier" << false;
      QTest::addRow("%s/owner", handler) << handler << "owner" << false;
    }
    // The owner's alone.
    for (const char *handler : {"品类进货占比", "供货商供货金额占比", "主要参数", "导入条码库",
                                "不显示空库存", "导入商品"}) {
      QTest::addRow("%s/nobody", handler) << handler << "nobody" << true;
      QTest::addRow("%s/cashier", handler) << handler << "cashier" << true;
      QTest::addRow("%s/owner", handler) << handler << "owner" << false;
    }
  }
  void handlersCheckTheirRight() {
    QFETCH(QString, handler);
    QFETCH(QString, who);
    QFETCH(bool, refused);
    GuiHarness h;
    ShopWithAccounts(h, who);
    const QStringList before = Everything(h);
    const bool worked = Handlers()[handler].run(h);
    QVERIFY(h.AllAnswered());
    if (!refused) {
      QVERIFY2(worked, qPrintable(h.StatusText()));
      QVERIFY(h.StatusText() != operators::NoRightMessage);
      return;
    }
    QVERIFY(!worked);
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QCOMPARE(Everything(h), before);
  }

  // 进价 and what gives it away: blank for a cashier on every list, shown to the owner.
  void costIsHiddenFromACashier_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cashier") << "cashier" << false;
    QTest::newRow("owner") << "owner" << true;
  }
  void costIsHiddenFromACashier() {
    QFETCH(QString, who);
    QFETCH(bool, shown);
    GuiHarness h;
    ShopWithAccounts(h, who);
    const auto expect = [shown](const QString &cell, const QString &cost) {
      return cell == (shown ? cost : QString());
    };

    // The stock list: 进价, 货值, 加权平均, 毛利率, 毛利; 售价 and 数量 stay.
    h.Click("按钮6");
    QVERIFY(ClickItem(h.Find<QListWidget>("列表框2"), "饮料"));
    ui::ListView *stock = h.Find<ui::ListView>("超级列表框8");
    QCOMPARE(stock->RowCount(), 1);
    const QStringList line = stock->Model()->Row(0);
    QVERIFY2(expect(line[8], "2") && expect(line[12], "100") && expect(line[13], "2") &&
                 expect(line[14], "33.33%") && expect(line[15], "1"),
             qPrintable(line.join('|')));
    QCOMPARE(line[9], QStringLiteral("3"));
    QCOMPARE(line[11], QStringLiteral("50"));
    // The stock value of the category at cost, by the list.
    QCOMPARE(h.Find<QLabel>("库存货值标签")->text(),
             shown ? QStringLiteral("货值：100.00元") : QString());
    // Its purchases this year: 进价.
    h.ClickRow("超级列表框8", 0);
    ui::ListView *history = h.Find<ui::ListView>("超级列表框1");
    QCOMPARE(history->RowCount(), 1);
    QVERIFY(expect(history->Model()->Cell(0, 3), "2"));
    QCOMPARE(history->Model()->Cell(0, 2), QStringLiteral("50"));
    QCOMPARE(history->Model()->Cell(0, 5), QStringLiteral("进货"));

    // The price-adjustment list and the 进价 it shows of a picked line.
    h.Click("按钮21");
    QVERIFY(ClickItem(h.Find<QListWidget>("列表框4"), "饮料"));
    ui::ListView *adjust = h.Find<ui::ListView>("超级列表框2");
    QCOMPARE(adjust->RowCount(), 1);
    QVERIFY(expect(adjust->Model()->Cell(0, 8), "2"));
    QVERIFY(expect(adjust->Model()->Cell(0, 15), "1"));
    h.ClickRow("超级列表框2", 0);
    QVERIFY(expect(h.Find<QLabel>("标签25")->text(), "2"));

    // The purchase listing's 总金额 and its lines' 进价 and 小计.
    h.Click("按钮8");
    Handlers()["取出单据"].run(h);
    ui::ListView *documents = h.Find<ui::ListView>("超级列表框9");
    QCOMPARE(documents->Model()->Cell(0, 0), PurchaseNumber);
    QVERIFY(expect(documents->Model()->Cell(0, 4), "100"));
    h.ChooseMenuItem("查询详单");
    h.ClickRow("超级列表框9", 0, Qt::RightButton);
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.Find<QLabel>("标签4")->text(), QStringLiteral("进货详单"));
    QCOMPARE(documents->Model()->Cell(0, 13), QStringLiteral("50"));
    QVERIFY(expect(documents->Model()->Cell(0, 10), "2"));
    // The sales listing keeps its amounts: they are the money taken, not the cost.
    Press(h, "单选框17");
    Press(h, "按钮24");
    QCOMPARE(documents->Model()->Cell(0, 2), QStringLiteral("3"));

    // The purchase report's 进价 and 小计, and its total.
    h.Click("按钮9");
    h.Find<QCalendarWidget>("月历1")->setSelectedDate(Day);
    Press(h, "单选框15");
    Press(h, "按钮20");
    ui::ListView *report = h.Find<ui::ListView>("超级列表框10");
    QCOMPARE(report->RowCount(), 1);
    QVERIFY2(expect(report->Model()->Cell(0, 8), "2") &&
                 expect(report->Model()->Cell(0, 12), "100"),
             qPrintable(report->Model()->Row(0).join('|')));
    QCOMPARE(h.StatusText(), shown ? QStringLiteral("总合计：100元") : reports::CostHiddenNote);
    // The sales report is not cost.
    Press(h, "单选框13");
    Press(h, "按钮20");
    QCOMPARE(h.StatusText(), QStringLiteral("优惠：0元；总合计：9元，实收：9元"));

    // The purchase page offers the stored 进价 only to the owner; the cashier types it.
    h.Click("按钮4");
    h.Type("进货编辑框2", "690");
    h.PressEnter("进货编辑框2");
    QCOMPARE(h.Find<QLineEdit>("进货编辑框3")->text(), QStringLiteral("可乐"));
    QVERIFY(expect(h.Find<QLineEdit>("进货编辑框4")->text(), "2"));
    QCOMPARE(h.Find<QLineEdit>("进货编辑框5")->text(), QStringLiteral("3"));
  }

  // A cashier's cash-up is their own: no other operator is offered, another one forced into
  // the choice is refused, and nothing of it is exported.
  void aCashierSeesOnlyTheirOwnCashUp_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("cashier") << "cashier" << QStringList{"anna"};
    QTest::newRow("owner") << "owner" << QStringList{"全部", "anna", "boss"};
  }
  void aCashierSeesOnlyTheirOwnCashUp() {
    QFETCH(QString, who);
    QFETCH(QStringList, offered);
    GuiHarness h;
    ShopWithAccounts(h, who);
    // Outside the run directory, where exports are never written.
    QTemporaryDir exportDir;
    const QString csv = exportDir.filePath("日结.csv");
    QStringList choices;
    QStringList ownFigures;
    QStringList everyoneFigures;
    QString refusal;
    bool exported = true;
    h.AnswerWith([&](QWidget *w) {
      auto *box = w->findChild<QComboBox *>("日结操作员");
      auto *list = w->findChild<ui::ListView *>("日结列表");
      for (int i = 0; i < box->count(); ++i) choices << box->itemText(i);
      const auto figures = [list] {
        QStringList shown;
        for (const QStringList &row : list->Model()->Rows()) shown << row.join('=');
        return shown;
      };
      ownFigures = figures();
      // The whole till's figures, whichever way they are reached.
      if (box->findText("全部") < 0) box->addItem("全部");
      box->setCurrentText("全部");
      w->findChild<QPushButton *>("日结统计按钮")->click();
      everyoneFigures = figures();
      refusal = w->findChild<QLabel *>("日结提示")->text();
      exported = qobject_cast<payments::CashUpDialog *>(w)->ExportFigures(csv);
      w->close();
    });
    Press(h, "日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(choices, offered);
    if (who == "cashier") {
      QVERIFY2(ownFigures.contains("销售笔数=1"), qPrintable(ownFigures.join('|')));
      QCOMPARE(everyoneFigures, QStringList());
      QCOMPARE(refusal, operators::NoRightMessage);
      QVERIFY(!exported);
      QVERIFY(!QFile::exists(csv));
    } else {
      QVERIFY2(everyoneFigures.contains("销售笔数=2"), qPrintable(everyoneFigures.join('|')));
      QVERIFY(exported);
    }
  }
};

QTEST_MAIN(RightsHandlersTest)
#include "tst_rights_handlers.moc"
