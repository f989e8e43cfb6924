/*
 * Tests a stocktake from start to posting against a real store database. A count is started for a
 * scope, quantities are recorded by hand, by scan or from a file, and the count is then posted to
 * the stock or cancelled. The stocktake calls that change data return an empty text on success and
 * a message for the user otherwise, so comparing with QString() means that it worked. Quantities
 * and money are whole thousandths throughout. Each test builds its own shop, so none depends on
 * what another left behind.
 */
#include <QtTest>
#include <thread>

#include "stock_take_fixture_helper.h"
#include "stocktake/count_import.h"
#include "stocktake/count_quantity.h"
#include "stocktake/count_scope.h"
#include "stocktake/open_count.h"
#include "stocktake/post_count.h"
#include "store/exact_money.h"
#include "store/value_text.h"

using namespace stock_take_fixture;
using return_fixture::Line;
using return_fixture::Sell;

// The slots ending in _data supply the rows for the test of the same name, which builds a new shop
// for each row.
class TestStockTake : public QObject {
  Q_OBJECT

 private slots:
  void postsTheDifferenceAgainstTheBookWhenEachGoodsWasCounted_data();
  void postsTheDifferenceAgainstTheBookWhenEachGoodsWasCounted();
  void cancelledCountChangesNothing();
  void scopeTakesItsGoodsOnly_data();
  void scopeTakesItsGoodsOnly();
  void oneCountAtATime();
  void scanAddsOneAndTypedCountReplaces();
  void twoTillsCountPartsOfOneCount();
  void countTexts_data();
  void countTexts();
  void handheldFileListsEachBadRowAndRecordsNothingUntilAccepted();
  void batchOfCountsIsAllOrNothing();
  void postingWithoutOpenCountIsRefused();
};

void TestStockTake::postsTheDifferenceAgainstTheBookWhenEachGoodsWasCounted_data() {
  QTest::addColumn<bool>("uncountedToZero");
  QTest::addColumn<QString>("stockC");
  QTest::addColumn<QString>("shortage");
  QTest::addColumn<int>("lines");
  QTest::newRow("uncounted left") << false << "7" << "8.01" << 3;
  // C holds 7 at 1.99: 13.93 more lost.
  QTest::newRow("uncounted set to zero") << true << "0" << "21.94" << 4;
}

void TestStockTake::postsTheDifferenceAgainstTheBookWhenEachGoodsWasCounted() {
  QFETCH(bool, uncountedToZero);
  QFETCH(QString, stockC);
  QFETCH(QString, shortage);
  QFETCH(int, lines);
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  MustStart(db);
  // 5 of A sold after the start, before A is counted: on the shelf 95, counted 93, 2 lost.
  const QDateTime beforeA = At(9);
  // This sale must come before A is counted: it takes the book from 100 to 95, and the count is
  // compared with that.
  Sell(db, {Line("A", "甲", 5, "5")}, beforeA);
  MustCount(db, "A", 93000, At(10));
  // B counted 52 against 50 (2 found), then 3 sold: the sale is no loss and no surplus.
  MustCount(db, "B", 52000, At(10, 5));
  // Sold after B was counted, so the difference stays 52 - 50 = 2 and the stock ends at 52 - 3 =
  // 49.
  Sell(db, {Line("B", "乙", 6, "3")}, At(11));
  // W counted 10.235 kg against 10.5: 0.265 kg at 12.5 is 3.3125, lost 3.31.
  MustCount(db, "W", 10235, At(10, 10));

  stocktake::PostedCount posted;
  // The flag decides what happens to C, the one goods nobody counted: it keeps its 7 or goes to
  // zero.
  QCOMPARE(stocktake::PostCount(db, uncountedToZero, QStringLiteral("店长"), At(12), &posted), QString());
  QCOMPARE(StockOf(db, "A"), QStringLiteral("93"));
  // The value follows the new quantity: 93 × 2.35 = 218.55.
  QCOMPARE(StockOf(db, "A", "小计"), QStringLiteral("218.55"));
  QCOMPARE(StockOf(db, "B"), QStringLiteral("49"));
  QCOMPARE(StockOf(db, "W"), QStringLiteral("10.235"));
  // The rounded loss is taken off the old value: 131.25 - 3.31 = 127.94, which is also 10.235 ×
  // 12.5 rounded to cents.
  QCOMPARE(StockOf(db, "W", "小计"), QStringLiteral("127.94"));
  QCOMPARE(StockOf(db, "C"), stockC);
  // Surplus and shortage are kept apart and not set off against each other: the 2 found of B at
  // 3.1 make 6.2, whatever the others lost.
  QCOMPARE(store::ThousandthsText(posted.surplus), QStringLiteral("6.2"));
  QCOMPARE(store::ThousandthsText(posted.shortage), shortage);
  QCOMPARE(posted.lines, lines);
  // The number begins with the day and hour of posting, here 12 o'clock on 2019-06-03; the rest is
  // left open.
  QVERIFY(posted.number.startsWith(QStringLiteral("2019060312P")));
  QCOMPARE(stocktake::PostedText(posted),
           QStringLiteral("提示：盘点已过账，单号%1，共%2种商品，盘盈6.20元，盘亏%3元。")
               .arg(posted.number)
               .arg(lines)
               .arg(store::CentsTextOfThousandths(store::ReadThousandths(shortage))));

  const store::Rows header = f.All("2019盘点单");
  QCOMPARE(header.size(), 1);
  // The first nine columns are compared: number, scope, start, posting time, lines, surplus,
  // shortage, what was done with uncounted goods, and who posted.
  QCOMPARE(header[0].mid(0, 9),
           QStringList({posted.number, "全部商品", store::DateTimeText(Start), store::DateTimeText(At(12)),
                        QString::number(lines), "6.2", shortage,
                        uncountedToZero ? "清零" : "保留", "店长"}));
  const store::Rows detail = f.All("2019盘点详单");
  QCOMPARE(detail.size(), lines);
  // Book, counted, difference, cost and value of the difference: 93 - 95 = -2, and -2 × 2.35 =
  // -4.7. The 95 is the book when A was counted, not the 100 of the start.
  QCOMPARE(detail[0].mid(0, 9), QStringList({posted.number, "A", "甲", "瓶", "95", "93", "-2", "2.35", "-4.7"}));
  QCOMPARE(detail[1].mid(0, 9), QStringList({posted.number, "B", "乙", "瓶", "50", "52", "2", "3.1", "6.2"}));
  QCOMPARE(detail[2].mid(0, 9),
           QStringList({posted.number, "W", "苹果", "kg", "10.5", "10.235", "-0.265", "12.5", "-3.31"}));
  if (uncountedToZero) {
    QCOMPARE(detail[3].mid(0, 9), QStringList({posted.number, "C", "丙", "包", "7", "0", "-7", "1.99", "-13.93"}));
  }
  // The count in progress is gone.
  QVERIFY(!stocktake::ReadOpenCount(db));
  // RecordCount of the database tells how many records a table holds; stocktake::RecordCount, used
  // elsewhere here, enters a counted quantity.
  QCOMPARE(db.RecordCount(store::OpenCountLinesTable), 0);
}

void TestStockTake::cancelledCountChangesNothing() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  // A copy of the whole stock table, so that a change in any column would show after the
  // cancelling.
  const store::Rows before = f.All("库存表");
  MustStart(db);
  MustCount(db, "A", 3000, At(9));
  MustCount(db, "W", 1000, At(9));
  QCOMPARE(stocktake::CancelCount(db), QString());
  QCOMPARE(f.All("库存表"), before);
  QVERIFY(!stocktake::ReadOpenCount(db));
  QCOMPARE(db.RecordCount(store::OpenCountLinesTable), 0);
  QCOMPARE(db.RecordCount("2019盘点单"), 0);
  QCOMPARE(db.RecordCount("2019盘点详单"), 0);
  // With the count gone, a second cancel has nothing to work on and says so.
  QCOMPARE(stocktake::CancelCount(db), stocktake::NoOpenCountMessage);
  // A new count may start at once, from the book as it stands.
  MustStart(db);
  // 100000 is the full stock of 100: the 3 counted before the cancel left no trace in the book.
  QCOMPARE(stocktake::FindCountLine(db, "A")->bookAtStart, 100000);
}

void TestStockTake::scopeTakesItsGoodsOnly_data() {
  // The kind is passed as an int and cast back to ScopeKind in the test.
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("barcodes");
  QTest::addColumn<QString>("scopeText");
  QTest::newRow("whole shop") << int(stocktake::ScopeKind::WholeShop) << "" << QStringList{"A", "B", "W", "C"} << "全部商品";
  QTest::newRow("category") << int(stocktake::ScopeKind::Category) << "饮料" << QStringList{"A", "B"} << "类别：饮料";
  // A and W are the goods on the purchase lines of this supplier; the category plays no part,
  // since the two differ in it.
  QTest::newRow("supplier") << int(stocktake::ScopeKind::Supplier) << "甲商行" << QStringList{"A", "W"} << "供货商：甲商行";
}

void TestStockTake::scopeTakesItsGoodsOnly() {
  QFETCH(int, kind);
  QFETCH(QString, value);
  QFETCH(QStringList, barcodes);
  QFETCH(QString, scopeText);
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  const stocktake::CountScope scope{stocktake::ScopeKind(kind), value};
  MustStart(db, scope);
  QStringList listed;
  for (const stocktake::CountLine &line : stocktake::ReadCountSheet(db)) listed.append(line.barcode);
  // Compares the order as well as the goods on the sheet.
  QCOMPARE(listed, barcodes);
  QCOMPARE(stocktake::ScopeText(stocktake::ReadOpenCount(db)->scope), scopeText);
  // In the whole shop C is in scope and counting it would succeed, so the refusal is checked for
  // the narrower scopes.
  if (!barcodes.contains("C")) {
    QCOMPARE(stocktake::RecordCount(db, "C", 1000, stocktake::CountMode::Set, CounterAt(At(9))),
             QStringLiteral("错误：条码“C”的商品不在本次盘点范围内。"));
  }
  // Goods that are not in stock get a different message from goods outside the scope, and they get
  // it in every scope.
  QCOMPARE(stocktake::RecordCount(db, "X9", 1000, stocktake::CountMode::Set, CounterAt(At(9))),
           QStringLiteral("错误：库存中没有条码为“X9”的商品。"));
}

void TestStockTake::oneCountAtATime() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  // Two refusals before a count exists: a category scope without a category, and a category that
  // no goods in stock have. Neither may leave an open count behind.
  QCOMPARE(stocktake::StartCount(db, {stocktake::ScopeKind::Category, ""}, CounterAt(Start)),
           QStringLiteral("错误：请选择要盘点的商品类别。"));
  QCOMPARE(stocktake::StartCount(db, {stocktake::ScopeKind::Category, "家电"}, CounterAt(Start)),
           QStringLiteral("错误：类别：家电没有库存商品，无法盘点。"));
  QVERIFY(!stocktake::ReadOpenCount(db));
  MustStart(db, {stocktake::ScopeKind::Category, "饮料"});
  // The message names the scope and start of the running count, so the user can tell which one to
  // continue or cancel.
  QCOMPARE(stocktake::StartCount(db, {}, CounterAt(At(9))),
           QStringLiteral("错误：已有进行中的盘点（类别：饮料，2019年6月3日8时开始），请继续或取消它。"));
  // Still the two lines of A and B: the refused start for the whole shop added none.
  QCOMPARE(db.RecordCount(store::OpenCountLinesTable), 2);
}

void TestStockTake::scanAddsOneAndTypedCountReplaces() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  MustStart(db);
  stocktake::CountLine line;
  // A scan enters 1000 thousandths, one piece, in Add mode, so three scans give 3000.
  for (int scan = 0; scan < 3; ++scan) {
    QCOMPARE(stocktake::RecordCount(db, "A", 1000, stocktake::CountMode::Add, CounterAt(At(9)), &line), QString());
  }
  QCOMPARE(*line.counted, 3000);
  // The book moves with the sales up to the last count of the goods.
  Sell(db, {Line("A", "甲", 5, "4")}, At(9, 30));
  // Set drops the 3 scanned before and takes the book anew: 100 - 4 sold = 96, so 90 counted is 6
  // short, and 6 × 2.35 = 14.1 is the value lost.
  QCOMPARE(stocktake::RecordCount(db, "A", 90000, stocktake::CountMode::Set, CounterAt(At(10)), &line), QString());
  QCOMPARE(*line.counted, 90000);
  QCOMPARE(line.bookAtCount, 96000);
  QCOMPARE(line.Difference(), -6000);
  QCOMPARE(line.DifferenceValue(), -14100);
  const stocktake::CountLine read = *stocktake::FindCountLine(db, "A");
  QCOMPARE(read.countedAt, store::DateTimeText(At(10)));
  QCOMPARE(read.till, QStringLiteral("1号收银台"));
  QCOMPARE(read.countedBy, QStringLiteral("店长"));
  // Uncounted goods show the book of the start.
  const stocktake::CountLine uncounted = *stocktake::FindCountLine(db, "B");
  QVERIFY(!uncounted.counted);
  QCOMPARE(uncounted.Book(), 50000);
}

void TestStockTake::twoTillsCountPartsOfOneCount() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  MustStart(db);
  QString error;
  // The second till: its own connection to the same shop.
  std::unique_ptr<store::Database> other = store::Database::OpenLocation(db.Path(), &error);
  QVERIFY2(other, qPrintable(error));
  // Each till counts its own aisle, and both scan the boxes of A on their shelves at the same
  // time: every scan is counted once.
  constexpr int Scans = 25;
  auto scanA = [](store::Database *till, const QString &name, QString *problem) {
    // Stops at the first problem and leaves it in the caller's string, which is compared after
    // both threads have ended.
    for (int n = 0; n < Scans && problem->isEmpty(); ++n) {
      *problem = stocktake::RecordCount(*till, "A", 1000, stocktake::CountMode::Add, CounterAt(At(9), name));
    }
  };
  QString firstProblem, secondProblem;
  std::thread first(scanA, &db, QStringLiteral("1号收银台"), &firstProblem);
  std::thread second(scanA, other.get(), QStringLiteral("2号收银台"), &secondProblem);
  // Both must have ended before the main thread reads the problems or uses either connection
  // again.
  first.join();
  second.join();
  QCOMPARE(firstProblem, QString());
  QCOMPARE(secondProblem, QString());
  MustCount(db, "B", 50000, At(9, 10));
  QCOMPARE(stocktake::RecordCount(*other, "W", 10500, stocktake::CountMode::Set, CounterAt(At(9, 10), "2号收银台")),
           QString());
  // Two tills with 25 scans of one piece each make 50000. A lower figure would mean that one till
  // had overwritten the other's scan.
  QCOMPARE(*stocktake::FindCountLine(db, "A")->counted, 2 * Scans * 1000);
  QCOMPARE(stocktake::FindCountLine(db, "W")->till, QStringLiteral("2号收银台"));
  // Posted at the second till, with what both counted.
  stocktake::PostedCount posted;
  QCOMPARE(stocktake::PostCount(*other, false, "店长", At(12), &posted), QString());
  QCOMPARE(StockOf(db, "A"), QString::number(2 * Scans));
  // B and W agree with the book but still count as lines, while C was not counted and is left out.
  QCOMPARE(posted.lines, 3);
  // A was 100 in the book and 50 were scanned: 50 × 2.35 = 117.5.
  QCOMPARE(store::ThousandthsText(posted.shortage), QStringLiteral("117.5"));
  // The first till finds it posted.
  QCOMPARE(stocktake::RecordCount(db, "C", 1000, stocktake::CountMode::Set, CounterAt(At(12, 1))),
           stocktake::NoOpenCountMessage);
}

void TestStockTake::countTexts_data() {
  // An empty problem means that the text is accepted. The thousandths of refused texts are not
  // compared, so their 0 has no meaning.
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("weighed");
  QTest::addColumn<QString>("problem");
  QTest::addColumn<qint64>("thousandths");
  QTest::newRow("whole") << "12" << false << "" << qint64(12000);
  QTest::newRow("zero") << "0" << false << "" << qint64(0);
  QTest::newRow("full-width") << "１２" << false << "" << qint64(12000);
  QTest::newRow("weighed three decimals") << "0.535" << true << "" << qint64(535);
  // Four decimals are typed here, but the last ones are zeros and the value fits in thousandths;
  // 1.2345 below does not.
  QTest::newRow("trailing zeros") << "2.5000" << true << "" << qint64(2500);
  QTest::newRow("empty") << " " << false << "错误：请输入盘点数量。" << qint64(0);
  QTest::newRow("negative") << "-3" << false << "错误：盘点数量不能为负数。" << qint64(0);
  QTest::newRow("letters") << "12a" << false << "错误：盘点数量“12a”不是数字。" << qint64(0);
  QTest::newRow("four decimals") << "1.2345" << true << "错误：盘点数量最多三位小数。" << qint64(0);
  QTest::newRow("piece with decimals") << "1.5" << false << "错误：按件计的商品盘点数量须为整数。" << qint64(0);
  QTest::newRow("too large") << "1000000" << true << "错误：盘点数量不能超过999999.999。" << qint64(0);
}

void TestStockTake::countTexts() {
  QFETCH(QString, typed);
  QFETCH(bool, weighed);
  QFETCH(QString, problem);
  QFETCH(qint64, thousandths);
  QCOMPARE(stocktake::CheckQuantityText(typed, weighed), problem);
  // A text is read as a number after the check has passed it, never before.
  if (problem.isEmpty()) QCOMPARE(stocktake::ReadQuantityThousandths(typed), thousandths);
}

void TestStockTake::handheldFileListsEachBadRowAndRecordsNothingUntilAccepted() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  MustStart(db);
  QByteArray file = "条码,数量\r\nA,90\r\nZZ,3\r\nB,abc\r\nW,1.2345\r\n\r\nA,91\r\nC,-1\r\n";
  file += "B\xff\xfe,5\r\nW,2.5\r\nB,1.5\r\n";
  const stocktake::CountImport import = stocktake::ReadCountImport(db, file);
  QCOMPARE(import.problems, QStringList({"第3行：条码“ZZ”不在本次盘点中", "第4行：盘点数量“abc”不是数字。",
                                         "第5行：盘点数量最多三位小数。", "第7行：条码“A”在文件中重复",
                                         "第8行：盘点数量不能为负数。",
                                         "第9行：文字编码无法识别（请存为UTF-8或GB18030）",
                                         "第11行：按件计的商品盘点数量须为整数。"}));
  QCOMPARE(import.counts, (QList<QPair<QString, qint64>>{{"A", 90000}, {"W", 2500}}));
  // Read, not recorded.
  QVERIFY(!stocktake::FindCountLine(db, "A")->counted);
  // Recording is a separate step: the accepted counts go in through this call, even though the
  // file had bad rows.
  QCOMPARE(stocktake::RecordCounts(db, import.counts, stocktake::CountMode::Set, CounterAt(At(9))), QString());
  QCOMPARE(*stocktake::FindCountLine(db, "A")->counted, 90000);
  QCOMPARE(*stocktake::FindCountLine(db, "W")->counted, 2500);
}

void TestStockTake::batchOfCountsIsAllOrNothing() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  MustStart(db, {stocktake::ScopeKind::Category, "饮料"});
  // A is in scope and comes first, but the refused C must undo it, which the check below confirms
  // by finding A uncounted.
  QCOMPARE(stocktake::RecordCounts(db, {{"A", 5000}, {"C", 1000}}, stocktake::CountMode::Set, CounterAt(At(9))),
           QStringLiteral("错误：条码“C”的商品不在本次盘点范围内。"));
  QVERIFY(!stocktake::FindCountLine(db, "A")->counted);
}

void TestStockTake::postingWithoutOpenCountIsRefused() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  const store::Rows before = f.All("库存表");
  // Asks for uncounted goods to be set to zero, the choice that would change the most stock if the
  // refusal came too late.
  QCOMPARE(stocktake::PostCount(db, true, "店长", At(12)), stocktake::NoOpenCountMessage);
  QCOMPARE(f.All("库存表"), before);
  // The table of posted counts must not even be created by a refused posting.
  QVERIFY(!db.TableExists("2019盘点单"));
}

// Runs the tests without a graphical application. The moc include after it is needed because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStockTake)
#include "tst_stock_take.moc"
