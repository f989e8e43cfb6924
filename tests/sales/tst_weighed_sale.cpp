/*
 * Follows goods sold by weight from the scale label through pricing, checkout, returns and
 * purchases to the monthly report, checking that weights stay exact to the gram. In the pricing
 * and label tests, integer amounts are thousandths of a yuan and weights thousandths of the goods'
 * unit; sale lines and stock records hold decimal text. The database tests fill a fresh shop with
 * StockShop, and a sale has to be stored before a return or a report can read it. Pencils are sold
 * beside the apples to show that pieces keep their own whole-number rule.
 */
#include <QtTest>

#include "purchasing/purchase_columns.h"
#include "purchasing/stock_in.h"
#include "reports/periodic_report.h"
#include "reports/summary_report.h"
#include "returns/return_fixture_helper.h"
#include "sales/checkout.h"
#include "sales/sale_line_text.h"
#include "store/exact_money.h"
#include "sales/sale_totals.h"
#include "sales/scale_label_lookup.h"
#include "sales/weighed_line.h"
#include "sales_fixture_helper.h"
#include "scale/scale_label.h"
#include "store/gs1_check_digit.h"
#include "summaries/summary_rebuild.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"

using namespace sales;

namespace {

// Apples by the kilogram at 12.80 (bought at 8), PLU 123; rice by the 斤 at 3.20, PLU 7;
// pencils by the piece.
void StockShop(SalesFixture &f, const QString &apples = QStringLiteral("10")) {
  f.AddGoods({{"商品条码", "2100123"}, {"商品名称", "苹果"}, {"商品类别", "水果"}, {"单位", "kg"}});
  f.AddGoods({{"商品条码", "2100007"}, {"商品名称", "大米"}, {"商品类别", "粮油"}, {"单位", "斤"}});
  f.AddGoods({{"商品条码", "A"}, {"商品名称", "铅笔"}, {"单位", "支"}});
  f.AddStock({{"条码", "2100123"}, {"商品名称", "苹果"}, {"单位", "kg"}, {"进价", "8"},
              {"售价", "12.80"}, {"数量", apples}});
  // Rice and pencils go in without a 小计 and get one only when a sale changes their stock, which
  // the checkout test relies on.
  f.AddStock({{"条码", "2100007"}, {"商品名称", "大米"}, {"单位", "斤"}, {"进价", "2"},
              {"售价", "3.20"}, {"数量", "100"}});
  f.AddStock({{"条码", "A"}, {"商品名称", "铅笔"}, {"进价", "1"}, {"售价", "2.5"}, {"数量", "10"}});
  // An empty text means the goods were written. A failure here leaves only StockShop, so the
  // calling test runs on with the failure already recorded.
  QCOMPARE(weighed::WriteWeighedGoods(f.Db(), "2100123",
                                      weighed::WeighedGoods{"2100123", weighed::WeightUnit::Kilogram, 123}),
           QString());
  QCOMPARE(weighed::WriteWeighedGoods(f.Db(), "2100007",
                                      weighed::WeighedGoods{"2100007", weighed::WeightUnit::Jin, 7}),
           QString());
}

// The subtotal is taken as given, so the caller works it out: 0.535 kg at 12.8 is 6.848, passed as
// 6.85. The weighedUnit is what sets this line apart from the pencil lines, which are built
// without it.
SoldLine WeighedSold(const QString &barcode, const QString &name, const QString &price,
                     const QString &weight, const QString &subtotal) {
  SoldLine line{barcode, name, "kg", "", price, weight, subtotal};
  line.weighedUnit = QStringLiteral("kg");
  return line;
}

// The sale number is asked from the database while the sale is built, so tests with several sales
// store one before building the next.
Sale SaleOf(store::Database &db, const QList<SoldLine> &lines, const QDateTime &time) {
  Sale sale;
  sale.time = time;
  sale.number = store::NextSaleNumber(db, time);
  sale.lines = lines;
  store::MoneySum total;
  for (const SoldLine &line : lines) total.Add(store::ReadDouble(line.subtotal));
  sale.totalAmount = store::MoneyText(total.Value());
  // This counts lines, not goods: two weighings and one pencil line give 3, whatever their
  // quantities.
  sale.totalQuantity = store::IntegerText(lines.size());
  return sale;
}

// The date lies in the fixture's year, so the sales land in the tables made for 2019, such as
// 2019出库详单.
const QDateTime March(QDate(2019, 3, 5), QTime(10, 5));

}  // namespace

class WeighedSaleTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // The line's money: the label's amount while the goods are at their own price; a member's
  // or a promotion's unit price, or the cashier's, works the amount out again from the weight.
  void weighedLinePricing_data() {
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<double>("unitSaving");
    QTest::addColumn<qint64>("weight");
    QTest::addColumn<qint64>("labelAmount");  // -1: none
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<double>("saving");
    // 1.070 kg at 12.80 would be 13.696, so 13.70; the 13.69 printed on the label is charged
    // instead.
    QTest::newRow("label at own price") << "12.80" << 0.0 << qint64(1070) << qint64(13690) << "13.69" << 0.0;
    QTest::newRow("label printed at an old price still charges the label")
        << "12.80" << 0.0 << qint64(1070) << qint64(12000) << "12" << 0.0;
    // The unit price is no longer the goods' own 12.80, so the label's amount is dropped: 1.070 ×
    // 11.52 = 12.3264, charged as 12.33.
    QTest::newRow("member price works the amount out again")
        << "11.52" << 0.0 << qint64(1070) << qint64(13690) << "12.33" << 0.0;
    // A saving of 2 yuan per kilogram over 1.5 kg is 3, and 1.5 × 10.80 is 16.2.
    QTest::newRow("promotion saving scales with the weight")
        << "10.80" << 2.0 << qint64(1500) << qint64(19200) << "16.2" << 3.0;
    // Without a label the weight decides: 0.535 × 12.80 = 6.848, charged as 6.85.
    QTest::newRow("typed weight at own price") << "12.80" << 0.0 << qint64(535) << qint64(-1) << "6.85" << 0.0;
    // 0.005 kg at 1 yuan is exactly half a cent; the next row's 0.004 falls below it and costs
    // nothing.
    QTest::newRow("half a cent rounds up") << "1" << 0.0 << qint64(5) << qint64(-1) << "0.01" << 0.0;
    QTest::newRow("one gram below half a cent") << "1" << 0.0 << qint64(4) << qint64(-1) << "0" << 0.0;
  }
  void weighedLinePricing() {
    QFETCH(QString, unitPrice);
    QFETCH(double, unitSaving);
    QFETCH(qint64, weight);
    QFETCH(qint64, labelAmount);
    QFETCH(QString, subtotal);
    QFETCH(double, saving);
    promotions::PricedLine perUnit;
    perUnit.price = unitPrice;
    perUnit.saving = unitSaving;
    WeighedLine line{"kg", weight, std::nullopt, QString()};
    // A test column cannot be left out, so -1 stands for no amount; 0 would count as an amount on
    // the label.
    if (labelAmount >= 0) line.labelAmount = labelAmount;
    // The second argument is the goods' own price; the label's amount holds only while the unit
    // price equals it.
    const promotions::PricedLine priced = PriceWeighedLine(perUnit, "12.80", line);
    QCOMPARE(priced.subtotal, subtotal);
    QCOMPARE(priced.saving, saving);
    // A price set by the cashier works from the weight even when the line has a label: 1.070 kg at
    // 10 yuan is 10.7, not the label's 13.69.
    QCOMPARE(PriceWeighedLineAt("10", line).subtotal,
             store::ThousandthsText(weighed::ChargeOfWeight(10000, weight)));
  }

  // The weight is amount × grams per unit ÷ price: 6850 × 1000 ÷ 12800 = 535.16, so 535 grams. The
  // 斤 row has half the grams at half the price and so must give the same weight.
  void weightOfAnAmountToTheGram_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("gramsPerUnit");
    QTest::addColumn<qint64>("grams");  // -1: none
    QTest::newRow("kg") << qint64(6850) << qint64(12800) << qint64(1000) << qint64(535);
    QTest::newRow("斤") << qint64(6850) << qint64(6400) << qint64(500) << qint64(535);
    QTest::newRow("exact") << qint64(12800) << qint64(12800) << qint64(1000) << qint64(1000);
    QTest::newRow("zero amount") << qint64(0) << qint64(12800) << qint64(1000) << qint64(0);
    // Without a price there is nothing to divide by, so there is no result at all, unlike the zero
    // amount above, which is a weight of 0.
    QTest::newRow("no price") << qint64(6850) << qint64(0) << qint64(1000) << qint64(-1);
    // 999.99 yuan at one cent per kilogram is 99,999 kg, which in grams needs eight digits.
    QTest::newRow("largest label") << qint64(999990) << qint64(10) << qint64(1000) << qint64(99999000);
  }
  void weightOfAnAmountToTheGram() {
    QFETCH(qint64, amount);
    QFETCH(qint64, price);
    QFETCH(qint64, gramsPerUnit);
    QFETCH(qint64, grams);
    const std::optional<qint64> found = GramsForAmount(amount, price, gramsPerUnit);
    QCOMPARE(found.value_or(-1), grams);
  }

  void lineSubtotalsByKind_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("weighedGoods");
    QTest::addColumn<QString>("subtotal");
    // 2.535 × 12.80 = 32.448, rounded to 32.45.
    QTest::newRow("weight to the gram") << "2.535" << true << "32.45";
    // The fraction is cut off, not rounded: 2 × 12.80 = 25.6, where rounding up to 3 would give
    // 38.4.
    QTest::newRow("pieces by the whole number") << "2.535" << false << "25.6";
    QTest::newRow("whole weight") << "3" << true << "38.4";
  }
  void lineSubtotalsByKind() {
    QFETCH(QString, quantity);
    QFETCH(bool, weighedGoods);
    QFETCH(QString, subtotal);
    QCOMPARE(LineSubtotal("12.80", quantity, weighedGoods), subtotal);
  }

  // A label of the shop's layout finds its goods by PLU; everything wrong with it is said,
  // and a code that is no label of the shop's is left to the ordinary lookup.
  void labelsAtTheCounter_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("isLabel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("weight");  // thousandths of the goods' unit
    QTest::addColumn<qint64>("amount");  // -1: none on the label
    QTest::addColumn<QString>("error");  // the start of it
    const int amount = int(scale::LabelFormat::Amount13);
    const int weight = int(scale::LabelFormat::Weight13);
    const int both = int(scale::LabelFormat::AmountAndWeight18);
    // The digits read as flag 20, PLU 00123 and 00685 cents, with the check digit added at the
    // end. This label has no weight, so it is worked out from the price: 6.85 ÷ 12.80 gives 535
    // grams.
    QTest::newRow("amount label") << amount << store::WithGs1CheckDigit("200012300685") << true << "苹果"
                                  << qint64(535) << qint64(6850) << "";
    QTest::newRow("weight label") << weight << store::WithGs1CheckDigit("200012300535") << true << "苹果"
                                  << qint64(535) << qint64(-1) << "";
    // The label's weight is in grams, the line's in the goods' unit: 1000 grams are 2 斤, held as
    // 2000 thousandths.
    QTest::newRow("weight label in 斤") << weight << store::WithGs1CheckDigit("210000701000") << true << "大米"
                                        << qint64(2000) << qint64(-1) << "";
    // The longer label has the amount first and the weight after it, so neither needs working out.
    QTest::newRow("both") << both << store::WithGs1CheckDigit("20001230068500535") << true << "苹果"
                          << qint64(535) << qint64(6850) << "";
    QTest::newRow("another flag is an ordinary barcode")
        << amount << store::WithGs1CheckDigit("690012300685") << false << "" << qint64(0) << qint64(-1) << "";
    // The flag is the shop's, so the code still counts as a label. The error is shown instead of
    // trying the code as an ordinary barcode.
    QTest::newRow("unknown PLU") << amount << store::WithGs1CheckDigit("200099900685") << true << ""
                                 << qint64(0) << qint64(-1) << "错误：标签上的PLU 00999";
    QTest::newRow("piece goods have no PLU") << amount << store::WithGs1CheckDigit("200000100685") << true << ""
                                             << qint64(0) << qint64(-1) << "错误：标签上的PLU 00001";
    // An amount of 0 comes to 0 grams, and a line without weight cannot be sold.
    QTest::newRow("amount too small for a gram") << amount << store::WithGs1CheckDigit("200012300000") << true
                                                 << "" << qint64(0) << qint64(-1) << "错误：";
  }
  void labelsAtTheCounter() {
    QFETCH(int, format);
    QFETCH(QString, code);
    QFETCH(bool, isLabel);
    QFETCH(QString, name);
    QFETCH(qint64, weight);
    QFETCH(qint64, amount);
    QFETCH(QString, error);
    SalesFixture f;
    StockShop(f);
    scale::LabelSettings settings;
    settings.enabled = true;
    settings.format = scale::LabelFormat(format);
    // The rice row uses flag 21, the other labels 20, so both have to be accepted.
    settings.flags = {"20", "21"};
    const LabelLookup found = LookUpScaleLabel(f.Db(), code, settings);
    QCOMPARE(found.isLabel, isLabel);
    if (!error.isEmpty()) {
      // Only the start is compared, which leaves the rest of the message free to change. An error
      // must come without a sale line.
      QVERIFY2(found.error.startsWith(error), qPrintable(found.error));
      QVERIFY(found.saleLineText.isEmpty());
      return;
    }
    QCOMPARE(found.error, QString());
    if (!isLabel) return;
    QCOMPARE(ReadSaleLineText(found.saleLineText)->name, name);
    QCOMPARE(found.weighedLine.quantity, weight);
    QCOMPARE(found.weighedLine.labelAmount.value_or(-1), amount);
    QCOMPARE(found.weighedLine.labelCode, code);
  }

  // Checkout takes the weight out of stock to the gram and keeps it on the line; two
  // weighings of the same goods are two lines; goods by the piece keep their whole numbers.
  void checkoutTakesWeightsOutOfStock() {
    SalesFixture f;
    StockShop(f);
    // The pencils' 2.7 counts as 2 pieces, hence their subtotal of 2 × 2.5 = 5.
    const Sale sale = SaleOf(f.Db(),
                             {WeighedSold("2100123", "苹果", "12.8", "0.535", "6.85"),
                              WeighedSold("2100123", "苹果", "12.8", "1.2", "15.36"),
                              {"A", "铅笔", "支", "", "2.5", "2.7", "5"}},
                             March);
    QCOMPARE(StoreSale(f.Db(), sale), QString());
    // The sale's lines keep the quantity as entered, 2.7 included; only the stock below works with
    // whole pieces.
    QCOMPARE(sales_fixture::Column(f.Db(), "2019出库详单", "数量"), QStringList({"0.535", "1.2", "2.7"}));
    // Apples: 10 − 0.535 − 1.2 = 8.265. Pencils: 10 − 2 = 8. Rice was not sold, so its quantity
    // and its empty 小计 stay as they were.
    QCOMPARE(sales_fixture::Column(f.Db(), "库存表", "数量"), QStringList({"8.265", "100", "8"}));
    // 8.265 kg at 8 yuan.
    QCOMPARE(sales_fixture::Column(f.Db(), "库存表", "小计"), QStringList({"66.12", "", "8"}));
  }

  // Stock may run below zero by weight too, exactly.
  void weightBelowZero() {
    SalesFixture f;
    StockShop(f, "0.2");
    QCOMPARE(StoreSale(f.Db(), SaleOf(f.Db(), {WeighedSold("2100123", "苹果", "12.8", "0.535", "6.85")}, March)),
             QString());
    // 0.2 − 0.535 = −0.335: the sale is not refused for lack of stock. Apples come first because
    // StockShop adds them first.
    QCOMPARE(sales_fixture::Column(f.Db(), "库存表", "数量").first(), QStringLiteral("-0.335"));
  }

  // A return takes back any part of the weight sold, up to what is left, and puts it back.
  void returnsTakeBackWeights() {
    SalesFixture f;
    StockShop(f);
    const Sale sale = SaleOf(f.Db(), {WeighedSold("2100123", "苹果", "12.8", "1.5", "19.2")}, March);
    QString number;
    QCOMPARE(StoreSale(f.Db(), sale, &number), QString());
    // The number was filled in when the sale was stored, so the request can only be built after
    // that. The 1 is the sale's only line, and 0.5 the weight to take back from it.
    returns::ReturnRequest request{number, March.addSecs(600), QString(), {{1, "0.5"}}, QString()};
    returns::ReturnOutcome outcome;
    QCOMPARE(returns::StoreReturn(f.Db(), request, &outcome), QString());
    // 0.5 kg at 12.80 is 6.40 yuan, here in cents.
    QCOMPARE(outcome.refundCents, qint64(640));
    QCOMPARE(sales_fixture::Column(f.Db(), "库存表", "数量").first(), QStringLiteral("9"));
    // After the first return 1 kg is left, so this asks for one gram too much and must be refused.
    request.quantities = {{1, "1.001"}};
    QVERIFY(!returns::StoreReturn(f.Db(), request, &outcome).isEmpty());
    // Exactly the rest is accepted, which also shows that the refused return used up nothing. The
    // stock is then back at the 10 it started with.
    request.quantities = {{1, "1"}};
    QCOMPARE(returns::StoreReturn(f.Db(), request, &outcome), QString());
    QCOMPARE(sales_fixture::Column(f.Db(), "库存表", "数量").first(), QStringLiteral("10"));
  }

  // A purchase takes a weight into stock with the weighted purchase price.
  void purchasesTakeWeightsIn() {
    SalesFixture f;
    StockShop(f, "1.2");
    // Made with a place for each column, since the fields are set by index; those not set below
    // stay empty.
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = "2100123";
    line[purchasing::NameColumn] = "苹果";
    line[purchasing::PriceColumn] = "10";
    line[purchasing::RetailColumn] = "12.80";
    line[purchasing::QuantityColumn] = "2.535";
    // An empty text means the transaction went through, so the query below reads the stored
    // result.
    QVERIFY(store::RunInTransaction(f.Db(), [&] { purchasing::StockIn(f.Db(), line, false); }).isEmpty());
    const store::Rows stock = f.Db().Query(
        "SELECT \"数量\", \"综合进价\" FROM \"库存表\" WHERE \"条码\" = '2100123'");
    // 1.2 + 2.535, with no gram lost to rounding.
    QCOMPARE(stock[0][0], QStringLiteral("3.735"));
    // (1.2 × 8 + 2.535 × 10) ÷ 3.735 = 9.357…
    QCOMPARE(stock[0][1], QStringLiteral("9.36"));
  }

  // The monthly report adds weights up to the gram, read from the lines and from the
  // summaries alike, and returns come off them exactly.
  void monthlyReportAddsWeights() {
    SalesFixture f;
    StockShop(f);
    // Summaries kept from the start, so the sales below are added to them as they are stored.
    QCOMPARE(summaries::RebuildSummaries(f.Db(), {}), QString());
    // Only the first sale's number is kept, because the return below is made against it.
    QString number;
    QCOMPARE(StoreSale(f.Db(), SaleOf(f.Db(), {WeighedSold("2100123", "苹果", "12.8", "0.535", "6.85"),
                                               {"A", "铅笔", "支", "", "2.5", "2.7", "5"}},
                                      March), &number),
             QString());
    QCOMPARE(StoreSale(f.Db(), SaleOf(f.Db(), {WeighedSold("2100123", "苹果", "12.8", "1.2", "15.36"),
                                               {"A", "铅笔", "支", "", "2.5", "1.6", "2.5"}},
                                      March.addSecs(60))),
             QString());
    // The apples left are 0.535 − 0.035 + 1.2 = 1.7, so a report that missed the return would show
    // 1.735.
    returns::ReturnRequest request{number, March.addSecs(600), QString(), {{1, "0.035"}}, QString()};
    returns::ReturnOutcome outcome;
    QCOMPARE(returns::StoreReturn(f.Db(), request, &outcome), QString());
    // From the lines, from the summaries as the sales added to them, and rebuilt from scratch.
    for (const int way : {0, 1, 2}) {
      // Rebuilding comes last: done earlier, it would replace what the sales and the return had
      // added, and that path would go unchecked.
      if (way == 2) QCOMPARE(summaries::RebuildSummaries(f.Db(), {}), QString());
      // A summary report is only worth comparing if the summaries cover the year; the report read
      // from the lines does not need them.
      QVERIFY(way == 0 || summaries::SummariesCoverYear(f.Db(), 2019));
      const reports::PeriodicReport report =
          way > 0 ? reports::MakeSummaryReport(f.Db(), reports::SalesMonthlyReport, March.date())
                  : reports::MakeReport(f.Db(), reports::SalesMonthlyReport, March.date());
      // Each row becomes barcode=quantity and the list is sorted, so the order of the report's
      // rows does not matter here.
      QStringList quantities;
      for (const store::Row &row : report.rows) quantities.append(row[2] + "=" + row[9]);
      quantities.sort();
      // Pieces by their whole numbers (2 + 1), as always.
      QCOMPARE(quantities, QStringList({"2100123=1.7", "A=3"}));
    }
  }
};

QTEST_GUILESS_MAIN(WeighedSaleTest)
#include "tst_weighed_sale.moc"
