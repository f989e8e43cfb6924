/*
 * Checks that a sale with counter discounts carries the same money wherever it later appears. A
 * helper applies line discounts, then the sale discount, then the round-off, as the sales grid
 * would; the result is stored and read back through records, receipts, figures, cash-up and chart,
 * and compared with sums worked out by hand. Further tests cover who gave and approved a discount,
 * the number its records go under, and the limits and settings that decide whether it goes on.
 * Tests that need a database build their own fixture, while the pinned clock is set and cleared
 * around each test. Amounts held as integers are thousandths of a yuan unless named cents.
 */
#include <QtTest>

#include "charts/bar_chart.h"
#include "discounts/counter_discount.h"
#include "discounts/discount_limits.h"
#include "discounts/discount_records.h"
#include "discounts/discount_terms.h"
#include "discounts/round_off.h"
#include "figures/figures_day_helper.h"
#include "figures/sales_figures.h"
#include "operators/session.h"
#include "payments/cash_up.h"
#include "receipts/receipt.h"
#include "receipts/receipt_layout.h"
#include "reports/periodic_report.h"
#include "returns/take_back_sale.h"
#include "sales/sale_discount_shares.h"
#include "store/clock.h"
#include "store/till_name.h"

using namespace figures_day;
using discounts::CounterDiscount;
using discounts::DiscountKind;
using LineDiscounts = QMap<int, CounterDiscount>;
// QTest::addColumn and QFETCH need a metatype for the optional, and the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(std::optional<CounterDiscount>)

namespace {

// The year has to match the 2019 passed to YearTableName below, since the tests look up their
// tables by that year.
const QDate Day(2019, 12, 14);
QDateTime At(int hour, int minute) { return QDateTime(Day, QTime(hour, minute)); }

// pay is the part still paid, in hundredths of a percent: 9000 is 9折, so 100 becomes 90. The
// default reason is not empty and givenBy is fixed because the main test checks both on every
// stored record.
CounterDiscount Rate(DiscountKind kind, int pay, const QString &reason = QStringLiteral("老顾客")) {
  CounterDiscount d;
  d.kind = kind;
  d.pay = pay;
  d.reason = reason;
  d.givenBy = QStringLiteral("张三");
  return d;
}
// For discounts given as an amount: pay stays at FullPrice and value carries thousandths of a
// yuan, so 3000 is 3.00. What the value means depends on the kind: a new unit price for LinePrice,
// money taken off for SaleAmount.
CounterDiscount Money(DiscountKind kind, qint64 value, const QString &reason = QStringLiteral("临期")) {
  CounterDiscount d = Rate(kind, discounts::FullPrice, reason);
  d.value = value;
  return d;
}

// The sale as the grid hands it over once the cashier gave these discounts: each discounted
// line at its discounted price, the sale discount and the round-off shared over the lines.
sales::Sale Discounted(sales::Sale sale, const LineDiscounts &onLines,
                       const std::optional<CounterDiscount> &onSale, discounts::RoundOffMode mode) {
  // Sum of the lines after their own discounts and their 满减 shares. The sale discount and the
  // round-off are both worked out from it, so it has to be complete before either.
  qint64 amount = 0;
  for (int k = 0; k < sale.lines.size(); ++k) {
    sales::SoldLine &line = sale.lines[k];
    // The keys of onLines count lines from 0, whereas stored records and returns count them from
    // 1.
    if (onLines.contains(k)) {
      const qint64 before = store::ReadThousandths(line.subtotal);
      const std::optional<qint64> unit =
          discounts::DiscountedUnitPrice(onLines[k], store::ReadThousandths(line.price), nullptr);
      if (!unit) qFatal("no discount");
      // An original price that is already there is kept, so that a second reduction does not
      // replace the starting price with a reduced one.
      if (line.originalPrice.isEmpty()) line.originalPrice = line.price;
      line.price = store::ThousandthsText(*unit);
      // Worked out again from the rounded unit price, not by taking the discount off the old
      // subtotal, so that price times quantity still gives the subtotal.
      line.subtotal = sales::LineSubtotal(line.price, line.quantity);
      line.discount = onLines[k];
      line.discountSaving = before - store::ReadThousandths(line.subtotal);
    }
    // Runs for undiscounted lines too. The 满减 share is taken off here because it is not part of
    // the line's subtotal.
    amount += store::ReadThousandths(line.subtotal) - line.spendSavingShare;
  }
  qint64 offSale = 0;
  if (onSale) {
    sale.saleDiscount = onSale;
    offSale = *discounts::SaleDiscountAmount(*onSale, amount, nullptr);
    // A rate is turned into the money it took off: 9.5折 on 135 leaves 6.75 here. The stored record
    // and the figures are compared as money.
    sale.saleDiscount->value = offSale;
  }
  // The round-off comes last, on what is left after the sale discount: 210.49 less 5 is 205.49,
  // which rounded to the yuan gives up 0.49. Swapping the two steps would change both amounts.
  const qint64 roundOff = discounts::RoundOffPart(amount - offSale, mode);
  // With nothing to round off the field stays unset, so the sale carries no 抹零 of zero.
  if (roundOff != 0) {
    sale.roundOff = Money(DiscountKind::RoundOff, roundOff, QStringLiteral("抹零"));
  }
  // Has to run before the savings are summed, because the loop below reads the shares from the
  // lines and not offSale or roundOff.
  sales::ShareWholeSaleDiscounts(sale.lines, offSale, roundOff);
  const qint64 total = amount - offSale - roundOff;
  sale.totalAmount = store::ThousandthsText(total);
  qint64 saved = 0;
  // The six kinds of saving are kept apart on a line, so adding them counts no money twice. The
  // member row gives 1.19 + 3.50 + 0.81 = 5.50.
  for (const sales::SoldLine &line : sale.lines) {
    saved += line.memberSaving + line.promotionSaving + line.spendSavingShare + line.discountSaving +
             line.saleDiscountShare + line.roundOffShare;
  }
  sale.savings = store::ThousandthsText(saved);
  const qint64 cents = payments::Cents(sale.totalAmount);
  // Paid exactly in cash: the amount due and the amount handed over are equal and the change is 0.
  sale.payments = {{payments::CashWay, cents, cents, 0}};
  return sale;
}

// The text has no trailing zeros, so 180000 reads "180" and 1500 reads "1.5"; the expected columns
// are written the same way.
QString Yuan(qint64 thousandths) { return store::ThousandthsText(thousandths); }

// Flattens a receipt's savings into "name amount" texts, those of the lines first in line order,
// then those of the whole sale. The receiptSavings column has to list them in that order.
QStringList SavingNames(const receipts::Receipt &r) {
  QStringList names;
  for (const receipts::ReceiptLine &line : r.lines) {
    for (const receipts::ReceiptSaving &s : line.savings) names << s.name + " " + s.amount;
  }
  for (const receipts::ReceiptSaving &s : r.saleSavings) names << s.name + " " + s.amount;
  return names;
}

}  // namespace

class DiscountedSalesTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this before each test and each data row. 20:00 is later than the sales, approvals
  // and returns below, so none of them lies in the future.
  void init() { store::PinClockForTesting(At(20, 0)); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  // Line and sale discounts in both forms, with and without round-off, a 满减 and a member:
  // the stored sale, its discount records, its receipt (read back and laid out), the day's
  // figures, the cash-up and the bar chart say the same money, to the cent, before and after
  // the first line comes back.
  void storedSaleReceiptAndFiguresAgree_data() {
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<bool>("spendPromotion");
    QTest::addColumn<int>("memberRate");
    QTest::addColumn<LineDiscounts>("onLines");
    QTest::addColumn<std::optional<CounterDiscount>>("onSale");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("lineDiscount");
    QTest::addColumn<QString>("saleDiscount");
    QTest::addColumn<QString>("roundOff");
    QTest::addColumn<QStringList>("receiptSavings");
    const std::optional<CounterDiscount> none;
    // The mode column is a plain int, so the enum is cast here and cast back when the row is used.
    const int noRounding = int(discounts::RoundOffMode::None);
    QTest::newRow("line 9折")
        << QList<Item>{{Cola, "2"}} << false << 100 << LineDiscounts{{0, Rate(DiscountKind::LineRate, 9000)}}
        << none << noRounding << "180" << "20" << "0" << "0" << QStringList{"折扣 9折 20"};
    // Three teas drop from 3.50 to 3.00, which makes 9 and saves 1.50; the chips add 50
    // undiscounted, giving 59.
    QTest::newRow("line new price beside a plain line")
        << QList<Item>{{Tea, "3"}, {Chips, "1"}} << false << 100
        << LineDiscounts{{0, Money(DiscountKind::LinePrice, 3000)}} << none << noRounding << "59"
        << "1.5" << "0" << "0" << QStringList{"折扣 新价3.00 1.5"};
    QTest::newRow("sale 10% off")
        << QList<Item>{{Cola, "1"}, {Chips, "1"}} << false << 100 << LineDiscounts{}
        << std::optional(Rate(DiscountKind::SaleRate, 9000)) << noRounding << "135" << "0" << "15" << "0"
        << QStringList{"整单折扣 9折 15"};
    QTest::newRow("sale amount off, rounded to the 元")
        << QList<Item>{{Tea, "3"}, {Nuts, "1"}} << false << 100 << LineDiscounts{}
        << std::optional(Money(DiscountKind::SaleAmount, 5000)) << int(discounts::RoundOffMode::ToYuan)
        << "205" << "0" << "5" << "0.49" << QStringList{"整单折扣 减5.00 5", "抹零 0.49"};
    // The goods come to 210.49. Rounding goes down to the 角, so 0.09 is given up and 210.4 is
    // paid.
    QTest::newRow("rounded to the 角 only")
        << QList<Item>{{Tea, "3"}, {Nuts, "1"}} << false << 100 << LineDiscounts{} << none
        << int(discounts::RoundOffMode::ToJiao) << "210.4" << "0" << "0" << "0.09"
        << QStringList{"抹零 0.09"};
    // The fixed order of the steps shows here: chips at 9折 make 45, so the lines sum to 145; 满减
    // takes 10 and leaves 135; 9.5折 takes 6.75 and leaves 128.25; rounding to the 角 takes the last
    // 0.05.
    QTest::newRow("满减, a line 9折, the sale 95折, rounded to the 角")
        << QList<Item>{{Cola, "1"}, {Chips, "1"}} << true << 100
        << LineDiscounts{{1, Rate(DiscountKind::LineRate, 9000)}}
        << std::optional(Rate(DiscountKind::SaleRate, 9500)) << int(discounts::RoundOffMode::ToJiao)
        << "128.2" << "5" << "6.75" << "0.05"
        << QStringList{"折扣 9折 5", "满减：饮料满百 10", "整单折扣 9.5折 6.75", "抹零 0.05"};
    // The line discount works on the member price and not the shelf price: 3.33 at 8.5折 is 2.8305,
    // rounded to 2.83. Seven of them make 19.81, and the yuan rounding gives up 0.81.
    QTest::newRow("a member's line 8.5折, rounded to the 元")
        << QList<Item>{{Tea, "7"}} << false << 95 << LineDiscounts{{0, Rate(DiscountKind::LineRate, 8500)}}
        << none << int(discounts::RoundOffMode::ToYuan) << "19" << "3.5" << "0" << "0.81"
        << QStringList{"会员价 1.19", "折扣 8.5折 3.5", "抹零 0.81"};
  }
  void storedSaleReceiptAndFiguresAgree() {
    QFETCH(QList<Item>, items);
    QFETCH(bool, spendPromotion);
    QFETCH(int, memberRate);
    QFETCH(LineDiscounts, onLines);
    QFETCH(std::optional<CounterDiscount>, onSale);
    QFETCH(int, mode);
    QFETCH(QString, total);
    QFETCH(QString, lineDiscount);
    QFETCH(QString, saleDiscount);
    QFETCH(QString, roundOff);
    QFETCH(QStringList, receiptSavings);
    SalesFixture f;
    AddGoods(f);
    QList<promotions::Promotion> promos;
    if (spendPromotion) {
      // The promotion is both saved in the database and handed to RingUp through promos; in the
      // other rows the list stays empty.
      promos << Promotion("饮料满百", promotions::SpendAndSave, "类别:饮料", "100", "10");
      QCOMPARE(promotions::SavePromotion(f.Db(), promos[0]), QString());
    }
    const sales::Sale sale = Discounted(RingUp(f.Db(), items, At(10, 0), promos, {QString(), memberRate}),
                                        onLines, onSale, discounts::RoundOffMode(mode));
    const QString number = Store(f.Db(), sale);

    // The stored sale and its discount records.
    QCOMPARE(f.Column(store::YearTableName(2019, store::SalesSuffix), "总金额"), QStringList{total});
    // Sums for line discounts, the sale discount and round-off, in that order. They are added up
    // because a sale may have several records of one kind.
    qint64 recorded[3] = {0, 0, 0};
    for (const discounts::StoredDiscount &d : discounts::ReadSaleDiscounts(f.Db(), number)) {
      const int kind = d.kind == "单品折扣" ? 0 : d.kind == "整单折扣" ? 1 : d.kind == "抹零" ? 2 : -1;
      // QVERIFY2 leaves the test on failure, so an unknown kind never reaches the array as index
      // -1.
      QVERIFY2(kind >= 0, qPrintable(d.kind));
      recorded[kind] += d.amount;
      QCOMPARE(d.givenBy, QStringLiteral("张三"));
      QVERIFY(!d.reason.isEmpty());
    }
    QCOMPARE(Yuan(recorded[0]), lineDiscount);
    QCOMPARE(Yuan(recorded[1]), saleDiscount);
    QCOMPARE(Yuan(recorded[2]), roundOff);

    // The receipt as read back, and as printed.
    const std::optional<receipts::Receipt> receipt = receipts::ReceiptForStoredSale(f.Db(), number);
    // Leaves the test when nothing was read back; the lines below dereference the optional.
    QVERIFY(receipt);
    QCOMPARE(SavingNames(*receipt), receiptSavings);
    // Adds the receipt up on its own: its lines less its savings have to reach the amount paid,
    // whatever total the receipt states.
    QCOMPARE(Yuan(receipts::LinesAfterSavings(*receipt)), total);
    QCOMPARE(receipt->savings, sale.savings);
    const QStringList printed = receipts::ReceiptLines(*receipt, receipts::ReceiptSettings());
    const QString paper = printed.join('\n');
    for (const receipts::ReceiptSaving &s : receipt->saleSavings) QVERIFY2(paper.contains(s.name), qPrintable(paper));
    // The checkout's own receipt, for when reading back fails, says the same savings.
    const receipts::Receipt atCheckout = receipts::ReceiptForCheckedOutSale(sale, number);
    QCOMPARE(Yuan(receipts::LinesAfterSavings(atCheckout)), total);

    // The figures, the cash-up and the chart.
    const figures::SalesFigures day = figures::ReadSalesFigures(f.Db(), figures::DayPeriod(Day));
    QCOMPARE(Yuan(day.Sales()), total);
    QCOMPARE(Yuan(day.saving.lineDiscount), lineDiscount);
    QCOMPARE(Yuan(day.saving.SaleDiscount()), saleDiscount);
    QCOMPARE(Yuan(day.saving.roundOff), roundOff);
    QCOMPARE(Yuan(day.saving.Total()), sale.savings);
    // Ties two ways of counting together: the lines net of their own savings, less what was taken
    // off whole sales, have to equal the money taken.
    QCOMPARE(day.NetLines() - day.saving.OnWholeSales(), day.Sales());
    const reports::PeriodicReport report = reports::MakeReport(f.Db(), reports::SalesDailyReport, Day);
    QVERIFY2(reports::SalesReportTotalText(report).endsWith(QStringLiteral("实收：") + total + "元"),
             qPrintable(reports::SalesReportTotalText(report)));
    QCOMPARE(Yuan(report.figures.saving.Total()), sale.savings);
    const payments::CashUp cashUp = payments::MakeCashUp(f.Db(), Day, QString(), store::AllTills);
    // Cents are multiplied up to thousandths rather than the figures divided down, so a stray
    // thousandth in the figures would fail the comparison instead of being cut off.
    QCOMPARE(cashUp.totalCents * 10, day.Sales());
    QCOMPARE(cashUp.savingsCents * 10, day.saving.Total());
    charts::BarChartRequest request;
    request.span = charts::TimeSpan::Month;
    request.date = Day;
    // The month's bars count from 0, so the 14th is at index 13.
    QCOMPARE(charts::ComputeBarChart(f.Db(), request, 100).series[0].valueTexts[Day.day() - 1], total);

    // The first line back: its own money returns, and the figures still add up.
    returns::ReturnOutcome outcome;
    // Returns count lines from 1, so this is sale.lines[0], given back in its full quantity. An
    // empty text means the return was stored.
    QCOMPARE(returns::StoreReturn(f.Db(), {number, At(11, 0), QStringLiteral("张三"),
                                           {{1, sale.lines[0].quantity}}},
                                  &outcome),
             QString());
    const figures::SalesFigures after = figures::ReadSalesFigures(f.Db(), figures::DayPeriod(Day));
    QCOMPARE(after.NetLines() - after.saving.OnWholeSales(), after.Sales());
    QCOMPARE(after.Sales(), day.Sales() - after.refunded);
    // Only the returned line's part of a saving leaves the figures. In the first row that is the
    // entire 20; where another line was discounted, its saving has to stay.
    QCOMPARE(after.saving.lineDiscount, day.saving.lineDiscount - sale.lines[0].discountSaving);
    QCOMPARE(after.saving.roundOff, day.saving.roundOff - sale.lines[0].roundOffShare);
    QCOMPARE(after.saving.SaleDiscount(), day.saving.SaleDiscount() - sale.lines[0].saleDiscountShare);
    // The customer gets back what was really paid for the line, so its shares of the sale-wide
    // savings come off the subtotal. In the member row that is 19.81 - 0.81 = 19, the whole sale.
    QCOMPARE(after.refunded, store::ReadThousandths(sale.lines[0].subtotal) - sale.lines[0].spendSavingShare -
                                 sale.lines[0].saleDiscountShare - sale.lines[0].roundOffShare);
  }

  // Who gave it, who approved it and why stay with the sale; a sale without discounts leaves
  // no record.
  void recordsWhoGaveAndApproved() {
    SalesFixture f;
    AddGoods(f);
    CounterDiscount given = Rate(DiscountKind::LineRate, 7000, QStringLiteral("破损包装"));
    // Approved a minute before the sale at 10:00, so a record that stored the sale's time instead
    // would be noticed.
    given.approval = operators::OwnerApproval{QStringLiteral("boss"), At(9, 59)};
    const QString number = Store(f.Db(), Discounted(RingUp(f.Db(), {{Cola, "1"}, {Chips, "1"}}, At(10, 0), {}),
                                                    {{1, given}}, std::nullopt,
                                                    discounts::RoundOffMode::None));
    const QString table = store::YearTableName(2019, store::SaleDiscountsSuffix);
    QCOMPARE(f.Column(table, "单号"), QStringList{number});
    QCOMPARE(f.Column(table, "行号"), QStringList{"2"});
    QCOMPARE(f.Column(table, "种类"), QStringList{"单品折扣"});
    QCOMPARE(f.Column(table, "折扣"), QStringList{"7折"});
    // The chips cost 50, and 7折 leaves 35, so the record holds the 15 taken off and not the rate.
    QCOMPARE(f.Column(table, "金额"), QStringList{"15"});
    QCOMPARE(f.Column(table, "原因"), QStringList{"破损包装"});
    QCOMPARE(f.Column(table, "操作员"), QStringList{"张三"});
    QCOMPARE(f.Column(table, "授权人"), QStringList{"boss"});
    QCOMPARE(f.Column(table, "授权时间"), QStringList{store::DateTimeText(At(9, 59))});
    // The line stored at its discounted price, its saving measured from the price before.
    QCOMPARE(f.Column(store::YearTableName(2019, store::SaleLinesSuffix), "单价"), (QStringList{"100", "35"}));
    QCOMPARE(f.Column(store::YearTableName(2019, store::SaleSavingsSuffix), "原价合计"), (QStringList{"100", "50"}));

    // The table still has the single earlier row afterwards, which shows that a plain sale adds
    // nothing to it.
    Store(f.Db(), RingUp(f.Db(), {{Tea, "1"}}, At(10, 5), {}));
    QCOMPARE(f.Column(table, "单号"), QStringList{number});
  }

  // Two tills checking out under the same shown number: each sale's discounts go under the
  // number it was stored with.
  void recordsFollowTheStoredNumber() {
    SalesFixture f;
    AddGoods(f);
    const sales::Sale sale = Discounted(RingUp(f.Db(), {{Cola, "1"}}, At(10, 0), {}),
                                        {{0, Rate(DiscountKind::LineRate, 9000)}}, std::nullopt,
                                        discounts::RoundOffMode::None);
    // The same sale is stored twice on purpose. Store returns the number really used, and the
    // second one has to differ.
    const QString first = Store(f.Db(), sale);
    const QString second = Store(f.Db(), sale);
    QVERIFY(first != second);
    QCOMPARE(f.Column(store::YearTableName(2019, store::SaleDiscountsSuffix), "单号"),
             (QStringList{first, second}));
    // Reading by number finds one record, so the first sale's discount is not mixed into the
    // second's.
    QCOMPARE(discounts::ReadSaleDiscounts(f.Db(), second).size(), 1);
  }

  // Each cashier's limit, as the owner set it (5% when not), the owner's approval beyond it;
  // the owner, and a shop without accounts, have none.
  void limitsAndApprovals_data() {
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("limit");  // -1: none set
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("goesOn");
    const int cashier = int(operators::Role::Cashier);
    QTest::newRow("default limit, within") << true << cashier << -1 << 500 << false << true;
    QTest::newRow("default limit, just beyond") << true << cashier << -1 << 501 << false << false;
    QTest::newRow("default limit, approved") << true << cashier << -1 << 501 << true << true;
    QTest::newRow("set to 12.5%, at it") << true << cashier << 1250 << 1250 << false << true;
    QTest::newRow("set to 12.5%, beyond") << true << cashier << 1250 << 1251 << false << false;
    // A limit of 0 is a real setting that allows nothing, unlike -1, which falls back to the
    // default.
    QTest::newRow("set to 0, any discount") << true << cashier << 0 << 1 << false << false;
    // The owner's row and the one without accounts both set a limit of 0 and give everything away,
    // so they pass only if the limit is not applied.
    QTest::newRow("owner") << true << int(operators::Role::Owner) << 0 << 10000 << false << true;
    QTest::newRow("no accounts") << false << cashier << 0 << 10000 << false << true;
  }
  void limitsAndApprovals() {
    QFETCH(bool, accounts);
    QFETCH(int, role);
    QFETCH(int, limit);
    QFETCH(int, saved);
    QFETCH(bool, approved);
    QFETCH(bool, goesOn);
    SalesFixture f;
    if (limit >= 0) {
      // The limit is stored under the same name that signs in below; otherwise the default would
      // apply.
      QCOMPARE(store::RunInTransaction(f.Db(), [&] { discounts::WriteDiscountLimit(f.Db(), "anna", limit); }),
               QString());
    }
    QCOMPARE(discounts::ReadDiscountLimit(f.Db(), "anna"), limit >= 0 ? limit : discounts::DefaultLimitHundredths);
    operators::Session session;
    session.SetAccountsExist(accounts);
    session.SignIn("anna", operators::Role(role));
    std::optional<operators::OwnerApproval> approval;
    if (approved) approval = operators::OwnerApproval{"boss", At(9, 0)};
    QCOMPARE(discounts::DiscountGoesOn(f.Db(), session, saved, approval), goesOn);
  }

  // 抹零 just below, at and beyond the shop's maximum, with and without the owner.
  void roundOffUpToTheMaximum_data() {
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("goesOn");
    // Thousandths of a yuan: 480 is 0.48 against a maximum of 0.49. The maximum itself is still
    // allowed.
    QTest::newRow("just below") << qint64(480) << qint64(490) << false << true;
    QTest::newRow("at the maximum") << qint64(490) << qint64(490) << false << true;
    QTest::newRow("just beyond") << qint64(500) << qint64(490) << false << false;
    QTest::newRow("beyond, approved") << qint64(500) << qint64(490) << true << true;
    // 0.99 is the most that rounding a price in whole cents down to the yuan can take, as when
    // 12.99 becomes 12, so the default lets a cashier round any such sale.
    QTest::newRow("default maximum, most to the 元") << qint64(990) << discounts::RoundOffSettings().maximum
                                                      << false << true;
  }
  void roundOffUpToTheMaximum() {
    QFETCH(qint64, part);
    QFETCH(qint64, maximum);
    QFETCH(bool, approved);
    QFETCH(bool, goesOn);
    operators::Session session;
    session.SetAccountsExist(true);
    session.SignIn("anna", operators::Role::Cashier);
    std::optional<operators::OwnerApproval> approval;
    if (approved) approval = operators::OwnerApproval{"boss", At(9, 0)};
    QCOMPARE(discounts::RoundOffGoesOn(session, part, maximum, approval), goesOn);
  }

  // The shop's round-off setting is stored in the database and read back as written.
  void roundOffSettingsKept() {
    SalesFixture f;
    // Read before anything is written, so these are the values a new shop starts with.
    const discounts::RoundOffSettings defaults = discounts::ReadRoundOffSettings(f.Db());
    QCOMPARE(int(defaults.mode), int(discounts::RoundOffMode::None));
    QCOMPARE(defaults.maximum, qint64(990));
    // Mode and maximum differ from the defaults checked above, so a write that was lost would not
    // pass as a good one.
    discounts::RoundOffSettings set{discounts::RoundOffMode::ToJiao, false, 500};
    discounts::WriteRoundOffSettings(f.Db(), set);
    const discounts::RoundOffSettings read = discounts::ReadRoundOffSettings(f.Db());
    QCOMPARE(int(read.mode), int(set.mode));
    QCOMPARE(read.atCheckout, false);
    QCOMPARE(read.maximum, qint64(500));
  }
};

// Runs the tests under a QCoreApplication, without a window system. The .moc include that follows
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(DiscountedSalesTest)
#include "tst_discounted_sales.moc"
