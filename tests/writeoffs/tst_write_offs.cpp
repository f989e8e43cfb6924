/*
 * Follows write-offs from the stored document to the figures built on them: stock and document
 * rows, refused input, losses of a period, and profit in charts and reports. Each test fills its
 * own fixture with a shop, stores write-offs through StoreWriteOff and, for the loss tests, also
 * starts, counts and posts a stock-take. StoreWriteOff and PostCount answer with an empty string
 * on success and a message otherwise. Amounts are compared as integers in thousandths of a yuan or
 * as their text.
 */
#include <QtTest>

#include "charts/bar_chart.h"
#include "figures/loss_figures.h"
#include "reports/periodic_report.h"
#include "reports/report_losses.h"
#include "stocktake/post_count.h"
#include "stocktake/stock_take_fixture_helper.h"
#include "store/exact_money.h"
#include "store/value_text.h"
#include "writeoffs/write_off.h"

using namespace stock_take_fixture;

class TestWriteOffs : public QObject {
  Q_OBJECT

 private slots:
  void takesGoodsOutOfStockAtThePurchasePrice();
  void refusesBadLinesAndStoresNothing_data();
  void refusesBadLinesAndStoresNothing();
  void lossesOfAPeriodAddWriteOffsAndCountDifferences();
  void profitIsShownNetOfLossesWithTheLossApart();
};

// Goods A appear on two lines with different reasons, so the test shows both that their quantities
// add up in stock and that the lines stay separate in the document.
void TestWriteOffs::takesGoodsOutOfStockAtThePurchasePrice() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  writeoffs::StoredWriteOff stored;
  QCOMPARE(writeoffs::StoreWriteOff(db,
                                    {{"A", "3", "破损", "摔碎"}, {"W", "0.535", "过期", ""},
                                     {"A", "2", "自用", ""}},
                                    "店长", At(15, 20), &stored),
           QString());
  // A goes from 100 to 95 (3 and 2 taken), and its subtotal follows: 95 × 2.35 = 223.25. W goes
  // from 10.5 to 9.965.
  QCOMPARE(StockOf(db, "A"), QStringLiteral("95"));
  QCOMPARE(StockOf(db, "A", "小计"), QStringLiteral("223.25"));
  QCOMPARE(StockOf(db, "W"), QStringLiteral("9.965"));
  // 5 × 2.35 + 0.535 × 12.5 (6.6875, to the cent 6.69).
  QCOMPARE(store::ThousandthsText(stored.amount), QStringLiteral("18.44"));
  // The number begins with the date and hour of the document, here 3 June 2019, 15 h; its last
  // four digits count within that hour.
  QVERIFY(stored.number.startsWith(QStringLiteral("2019060315B")));
  QCOMPARE(writeoffs::StoredText(stored),
           QStringLiteral("提示：报损单%1已保存，金额18.44元（按进价）。").arg(stored.number));
  const store::Rows header = f.All("2019报损单");
  QCOMPARE(header.size(), 1);
  // The second column is the number of lines, not of pieces. Only the leading columns are
  // compared, here and for the lines below.
  QCOMPARE(header[0].mid(0, 5), QStringList({stored.number, "3", "18.44", store::DateTimeText(At(15, 20)), "店长"}));
  const store::Rows lines = f.All("2019报损详单");
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0].mid(0, 9), QStringList({stored.number, "A", "甲", "瓶", "3", "2.35", "7.05", "破损", "摔碎"}));
  QCOMPARE(lines[1].mid(0, 9), QStringList({stored.number, "W", "苹果", "kg", "0.535", "12.5", "6.69", "过期", ""}));
  // A second write-off of the hour takes the next number.
  writeoffs::StoredWriteOff next;
  QCOMPARE(writeoffs::StoreWriteOff(db, {{"C", "1", "丢失", ""}}, "店长", At(15, 40), &next), QString());
  QCOMPARE(next.number.right(4), QStringLiteral("0002"));
}

// Each row breaks one rule. A is sold by the piece and W by weight, so 1.5 of A is refused for
// being a fraction, while W fails only at the fourth decimal.
void TestWriteOffs::refusesBadLinesAndStoresNothing_data() {
  QTest::addColumn<QString>("barcode");
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<QString>("problem");
  QTest::newRow("no barcode") << "" << "1" << "破损" << "错误：请输入要报损商品的条码。";
  QTest::newRow("unknown goods") << "X1" << "1" << "破损" << "错误：库存中没有条码为“X1”的商品。";
  QTest::newRow("negative") << "A" << "-1" << "破损" << "错误：报损数量不能为负数。";
  QTest::newRow("letters") << "A" << "two" << "破损" << "错误：报损数量“two”不是数字。";
  QTest::newRow("four decimals") << "W" << "0.5355" << "过期" << "错误：报损数量最多三位小数。";
  QTest::newRow("piece with decimals") << "A" << "1.5" << "破损" << "错误：按件计的商品报损数量须为整数。";
  QTest::newRow("zero") << "A" << "0" << "破损" << "错误：报损数量必须大于0。";
  // C has 7 in stock, so 8 is one too many; the message names the goods, the quantity asked for
  // and the stock.
  QTest::newRow("beyond stock") << "C" << "8" << "丢失" << "错误：“丙”的报损数量8超过库存7。";
  QTest::newRow("no reason") << "A" << "1" << "" << "错误：请选择报损原因（过期、破损、丢失、自用、其他）。";
}

void TestWriteOffs::refusesBadLinesAndStoresNothing() {
  QFETCH(QString, barcode);
  QFETCH(QString, quantity);
  QFETCH(QString, reason);
  QFETCH(QString, problem);
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  // The whole stock table is kept for comparison, so a deduction for B, the good line, would show
  // up as well.
  const store::Rows before = f.All("库存表");
  // A good line before the bad one: the document lands whole or not at all.
  QCOMPARE(writeoffs::StoreWriteOff(db, {{"B", "1", "破损", ""}, {barcode, quantity, reason, ""}}, "店长",
                                    At(15)),
           problem);
  QCOMPARE(f.All("库存表"), before);
  // Neither a header nor a line may remain, or later loss figures would include a document that
  // was refused.
  QCOMPARE(db.RecordCount("2019报损单"), 0);
  QCOMPARE(db.RecordCount("2019报损详单"), 0);
}

// The day has a write-off of 4 × 2.35 = 9.40, a surplus on B of 6.20 and a shortage on C, counted
// 5 against 7 in stock, of 2 × 1.99 = 3.98.
void TestWriteOffs::lossesOfAPeriodAddWriteOffsAndCountDifferences() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  QCOMPARE(writeoffs::StoreWriteOff(db, {{"A", "4", "过期", ""}}, "店长", At(15)), QString());
  // The stock-take has to be started before goods are counted, and the counts entered before
  // posting. Counted quantities are in thousandths: 52000 is 52 pieces.
  MustStart(db);
  MustCount(db, "B", 52000, At(16));
  MustCount(db, "C", 5000, At(16));
  QCOMPARE(stocktake::PostCount(db, false, "店长", At(17)), QString());
  // Another day's write-off is not of this day.
  QCOMPARE(writeoffs::StoreWriteOff(db, {{"A", "1", "过期", ""}}, "店长",
                                    QDateTime(QDate(2019, 6, 4), QTime(9, 0))),
           QString());
  const figures::LossFigures day = figures::ReadLossFigures(db, figures::DayPeriod(Start.date()));
  QCOMPARE(day.writtenOff, 9400);
  QCOMPARE(day.countSurplus, 6200);
  QCOMPARE(day.countShortage, 3980);
  // A surplus reduces the loss: 9400 + 3980 - 6200 = 7180, or 7.18 yuan.
  QCOMPARE(day.Total(), 9400 + 3980 - 6200);
  // The month also takes in the write-off of 4 June, 1 × 2.35, and comes to 9530.
  QCOMPARE(figures::ReadLossFigures(db, figures::MonthPeriod(Start.date())).Total(), 7180 + 2350);
  const QList<figures::LossDocument> documents = figures::ReadLossDocuments(db, figures::DayPeriod(Start.date()));
  // The posted count is a single document holding surplus and shortage together. Its loss is
  // -2220, a gain, and with the 9400 written off it gives the day's total of 7180.
  QCOMPARE(documents.size(), 2);
  QCOMPARE(documents[0].loss, 9400);
  QCOMPARE(documents[1].loss, 3980 - 6200);
  // An operator's period counts that operator's documents only.
  figures::FigurePeriod someoneElse = figures::DayPeriod(Start.date());
  // 店长 stored both the write-off and the count, so nothing is left for another name.
  someoneElse.operatorName = QStringLiteral("小王");
  QCOMPARE(figures::ReadLossFigures(db, someoneElse).Total(), 0);
}

// The same loss must reach the month chart, the year chart and the closing text of both reports.
// All movements fall on one day, so day, month and year agree: 26.50 - 3.20 = 23.30.
void TestWriteOffs::profitIsShownNetOfLossesWithTheLossApart() {
  SalesFixture f;
  AddShop(f);
  store::Database &db = f.Db();
  // 10 of A sold at 5, bought at 2.35: 26.50 gross profit.
  return_fixture::Sell(db, {return_fixture::Line("A", "甲", 5, "10")}, At(10));
  QCOMPARE(writeoffs::StoreWriteOff(db, {{"A", "4", "破损", ""}}, "店长", At(15)), QString());
  // Only B is counted. Goods left uncounted are not posted as missing, which is why the report
  // text below shows a shortage of 0.00.
  MustStart(db);
  MustCount(db, "B", 52000, At(16));
  QCOMPARE(stocktake::PostCount(db, false, "店长", At(17)), QString());
  // Lost 9.40 written off, 6.20 found by the count: 3.20.
  charts::BarChartRequest request;
  request.span = charts::TimeSpan::Month;
  // With sales switched off, the two series left are profit and the loss that comes with it.
  request.sales = false;
  request.profit = true;
  request.date = Start.date();
  const charts::BarChartDrawing drawing = charts::ComputeBarChart(db, request, 100);
  QCOMPARE(drawing.series.size(), 2);
  QCOMPARE(drawing.series[0].name, QStringLiteral("销售毛利"));
  // Bars are indexed from 0, so index 2 is the 3rd of the month. The profit bar already has the
  // loss taken off; the loss series shows it separately and must not be subtracted again.
  QCOMPARE(drawing.series[0].valueTexts.value(2), QStringLiteral("23.3"));
  QCOMPARE(drawing.series[1].name, QStringLiteral("损耗"));
  QCOMPARE(drawing.series[1].valueTexts.value(2), QStringLiteral("3.2"));
  QCOMPARE(drawing.series[1].valueTexts.value(3), QStringLiteral("0"));
  // A day of the year's chart: the month's bar.
  request.span = charts::TimeSpan::Year;
  // In the year chart the index is the month less one: 5 is June.
  QCOMPARE(charts::ComputeBarChart(db, request, 100).series[0].valueTexts.value(5), QStringLiteral("23.3"));
  for (const int type : {reports::SalesMonthlyReport, reports::SalesDailyReport}) {
    QCOMPARE(reports::ProfitAfterLossText(db, type, Start.date()),
             QStringLiteral("；毛利：26.50元，损耗：3.20元（报损9.40元，盘亏0.00元，盘盈6.20元），扣除损耗后毛利：23.30元"));
  }
  // A day without losses closes its report as before, and charts no loss series.
  QCOMPARE(reports::ProfitAfterLossText(db, reports::SalesDailyReport, Start.date().addDays(1)), QString());

  // The request still asks for profit only. On 4 June nothing was lost, so the loss series is left
  // out altogether, not drawn as zeros.
  request.span = charts::TimeSpan::Day;
  request.date = Start.date().addDays(1);
  QCOMPARE(charts::ComputeBarChart(db, request, 100).series.size(), 1);
}

// Charts are checked through their computed names and texts, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestWriteOffs)
#include "tst_write_offs.moc"
