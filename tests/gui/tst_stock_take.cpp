/*
 * Opens the stock-take and write-off windows from the inventory page, works them by object name
 * and then checks the stock table, the count sheet and the saved documents. Each window is handled
 * by a function given to AnswerWith() before the click that opens it, because the click returns
 * only after the window has closed. Where the window asks a question of its own, that part is put
 * off with a zero timer until the function has returned. All amounts follow from the three goods
 * that AddStock() writes.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"
#include "operators/rights.h"
#include "stocktake/open_count.h"
#include "stocktake/stocktake_dialog.h"
#include "store/clock.h"
#include "store/schema.h"
#include "ui/list_view.h"

// The stock-take and write-off windows opened from the inventory page, driven like a user.
namespace {

// Columns and values are matched by position, so both lists need the same length. Names are quoted
// and values are bound as text, which is how the numbers in AddStock() reach the table.
void Insert(store::Database &db, const QString &table, const QStringList &columns, const QStringList &values) {
  QStringList quoted, marks;
  QVariantList params;
  for (int c = 0; c < columns.size(); ++c) {
    quoted.append(store::Quoted(columns[c]));
    marks.append(QStringLiteral("?%1").arg(c + 1));
    params.append(values[c]);
  }
  db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(store::Quoted(table), quoted.join(','), marks.join(',')),
          params);
}

// A (100 bottles at 2.35), W (10.5 kg of apples at 12.5, weighed) and C (7 packs at 1.99).
void AddStock(GuiHarness &h) {
  // The last column is cost times quantity: 2.35 × 100 = 235, 12.5 × 10.5 = 131.25 and 1.99 × 7 =
  // 13.93. The insertion order is also the order on the count sheet: A is row 0, W row 1, C row 2.
  const QStringList columns = {"商品类别", "条码", "商品名称", "单位", "进价", "售价", "数量", "小计"};
  Insert(h.Db(), "库存表", columns, {"饮料", "A", "甲", "瓶", "2.35", "5", "100", "235"});
  Insert(h.Db(), "库存表", columns, {"生鲜", "W", "苹果", "kg", "12.5", "20", "10.5", "131.25"});
  Insert(h.Db(), "库存表", columns, {"零食", "C", "丙", "包", "1.99", "3", "7", "13.93"});
  // This entry is what marks W as weighed and lets it take decimals. A and C have none and are
  // counted in whole pieces.
  Insert(h.Db(), store::WeighedGoodsTable, {"商品条码", "计价单位", "PLU"}, {"W", "kg", "1"});
}

QString StockOf(GuiHarness &h, const QString &barcode) {
  return h.Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = ?1"), {barcode});
}

QString SheetCell(QWidget *dialog, int row, int column) {
  // item() returns null for a cell that was never filled; such a cell reads as empty text.
  QTableWidgetItem *item = dialog->findChild<QTableWidget *>("盘点表")->item(row, column);
  return item ? item->text() : QString();
}

QString DialogText(QWidget *dialog, const QString &label) {
  return dialog->findChild<QLabel *>(label)->text();
}

// Counts typed into the window: the shelf count of a barcode.
void CountTyped(GuiHarness &h, const QString &barcode, const QString &quantity) {
  // Enter in the first field picks the goods and Enter in the second records the count. With 逐件扫描框
  // ticked, the first step alone is enough.
  h.Type("盘点条码框", barcode);
  h.PressEnter("盘点条码框");
  h.Type("盘点数量框", quantity);
  h.PressEnter("盘点数量框");
}

// A failed check inside a window's answer returns from it: the window is closed regardless, so
// the test reports the failure instead of waiting on the window.
auto ClosedAtEnd(QWidget *dialog) {
  // The caller has to keep the result in a named variable, as a discarded guard would run at once.
  // A window that the test has already closed is no longer visible and is left alone.
  return qScopeGuard([dialog] {
    if (auto *window = qobject_cast<QDialog *>(dialog); window && window->isVisible()) window->reject();
  });
}

void SaveShot(QWidget *dialog, const QString &name) {
  // Pictures for the README, only when asked for.
  const QString directory = qEnvironmentVariable("KASSIMO_SHOT_DIR");
  if (directory.isEmpty()) return;
  QDir().mkpath(directory);
  dialog->grab().save(QDir(directory).filePath(name));
}

}  // namespace

class TestStockTakeWindow : public QObject {
  Q_OBJECT

 private slots:
  void countSheetMidCountThenPostAndDocuments();
  void badCountsAreRefusedInTheWindow_data();
  void badCountsAreRefusedInTheWindow();
  void cashierCountsButOnlyTheOwnerStartsPostsAndWritesOff();
  void writeOffThroughTheWindow();
  void handheldFileGoesInOnlyOnceTheOwnerAcceptsTheRest();
};

void TestStockTakeWindow::countSheetMidCountThenPostAndDocuments() {
  GuiHarness h;
  h.Start();
  AddStock(h);
  h.Click("按钮6");
  bool seen = false;
  h.AnswerWith([&](QWidget *dialog) {
    auto closer = ClosedAtEnd(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("盘点窗口"));
    h.Click("开始盘点按钮");
    QCOMPARE(DialogText(dialog, "盘点提示标签"), QStringLiteral("提示：盘点已开始（全部商品），共3种商品。"));
    CountTyped(h, "A", "93");
    // Counted 93 against 100 in stock gives -7, and -7 × 2.35 = -16.45 at cost.
    QCOMPARE(SheetCell(dialog, 0, 4), QStringLiteral("93"));
    QCOMPARE(SheetCell(dialog, 0, 5), QStringLiteral("-7"));
    QCOMPARE(SheetCell(dialog, 0, 6), QStringLiteral("-16.45"));
    CountTyped(h, "W", "10.6");
    // 10.6 - 10.5 = 0.1 kg too much, and 0.1 × 12.5 = 1.25.
    QCOMPARE(SheetCell(dialog, 1, 6), QStringLiteral("1.25"));
    QCOMPARE(SheetCell(dialog, 2, 4), QStringLiteral("未盘"));
    SaveShot(dialog, "count-sheet.png");
    // By the piece: each scan adds one.
    h.Click("逐件扫描框");
    for (int scan = 0; scan < 2; ++scan) {
      h.Type("盘点条码框", "C");
      h.PressEnter("盘点条码框");
    }
    QCOMPARE(SheetCell(dialog, 2, 4), QStringLiteral("2"));
    // C was scanned twice against 7 in stock: -5 × 1.99 = -9.95. The losses are 16.45 + 9.95 =
    // 26.40, and the gain of 1.25 from W is totalled separately instead of being set off against
    // them.
    QCOMPARE(DialogText(dialog, "盘点合计标签"),
             QStringLiteral("共3种商品，已盘3种，未盘0种；盘盈1.25元，盘亏26.40元（按进价）"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：丙 实盘2，账面7，差异-5。"));
    // The confirmation is a window inside this one: answered once this answer has returned.
    closer.dismiss();
    // The outer guard is dismissed first, or it would close the window before this runs; the inner
    // guard takes over its task. With the dialog as context object, the call is dropped if the
    // dialog is destroyed earlier.
    QTimer::singleShot(0, dialog, [&h, &seen, dialog] {
      const auto closer = ClosedAtEnd(dialog);
      h.AnswerMessageBox(QMessageBox::Yes);
      h.Click("盘点过账按钮");
      QVERIFY(DialogText(dialog, "盘点提示标签").startsWith(QStringLiteral("提示：盘点已过账，单号")));
      QVERIFY(DialogText(dialog, "盘点提示标签").endsWith(QStringLiteral("共3种商品，盘盈1.25元，盘亏26.40元。")));
      h.Click("关闭盘点按钮");
      seen = true;
    });
  });
  h.Click("盘点按钮");
  // A failed check inside the functions above returns only from them, so this flag shows that the
  // steps were completed to the end.
  QVERIFY(seen);
  // Posting replaces the stock with the counted quantities.
  QCOMPARE(StockOf(h, "A"), QStringLiteral("93"));
  QCOMPARE(StockOf(h, "W"), QStringLiteral("10.6"));
  QCOMPARE(StockOf(h, "C"), QStringLiteral("2"));

  // The document query lists the count, and its lines.
  h.Click("按钮8");
  // The document was posted today, so the query needs today's date to find it.
  h.Find<QCalendarWidget>("月历2")->setSelectedDate(store::Now().date());
  h.Click("单选框24");
  h.Click("盘点单选框");
  h.Click("按钮24");
  ui::ListView *list = h.Find<ui::ListView>("超级列表框9");
  QCOMPARE(h.Find<QLabel>("标签4")->text(), QStringLiteral("盘点单"));
  QCOMPARE(list->Model()->RowCount(), 1);
  QCOMPARE(list->Model()->Cell(0, 5), QStringLiteral("1.25"));
  // The list shows 26.4 where the window's text has 26.40, so the two have to be compared with
  // different strings.
  QCOMPARE(list->Model()->Cell(0, 6), QStringLiteral("26.4"));
  h.ChooseMenuItem("查询详单");
  // The position comes from visualRect(), which is in viewport coordinates, so the click goes to
  // the viewport and not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->Model()->index(0, 0)).center());
  QCoreApplication::processEvents();
  QVERIFY(h.AllAnswered());
  QCOMPARE(h.Find<QLabel>("标签4")->text(), QStringLiteral("盘点详单"));
  QCOMPARE(list->Model()->RowCount(), 3);
  QCOMPARE(list->Model()->Cell(0, 1), QStringLiteral("A"));
  QCOMPARE(list->Model()->Cell(0, 6), QStringLiteral("-7"));
}

void TestStockTakeWindow::badCountsAreRefusedInTheWindow_data() {
  QTest::addColumn<QString>("barcode");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::newRow("negative") << "A" << "-2" << "错误：盘点数量不能为负数。";
  QTest::newRow("letters") << "A" << "十二" << "错误：盘点数量“十二”不是数字。";
  // Uses W, because a weighed item may have decimals and so reaches the limit of three. A is
  // refused even with one decimal, as the next case shows.
  QTest::newRow("four decimals") << "W" << "1.2345" << "错误：盘点数量最多三位小数。";
  QTest::newRow("piece with decimals") << "A" << "2.5" << "错误：按件计的商品盘点数量须为整数。";
  QTest::newRow("unknown barcode") << "ZZ" << "3" << "错误：库存中没有条码为“ZZ”的商品。";
}

void TestStockTakeWindow::badCountsAreRefusedInTheWindow() {
  QFETCH(QString, barcode);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  GuiHarness h;
  h.Start();
  AddStock(h);
  // Starts the count without the window; an empty string means that it succeeded.
  QCOMPARE(stocktake::StartCount(h.Db(), {}, {QString(), QString(), store::Now()}), QString());
  h.Click("按钮6");
  h.AnswerWith([&](QWidget *dialog) {
    const auto closer = ClosedAtEnd(dialog);
    CountTyped(h, barcode, typed);
    QCOMPARE(DialogText(dialog, "盘点提示标签"), message);
    QCOMPARE(h.StatusText(), message);
    h.Click("关闭盘点按钮");
  });
  h.Click("盘点按钮");
  QVERIFY(h.AllAnswered());
  // A refused entry must leave no trace: no line of the sheet may hold a count.
  for (const stocktake::CountLine &line : stocktake::ReadCountSheet(h.Db())) QVERIFY(!line.counted);
}

void TestStockTakeWindow::cashierCountsButOnlyTheOwnerStartsPostsAndWritesOff() {
  GuiHarness h;
  h.Start();
  AddStock(h);
  login_gui::AddOwnerAndCashier(h);
  login_gui::LogIn(h, "anna", "anna1234");
  h.Click("按钮6");
  h.Click("报损按钮");
  QCOMPARE(h.StatusText(), operators::NoRightMessage);
  h.AnswerWith([&](QWidget *dialog) {
    const auto closer = ClosedAtEnd(dialog);
    h.Click("开始盘点按钮");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    h.Click("关闭盘点按钮");
  });
  h.Click("盘点按钮");
  // The cashier's click on the start button was answered with the message alone and opened no
  // count.
  QVERIFY(!stocktake::ReadOpenCount(h.Db()));

  // A count has to be open before the cashier can enter anything, so it is started here in the
  // owner's name.
  QCOMPARE(stocktake::StartCount(h.Db(), {}, {"boss", QString(), store::Now()}), QString());
  h.AnswerWith([&](QWidget *dialog) {
    const auto closer = ClosedAtEnd(dialog);
    CountTyped(h, "A", "99");
    QCOMPARE(SheetCell(dialog, 0, 4), QStringLiteral("99"));
    // Cost stays the owner's.
    QCOMPARE(SheetCell(dialog, 0, 6), QString());
    QCOMPARE(DialogText(dialog, "盘点合计标签"), QStringLiteral("共3种商品，已盘1种，未盘2种"));
    for (const QString button : {"盘点过账按钮", "取消盘点按钮", "导入盘点文件按钮"}) {
      // Cleared before each click, since the message left by the previous button would satisfy the
      // check by itself.
      h.Find<QLabel>("状态栏")->clear();
      h.Click(button);
      QCOMPARE(h.StatusText(), operators::NoRightMessage);
    }
    h.Click("关闭盘点按钮");
  });
  h.Click("盘点按钮");
  QVERIFY(h.AllAnswered());
  const stocktake::CountLine line = *stocktake::FindCountLine(h.Db(), "A");
  // Counts are stored in thousandths, so 99 pieces are 99000. This leaves room for the three
  // decimals of weighed goods.
  QCOMPARE(*line.counted, 99000);
  QCOMPARE(line.countedBy, QStringLiteral("anna"));
  // The count is still open after the refused attempts to post or cancel it, and the stock keeps
  // its 100 until a count is posted.
  QVERIFY(stocktake::ReadOpenCount(h.Db()));
  QCOMPARE(StockOf(h, "A"), QStringLiteral("100"));
}

void TestStockTakeWindow::writeOffThroughTheWindow() {
  GuiHarness h;
  h.Start();
  AddStock(h);
  h.Click("按钮6");
  h.AnswerWith([&](QWidget *dialog) {
    const auto closer = ClosedAtEnd(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("报损窗口"));
    h.Type("报损条码框", "A");
    h.Type("报损数量框", "1.5");
    h.Click("报损添加按钮");
    QCOMPARE(DialogText(dialog, "报损提示标签"), QStringLiteral("错误：按件计的商品报损数量须为整数。"));
    // Only the quantity is typed again: the refused attempt left the barcode in its field.
    h.Type("报损数量框", "3");
    h.ChooseItem("报损原因框", "破损");
    h.Type("报损备注框", "摔碎");
    h.Click("报损添加按钮");
    h.Type("报损条码框", "W");
    h.Type("报损数量框", "0.535");
    h.ChooseItem("报损原因框", "过期");
    h.Click("报损添加按钮");
    // Two lines, since the refused 1.5 added none.
    QCOMPARE(dialog->findChild<QTableWidget *>("报损明细表")->rowCount(), 2);
    SaveShot(dialog, "write-off.png");
    h.Click("确认报损按钮");
  });
  h.Click("报损按钮");
  QVERIFY(h.AllAnswered());
  // 3 × 2.35 = 7.05 and 0.535 × 12.5 = 6.6875 make 13.7375, shown as 13.74.
  QVERIFY(h.StatusText().endsWith(QStringLiteral("已保存，金额13.74元（按进价）。")));
  QCOMPARE(StockOf(h, "A"), QStringLiteral("97"));
  // 10.5 - 0.535 = 9.965, kept to the full three decimals.
  QCOMPARE(StockOf(h, "W"), QStringLiteral("9.965"));
  // The lines of a write-off are stored in a table whose name begins with the year.
  const QString year = QString::number(store::Now().date().year());
  QCOMPARE(h.Db().Scalar(QStringLiteral("SELECT \"原因\" FROM %1 WHERE \"条码\" = ?1").arg(store::Quoted(year + "报损详单")),
                         {QStringLiteral("A")}),
           QStringLiteral("破损"));
}

void TestStockTakeWindow::handheldFileGoesInOnlyOnceTheOwnerAcceptsTheRest() {
  GuiHarness h;
  h.Start();
  AddStock(h);
  QCOMPARE(stocktake::StartCount(h.Db(), {}, {QString(), QString(), store::Now()}), QString());
  const QString path = h.FilePath("handheld.csv");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The first line fits the open count. The second names a barcode that is not in it, which is
  // what makes the window ask before it records anything.
  file.write("A,90\r\nZZ,1\r\n");
  file.close();
  h.Click("按钮6");
  bool done = false;
  h.AnswerWith([&](QWidget *dialog) {
    // Its question is a window inside this one: asked once this answer has returned.
    QTimer::singleShot(0, dialog, [&h, &done, &path, dialog] {
      const auto closer = ClosedAtEnd(dialog);
      // The concrete class is needed to call ImportFile() with a path and to read Message().
      auto *window = qobject_cast<stocktake::StockTakeDialog *>(dialog);
      QVERIFY(window);
      h.AnswerMessageBox(QMessageBox::No);
      window->ImportFile(path);
      QCOMPARE(window->Message(), QStringLiteral("提示：导入已取消，盘点数量未改变。"));
      QVERIFY(h.AnsweredTexts().join('\n').contains(QStringLiteral("第2行：条码“ZZ”不在本次盘点中")));
      // Refusing the question discards the whole file, including the good line for A.
      QVERIFY(!stocktake::FindCountLine(h.Db(), "A")->counted);
      h.AnswerMessageBox(QMessageBox::Yes);
      // The same file with the other answer: A is recorded and the line for ZZ is left out.
      window->ImportFile(path);
      QCOMPARE(window->Message(), QStringLiteral("提示：已从文件记入1种商品的盘点数量，1行未记入。"));
      QCOMPARE(SheetCell(dialog, 0, 4), QStringLiteral("90"));
      done = true;
    });
  });
  h.Click("盘点按钮");
  QVERIFY(done);
  // 90 pieces in thousandths. The import fills the count sheet only; the stock stays at 100
  // because nothing has been posted.
  QCOMPARE(*stocktake::FindCountLine(h.Db(), "A")->counted, 90000);
  QCOMPARE(StockOf(h, "A"), QStringLiteral("100"));
}

QTEST_MAIN(TestStockTakeWindow)
#include "tst_stock_take.moc"
