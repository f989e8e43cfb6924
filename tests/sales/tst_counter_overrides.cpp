/*
 * Follows an owner's approval from the counter to the action records. The text checks for low
 * prices and non-positive quantities come first, then the rights behind them. After that an
 * approval takes one of two routes: carried in the Sale and written by StoreSale, or carried in
 * the ScanPrice that a callback hands to LookUpBarcode or SplitOnDemand. The second route also
 * leaves a price adjustment in the year's 调价单.
 */
#include <QtTest>

#include "operators/action_records.h"
#include "sales/checkout.h"
#include "sales/counter_overrides.h"
#include "sales/look_up_barcode.h"
#include "sales/split_on_demand.h"
#include "sales_fixture_helper.h"
#include "store/value_text.h"

using namespace sales;

namespace {

const QDateTime SaleTime(QDate(2019, 1, 5), QTime(9, 40, 7));
// Two minutes before the sale, so that a test can tell which time was stored: action records keep
// the time of approval, price adjustments that of the scan.
const QDateTime ApprovedAt(QDate(2019, 1, 5), QTime(9, 38, 0));
const operators::OwnerApproval Boss{QStringLiteral("boss"), ApprovedAt};

// Sells one 690 at the given price against a system price of 3, with the owner's approval
// attached.
Sale SaleWithApproval(const QString &number, const QString &price) {
  Sale sale{number, "1", price, SaleTime, {{"690", "可乐", "瓶", "", price, "1", price}}};
  sale.operatorName = QStringLiteral("anna");
  const CounterOverride below{OverrideKind::PriceBelowSystem, "690", "可乐", "3", price, "3"};
  // The last argument stays empty because the final number is not known before StoreSale settles
  // it; the stored record is expected to carry that number.
  sale.approvals.append(ApprovalRecord(below, sale.operatorName, Boss, QString()));
  return sale;
}

// Flattens a record into text so that one comparison covers its fields and a failure shows which
// one differs.
QStringList Fields(const operators::ActionRecord &r) {
  return {store::DateTimeText(r.time), r.operatorName, r.approvedBy, r.action, r.documentNumber,
          r.details};
}

}  // namespace

// Which counter changes need a right of their own, and how an owner's approval is recorded:
// with the sale in its transaction, or with the price set at the scan.
class CounterOverridesTest : public QObject {
  Q_OBJECT
 private slots:
  void belowTheSystemPrice_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("systemPrice");
    QTest::addColumn<bool>("below");
    QTest::newRow("lower") << "2" << "3" << true;
    QTest::newRow("a cent lower") << "2.99" << "3" << true;
    // Prices are not rounded to cents before they are compared, or 2.999 would pass as 3.
    QTest::newRow("a thousandth lower") << "2.999" << "3" << true;
    QTest::newRow("same") << "3" << "3" << false;
    QTest::newRow("same, written longer") << "3.00" << "3" << false;
    // Both texts stand for the price 199.99. Compared as plain numbers, the first would count as
    // lower and ask for an approval without need.
    QTest::newRow("an older version's text") << "199.99" << "199.99001" << false;
    QTest::newRow("higher") << "3.5" << "3" << false;
    QTest::newRow("zero") << "0" << "3" << true;
    QTest::newRow("negative") << "-3" << "3" << true;
    QTest::newRow("letters read as 0") << "abc" << "3" << true;
    QTest::newRow("member rate") << "2.7" << "2.7" << false;
    // The comparison is strict, so goods whose system price is 0 can be sold at 0 without an
    // approval.
    QTest::newRow("goods priced at 0") << "0" << "0" << false;
  }
  void belowTheSystemPrice() {
    QFETCH(QString, price);
    QFETCH(QString, systemPrice);
    QFETCH(bool, below);
    QCOMPARE(BelowSystemPrice(price, systemPrice), below);
  }

  void nonPositiveQuantities_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("nonPositive");
    QTest::newRow("1") << "1" << false;
    QTest::newRow("12") << "12" << false;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("-1") << "-1" << true;
    // The whole part counts, as it does when stock is taken off: 0.5 becomes 0.
    QTest::newRow("a fraction sells nothing") << "0.5" << true;
    QTest::newRow("letters") << "abc" << true;
    QTest::newRow("empty") << "" << true;
  }
  void nonPositiveQuantities() {
    QFETCH(QString, quantity);
    QFETCH(bool, nonPositive);
    QCOMPARE(NonPositiveQuantity(quantity), nonPositive);
  }

  void eachOverrideHasItsOwnerRight() {
    QCOMPARE(RightOf(OverrideKind::PriceBelowSystem), operators::Right::SellBelowPrice);
    QCOMPARE(RightOf(OverrideKind::NonPositiveQuantity), operators::Right::SellNonPositiveQuantity);
    QCOMPARE(RightOf(OverrideKind::PriceAtScan), operators::Right::PriceUnpricedGoods);
    for (const auto right : {operators::Right::SellBelowPrice, operators::Right::SellNonPositiveQuantity,
                             operators::Right::PriceUnpricedGoods}) {
      // A cashier must lack these rights by role; otherwise the counter would have no reason to
      // ask an owner.
      QVERIFY(!operators::RoleHasRight(operators::Role::Cashier, right));
    }
  }

  void theApprovalIsRecordedUnderTheStoredSaleNumber() {
    SalesFixture f;
    // The number shown was taken by another till meanwhile: the sale is stored under the next.
    sales_fixture::Insert(f.Db(), "2019出库单", {{"自动单号", "20190105090001"}});
    QString stored;
    QCOMPARE(StoreSale(f.Db(), SaleWithApproval("20190105090001", "2"), &stored), QString());
    // Guards the comparison below: if the number had not changed, a record kept under the shown
    // number would pass too.
    QVERIFY(stored != QStringLiteral("20190105090001"));
    const QList<operators::ActionRecord> records = operators::ListActionRecords(f.Db());
    QCOMPARE(records.size(), 1);
    QCOMPARE(Fields(records[0]),
             (QStringList{store::DateTimeText(ApprovedAt), "anna", "boss", "低于系统价销售", stored,
                          "“可乐”（690）单价 3 → 2（系统价 3）"}));
  }

  void aSaleThatIsNotStoredRecordsNoApproval() {
    SalesFixture f;
    // The price 1e39 is beyond single precision, so the sale is refused and its approval must not
    // be left behind alone.
    QCOMPARE(StoreSale(f.Db(), SaleWithApproval("20190105090001", "1e39")), SaleAmountOutOfRange);
    QCOMPARE(operators::ListActionRecords(f.Db()).size(), 0);
    // The approval is written in the sale's transaction: when it cannot be, nor is the sale.
    f.Db().Exec(QStringLiteral("DROP TABLE \"操作记录\""));
    // This sale would be stored if the table for action records were there, so the failure comes
    // from the approval and has to take the header with it.
    QVERIFY(!StoreSale(f.Db(), SaleWithApproval("20190105090001", "2")).isEmpty());
    QCOMPARE(f.All("2019出库单").size(), 0);
    QCOMPARE(f.Column("库存表", "数量"), QStringList());
  }

  void aPriceAtTheScanIsAPriceAdjustment_data() {
    QTest::addColumn<bool>("approved");
    QTest::newRow("by an owner, or in a shop without accounts") << false;
    QTest::newRow("approved for a cashier") << true;
  }
  void aPriceAtTheScanIsAPriceAdjustment() {
    QFETCH(bool, approved);
    SalesFixture f;
    // Neither record has a selling price, which is why the scan asks for one. Only the first has a
    // wholesale price, the 2.8 expected in the adjustment.
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2.40"}, {"批发价", "2.8"}});
    f.AddStock({{"条码", "690"}, {"商品名称", "可乐"}, {"进价", "2.40"}});
    // The same price with or without an approval inside. An approval adds an action record, while
    // the adjustment is written either way.
    const ScanPrice price = approved ? ScanPrice("3.5", Boss) : ScanPrice("3.5");
    const QString line = LookUpBarcode(
        f.Db(), "690", [&](const StockRecord &) { return std::optional<ScanPrice>(price); },
        {approved ? "anna" : "boss", SaleTime});
    QCOMPARE(line, SaleLineText({"690", "可乐", "", "", "3.5"}));
    // Every stock record of the goods takes the price, as on the price page.
    QCOMPARE(f.Column("库存表", "售价"), QStringList({"3.5", "3.5"}));
    // The adjustment names the operator at the till, anna, even when the owner approved; boss then
    // appears in the action record alone.
    QCOMPARE(f.All("2019调价单"),
             store::Rows({{"1", store::DateTimeText(SaleTime), "690", "可乐", "2.8", "", "", "3.5",
                           "2", approved ? "anna" : "boss"}}));
    const QList<operators::ActionRecord> records = operators::ListActionRecords(f.Db());
    QCOMPARE(records.size(), approved ? 1 : 0);
    if (approved) {
      // The document number 1 is that of the price adjustment, which ties the approval to it as
      // the sale number does for a sale.
      QCOMPARE(Fields(records[0]),
               (QStringList{store::DateTimeText(ApprovedAt), "anna", "boss", "收银台定价", "1",
                            "“可乐”（690）尚未定价，定价 3.5 元"}));
    }
  }

  void aSplitChildPricedAtTheScanIsAPriceAdjustmentToo() {
    SalesFixture f;
    f.AddGoods({{"商品条码", "P1"}, {"商品名称", "可乐整箱"}, {"拆分数量", "10"}, {"条码", "C1"}});
    f.AddGoods({{"商品条码", "C1"}, {"商品名称", "可乐单瓶"}});
    // Only the parent P1 is in stock. C1 has to come from splitting it, and as a new stock record
    // without a price it makes the callback run.
    f.AddStock({{"条码", "P1"}, {"商品名称", "可乐整箱"}, {"进价", "24"}, {"售价", "36"}, {"数量", "5"}});
    QVERIFY(SplitOnDemand(f.Db(), "C1",
                          [](const StockRecord &) { return std::optional<ScanPrice>(ScanPrice("3", Boss)); },
                          {"anna", SaleTime}));
    // The parent keeps its 36; the price from the callback goes to the child's new record, second
    // in table order.
    QCOMPARE(f.Column("库存表", "售价"), QStringList({"36", "3"}));
    QCOMPARE(f.Column("2019调价单", "新售价"), QStringList({"3"}));
    QCOMPARE(f.Column("2019调价单", "操作员"), QStringList({"anna"}));
    QCOMPARE(operators::ListActionRecords(f.Db()).size(), 1);
  }
};

QTEST_GUILESS_MAIN(CounterOverridesTest)
#include "tst_counter_overrides.moc"
