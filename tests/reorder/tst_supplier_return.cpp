/*
 * Checks sending goods back to a supplier, either against one purchase or freely against
 * everything bought from that supplier. Each test buys goods through the fixture, builds a request
 * and passes it to StoreSupplierReturn, which gives an empty string on success or the message of
 * the refusal. The results are then read from the stock, the return documents, the amounts owed
 * and the purchase pies. Amounts and quantities held as integers are in thousandths, while the
 * tables hold them as decimal text.
 */
#include <QtTest>

#include "charts/pie_chart.h"
#include "charts/summary_pie_groups.h"
#include "reorder/supplier_return.h"
#include "reorder_fixture_helper.h"
#include "store/exact_money.h"
#include "summary_checks_helper.h"

using namespace reorder;

namespace {

const QString Fresh = QStringLiteral("鲜丰食品");
const QString Other = QStringLiteral("华联批发");
const QDateTime Bought1(QDate(2026, 3, 2), QTime(9, 0));
const QDateTime Bought2(QDate(2026, 3, 4), QTime(9, 0));
// Later than both purchases but in the same month, so a month's pie holds purchases and returns
// together, while the day of the return holds no purchase.
const QDateTime Sent(QDate(2026, 3, 5), QTime(15, 20));

// Leaves the supplier empty: a return against a purchase takes it from the purchase, as the stored
// header shows.
SupplierReturnRequest FromPurchase(const QString &purchase, QList<SupplierReturnLine> lines) {
  SupplierReturnRequest request;
  request.purchaseNumber = purchase;
  request.lines = std::move(lines);
  request.operatorName = QStringLiteral("老板");
  request.time = Sent;
  return request;
}

// The empty purchase number is what makes a return free. The supplier must then be given, or the
// return is refused.
SupplierReturnRequest Free(const QString &supplier, QList<SupplierReturnLine> lines) {
  SupplierReturnRequest request = FromPurchase(QString(), std::move(lines));
  request.supplier = supplier;
  return request;
}

// The year is fixed at 2026, so it finds only documents dated in that year, as Sent is.
QString Table(const QString &suffix) { return store::YearTableName(2026, suffix); }

QString PieText(store::Database &db, charts::PieChartType type) {
  return summary_checks::Texts(charts::CollectSummaryPieGroups(db, type, charts::TimeSpan::Month,
                                                               QDate(2026, 3, 1)));
}

}  // namespace

class SupplierReturnTest : public QObject {
  Q_OBJECT
 private slots:
  // Goods out of stock at what the stock counts them at; the weighted price untouched; the
  // document whole, with the money owed back and the cost apart.
  void returnFromPurchaseTakesStockDownAtTheWeightedPrice() {
    ReorderFixture f;
    f.Buy(Fresh, {{"6901", "可乐", "2", "10"}}, Bought1);
    const QString second = f.Buy(Fresh, {{"6901", "可乐", "4", "10"}, {"6902", "雪碧", "3", "6"}}, Bought2);
    // The weighted price is (10 × 2 + 10 × 4) / 20 = 3, which values the 20 pieces at 60. The 4 is
    // the price of the later purchase.
    QCOMPARE(f.Stock("6901", "可乐"), (QStringList{"20", "4", "3", "60"}));

    SupplierReturnOutcome outcome;
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(second, {{"6901", "可乐", "5", ""}}), &outcome),
             QString());
    // Returned at the price the purchase paid (4), out of a stock that counts them at 3.
    QCOMPARE(outcome.amount, 20000);
    // The cost uses the weighted price, 5 × 3 = 15, so it differs from the 20 owed back.
    QCOMPARE(outcome.cost, 15000);
    // Taking 5 out at 3 each leaves 15 pieces worth 45. Taking them out at 4 would leave 40 and
    // shift the weighted price of the rest.
    QCOMPARE(f.Stock("6901", "可乐"), (QStringList{"15", "4", "3", "45"}));
    QCOMPARE(f.Stock("6902", "雪碧")[0], QStringLiteral("6"));

    const store::Rows header = f.db->Query(
        QStringLiteral("SELECT \"自动单号\", \"原进货单号\", \"供货商\", \"品类数\", \"数量\", \"总金额\", "
                       "\"成本金额\", \"操作员\" FROM %1").arg(store::Quoted(Table(store::SupplierReturnsSuffix))));
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0], (store::Row{outcome.number, second, Fresh, "1", "5", "20", "15", "老板"}));
    // The number opens with the day and hour of the return, 2026-03-05 at 15, followed by G. The
    // rest is left unchecked.
    QVERIFY(outcome.number.startsWith(QStringLiteral("2026030515G")));
    const store::Rows lines = f.db->Query(
        QStringLiteral("SELECT \"单号\", \"商品类别\", \"条码\", \"退货价\", \"数量\", \"小计\", \"综合进价\", "
                       "\"成本小计\" FROM %1").arg(store::Quoted(Table(store::SupplierReturnLinesSuffix))));
    QCOMPARE(lines, (store::Rows{{outcome.number, "饮料", "6901", "4", "5", "20", "3", "15"}}));
    QCOMPARE(SupplierReturnDoneText(outcome, Fresh),
             QStringLiteral("提示：已退货给“鲜丰食品”，退货单号%1，供货商应退20.00元（成本15.00元）。")
                 .arg(outcome.number));
  }

  void typedReturnPriceChangesOnlyTheMoneyOwedBack() {
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2.5", "8"}}, Bought1);
    SupplierReturnOutcome outcome;
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6901", "可乐", "3", "1.8"}}), &outcome),
             QString());
    // The typed price gives 3 × 1.8 = 5.4 owed back, while the cost stays at 3 × 2.5 = 7.5. The 5
    // pieces left are still worth 5 × 2.5 = 12.5.
    QCOMPARE(outcome.amount, 5400);
    QCOMPARE(outcome.cost, 7500);
    QCOMPARE(f.Stock("6901", "可乐"), (QStringList{"5", "2.5", "2.5", "12.5"}));
  }

  void weighedGoodsGoBackToTheGram() {
    ReorderFixture f;
    // Without this the goods would count as sold by the piece, and a quantity such as 2.535 would
    // be refused.
    f.MakeWeighed("2100001", 1);
    const QString purchase = f.Buy(Fresh, {{"2100001", "苹果", "6", "10.5"}}, Bought1);
    SupplierReturnOutcome outcome;
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"2100001", "苹果", "2.535", ""}}), &outcome),
             QString());
    // 2.535 × 6 = 15.21, and 10.5 - 2.535 leaves 7.965 in stock: three decimals are carried
    // without rounding.
    QCOMPARE(outcome.amount, 15210);
    QCOMPARE(f.Stock("2100001", "苹果")[0], QStringLiteral("7.965"));
  }

  // Bad input and returns above what was bought: the message, and nothing stored.
  void refusedReturnsStoreNothing_data() {
    QTest::addColumn<bool>("fromPurchase");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    // The purchase bought 10 可乐 and 3 went back from it; a free return sent back 2 more of
    // the 15 bought from the supplier, which count against the supplier, not the purchase.
    QTest::newRow("above what the purchase has left") << true << "" << "6901" << "可乐" << "8" << ""
        << ReturnAboveBoughtMessage.arg("可乐", "8", "7", "10", "3");
    // Against the supplier both earlier returns count, 3 + 2 = 5, leaving 10 of 15. The shelf also
    // holds just 10, yet the message is the one about what was bought.
    QTest::newRow("above what the supplier sold, free") << false << Fresh << "6901" << "可乐" << "11" << ""
        << ReturnAboveBoughtMessage.arg("可乐", "11", "10", "15", "5");
    // The purchase number is known only once the test has made the purchase, so {purchase} stands
    // in its place until the comparison.
    QTest::newRow("goods not in the purchase") << true << "" << "6903" << "芬达" << "1" << ""
        << NotInPurchaseMessage.arg("{purchase}", "芬达");
    QTest::newRow("goods never bought from the supplier") << false << Other << "6901" << "可乐" << "1" << ""
        << NeverBoughtMessage.arg(Other, "可乐");
    QTest::newRow("no supplier") << false << "" << "6901" << "可乐" << "1" << "" << NoReturnSupplierMessage;
    QTest::newRow("zero") << true << "" << "6901" << "可乐" << "0" << "" << ReturnQuantityMessage.arg("可乐", "0");
    QTest::newRow("negative") << true << "" << "6901" << "可乐" << "-2" << "" << ReturnQuantityMessage.arg("可乐", "-2");
    QTest::newRow("letters") << true << "" << "6901" << "可乐" << "两瓶" << "" << ReturnQuantityMessage.arg("可乐", "两瓶");
    QTest::newRow("four decimals") << true << "" << "6901" << "可乐" << "1.0005" << "" << ReturnQuantityMessage.arg("可乐", "1.0005");
    // 1.5 is a valid quantity in itself but not for goods sold by the piece, hence a message other
    // than the one for unreadable numbers.
    QTest::newRow("part of a piece") << true << "" << "6901" << "可乐" << "1.5" << "" << ReturnQuantityWholeMessage.arg("可乐");
    QTest::newRow("price in letters") << true << "" << "6901" << "可乐" << "1" << "三元" << ReturnPriceMessage.arg("可乐", "三元");
    QTest::newRow("negative price") << true << "" << "6901" << "可乐" << "1" << "-1" << ReturnPriceMessage.arg("可乐", "-1");
  }
  void refusedReturnsStoreNothing() {
    QFETCH(bool, fromPurchase);
    QFETCH(QString, supplier);
    QFETCH(QString, barcode);
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, message);
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2", "10"}}, Bought1);
    f.Buy(Fresh, {{"6901", "可乐", "2", "5"}}, Bought2);
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6901", "可乐", "3", ""}})), QString());
    QCOMPARE(StoreSupplierReturn(*f.db, Free(Fresh, {{"6901", "可乐", "2", ""}})), QString());
    const QStringList stockBefore = f.Stock("6901", "可乐");
    // 10 + 5 bought, less 3 and 2 sent back, leaves 10. This also proves that both returns of the
    // setup took effect.
    QCOMPARE(stockBefore[0], QStringLiteral("10"));

    const SupplierReturnLine line{barcode, name, quantity, price};
    const SupplierReturnRequest request = fromPurchase ? FromPurchase(purchase, {line}) : Free(supplier, {line});
    // QString::replace changes the string it is called on, so it works on a copy of the fetched
    // message.
    QCOMPARE(StoreSupplierReturn(*f.db, request), QString(message).replace("{purchase}", purchase));
    QCOMPARE(f.Stock("6901", "可乐"), stockBefore);
    // The two returns of the setup, with one line each, are all that may be there. A refused
    // return that left a header or a line behind would raise a count.
    QCOMPARE(f.Count(Table(store::SupplierReturnsSuffix)), 2);
    QCOMPARE(f.Count(Table(store::SupplierReturnLinesSuffix)), 2);
  }

  // One goods on two lines is checked as their sum; a purchase that is not there is named.
  void twoLinesOfOneGoodsCountTogether() {
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2", "4"}}, Bought1);
    // 3 and 2 would each pass alone against the 4 bought. Only their sum of 5 is too many, and the
    // message names that sum.
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6901", "可乐", "3", ""},
                                                                {"6901", "可乐", "2", ""}})),
             ReturnAboveBoughtMessage.arg("可乐", "5", "4", "4", "0"));
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase("2026030100001", {{"6901", "可乐", "1", ""}})),
             PurchaseNotFoundMessage.arg("2026030100001"));
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {})), NoReturnLinesMessage);
    QCOMPARE(f.Stock("6901", "可乐")[0], QStringLiteral("4"));
  }

  // What was sold meanwhile is not on the shelf to send back; two lines of one goods go back
  // together when the shelf holds them.
  void notMoreThanTheShelfHolds() {
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2", "10"}}, Bought1);
    // Lowers the stock without touching the purchase, which still has 10 to return, so the shelf
    // is the only limit that can refuse.
    f.db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '4'"));
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6901", "可乐", "3", ""}, {"6901", "可乐", "2", ""}})),
             ReturnAboveStockMessage.arg("可乐", "4", "5"));
    QCOMPARE(f.Stock("6901", "可乐")[0], QStringLiteral("4"));
    // 3 + 1 takes exactly the 4 on the shelf: the limit itself is allowed, and the stock ends at
    // 0.
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6901", "可乐", "3", ""}, {"6901", "可乐", "1", ""}})),
             QString());
    QCOMPARE(f.Stock("6901", "可乐")[0], QStringLiteral("0"));
  }

  void whatIsLeftAndWhatIsOwedBack() {
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2", "10"}, {"6902", "雪碧", "3", "6"}}, Bought1);
    f.Buy(Other, {{"6902", "雪碧", "3.2", "4"}}, Bought2);
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"6902", "雪碧", "2", ""}})), QString());
    QCOMPARE(StoreSupplierReturn(*f.db, Free(Other, {{"6902", "雪碧", "1", "3"}})), QString());
    // No price is typed here. The 2 paid for 可乐 is used, as the amount owed by this supplier shows
    // further down.
    QCOMPARE(StoreSupplierReturn(*f.db, Free(Fresh, {{"6901", "可乐", "1", ""}})), QString());

    QString supplier, problem;
    const QList<ReturnableGoods> left = ReturnableFromPurchase(*f.db, purchase, &supplier, &problem);
    QCOMPARE(supplier, Fresh);
    QCOMPARE(left.size(), 2);
    // The free return counts against the supplier, not against this purchase.
    QCOMPARE(left[0].Left(), 10000);
    // 6 bought less the 2 returned against this purchase.
    QCOMPARE(left[1].Left(), 4000);
    const QList<ReturnableGoods> fromOther = ReturnableFromSupplier(*f.db, Other);
    QCOMPARE(fromOther.size(), 1);
    // 4 bought less the 1 returned freely. The price offered stays the 3.2 paid, although that
    // return was made at 3.
    QCOMPARE(fromOther[0].Left(), 3000);
    QCOMPARE(fromOther[0].price, 3200);

    const QList<std::pair<QString, qint64>> owed = OwedBackBySupplier(*f.db);
    // The first supplier owes 2 × 3 for 雪碧 and 1 × 2 for 可乐, together 8. The other owes 1 × 3 at
    // the typed price, not at the 3.2 paid.
    QCOMPARE(owed, (QList<std::pair<QString, qint64>>{{Fresh, 8000}, {Other, 3000}}));
  }

  // The purchase pies show what was kept: the summaries and the walk over the documents agree.
  void purchasePiesNetTheReturns() {
    ReorderFixture f;
    const QString purchase = f.Buy(Fresh, {{"6901", "可乐", "2", "10"}, {"7001", "薯片", "5", "4", "零食"}}, Bought1);
    f.Buy(Other, {{"6902", "雪碧", "3", "6"}}, Bought2);
    QCOMPARE(PieText(*f.db, charts::PieChartType::SupplierPurchases), QStringLiteral("鲜丰食品=40 华联批发=18"));
    QCOMPARE(StoreSupplierReturn(*f.db, FromPurchase(purchase, {{"7001", "薯片", "2", "4.5"}})), QString());
    // The return counts at its own price: 2 × 4.5 = 9, so 40 falls to 31. At the purchase price of
    // 5 it would fall to 30.
    QCOMPARE(PieText(*f.db, charts::PieChartType::SupplierPurchases), QStringLiteral("鲜丰食品=31 华联批发=18"));
    // 饮料 adds both suppliers, 20 + 18 = 38, and 零食 keeps 20 - 9 = 11.
    QCOMPARE(PieText(*f.db, charts::PieChartType::CategoryPurchases), QStringLiteral("饮料=38 零食=11"));
    // An empty string means that no difference was found. All three spans are taken around the day
    // of the return, which by itself has a negative total.
    QCOMPARE(summary_checks::PeriodMismatch(*f.db, charts::TimeSpan::Day, Sent.date()), QString());
    QCOMPARE(summary_checks::PeriodMismatch(*f.db, charts::TimeSpan::Month, Sent.date()), QString());
    QCOMPARE(summary_checks::PeriodMismatch(*f.db, charts::TimeSpan::Year, Sent.date()), QString());
    // The day of the purchase keeps it whole; the return's day shows it alone.
    QCOMPARE(summary_checks::Texts(charts::CollectPieGroups(*f.db, charts::PieChartType::CategoryPurchases,
                                                            charts::TimeSpan::Day, Sent.date())),
             QStringLiteral("零食=-9"));
  }
};

QTEST_GUILESS_MAIN(SupplierReturnTest)
#include "tst_supplier_return.moc"
