#include <QtTest>

#include "charts/bar_chart.h"
#include "figures/member_figures.h"
#include "figures/promotion_figures.h"
#include "figures/sales_figures.h"
#include "figures_day_helper.h"
#include "members/member_fixture_helper.h"
#include "members/member_report.h"
#include "payments/cash_up.h"
#include "promotions/promotion_records.h"
#include "promotions/promotion_report.h"
#include "reports/document_listing.h"
#include "reports/periodic_report.h"
#include "receipts/receipt.h"
#include "reports/summary_report.h"
#include "returns/take_back_sale.h"
#include "store/clock.h"
#include "store/till_name.h"
#include "summaries/summary_rebuild.h"

using namespace figures_day;
using Quantities = QMap<int, QString>;

namespace {

const QDate Day(2019, 12, 14);
QDateTime At(int hour, int minute, const QDate &day = Day) { return QDateTime(day, QTime(hour, minute)); }

QString Return(store::Database &db, const QString &sale, const QMap<int, QString> &quantities,
               const QDateTime &time) {
  returns::ReturnOutcome outcome;
  const QString failure =
      returns::StoreReturn(db, {sale, time, QStringLiteral("张三"), quantities}, &outcome);
  if (!failure.isEmpty()) qFatal("return refused: %s", qPrintable(failure));
  return outcome.number;
}

QString Yuan(qint64 thousandths) { return store::ThousandthsText(thousandths); }

// The daily report's row of a barcode: 单价, 数量, 小计.
QStringList RowOf(const reports::PeriodicReport &report, const QString &barcode) {
  for (const store::Row &row : report.rows) {
    if (row[2] == barcode) return {row[8], row[9], row.last()};
  }
  return {};
}

}  // namespace

class FiguresAgreeTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(At(20, 0)); }
  void cleanup() { store::PinClockForTesting(QDateTime()); }

  // A goods sold at several prices in a day: its row adds up what each line was charged, and
  // says its price varied.
  void reportRowsAddUpWhatWasCharged() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    Store(f.Db(), RingUp(f.Db(), {{Tea, "2"}}, At(9, 0), {}));
    Store(f.Db(), RingUp(f.Db(), {{Tea, "2"}}, At(9, 5), {}, {"M1", 90}));
    const reports::PeriodicReport report = reports::MakeReport(f.Db(), reports::SalesDailyReport, Day);
    // 2 × 3.5 + 2 × 3.15: not the first line's price × 4 (14).
    QCOMPARE(RowOf(report, Tea.barcode), (QStringList{reports::VaryingPrice, "4", "13.3"}));
    QCOMPARE(report.total, 13.3);
    QCOMPARE(Yuan(report.figures.Sales()), QStringLiteral("13.3"));
    QCOMPARE(Yuan(report.figures.saving.member), QStringLiteral("0.7"));
    QVERIFY(reports::SalesReportTotalText(report).endsWith(QStringLiteral("实收：13.3元")));
  }

  // 满100减10 on drinks: the saving is the report's own deduction under the rows, and a
  // return gives back each line's own money.
  void spendSavingUnderTheRows_data() {
    QTest::addColumn<Quantities>("returned");
    QTest::addColumn<QString>("refund");
    QTest::addColumn<QString>("spendNet");
    QTest::addColumn<QString>("sales");
    QTest::addColumn<QString>("rowsTotal");
    QTest::newRow("nothing returned") << Quantities{} << "" << "10" << "140" << "150";
    // The snack was not covered by the 满减: it comes back at what was charged for it.
    QTest::newRow("snack back") << Quantities{{2, "1"}} << "50" << "10" << "90" << "100";
    QTest::newRow("drink back") << Quantities{{1, "1"}} << "90" << "0" << "50" << "50";
    QTest::newRow("both back") << Quantities{{1, "1"}, {2, "1"}} << "140" << "0" << "0" << "0";
  }
  void spendSavingUnderTheRows() {
    QFETCH(Quantities, returned);
    QFETCH(QString, refund);
    QFETCH(QString, spendNet);
    QFETCH(QString, sales);
    QFETCH(QString, rowsTotal);
    SalesFixture f;
    AddGoods(f);
    const QList<promotions::Promotion> promos{
        Promotion("饮料满百", promotions::SpendAndSave, "类别:饮料", "100", "10")};
    const QString sale = Store(f.Db(), RingUp(f.Db(), {{Cola, "1"}, {Chips, "1"}}, At(10, 0), promos));
    QCOMPARE(f.Column(store::YearTableName(2019, store::SalesSuffix), "总金额"), QStringList{"140"});
    QCOMPARE(f.Column(store::YearTableName(2019, store::SaleSavingsSuffix), "满减分摊"),
             (QStringList{"10", "0"}));
    if (!returned.isEmpty()) {
      Return(f.Db(), sale, returned, At(11, 0));
      QCOMPARE(f.Column(store::YearTableName(2019, store::ReturnsSuffix), "总金额"), QStringList{refund});
    }
    const reports::PeriodicReport report = reports::MakeReport(f.Db(), reports::SalesDailyReport, Day);
    QCOMPARE(Yuan(report.figures.NetLines()), rowsTotal);
    QCOMPARE(Yuan(report.figures.saving.spend), spendNet);
    QCOMPARE(Yuan(report.figures.Sales()), sales);
    QCOMPARE(store::MoneyText(report.total), rowsTotal);
    QVERIFY(reports::SalesReportTotalText(report).endsWith(QStringLiteral("实收：") + sales + "元"));
  }

  // The promotion report counts the chosen month only, net of that month's returns.
  void promotionReportKeepsToItsMonth() {
    SalesFixture f;
    AddGoods(f);
    const promotions::Promotion special = Promotion("薯片特价", promotions::SpecialPrice, "S1", "40");
    QCOMPARE(promotions::SavePromotion(f.Db(), special), QString());
    Store(f.Db(), RingUp(f.Db(), {{Chips, "1"}}, At(10, 0, QDate(2019, 11, 20)), {special}));
    const QString december = Store(f.Db(), RingUp(f.Db(), {{Chips, "3"}}, At(10, 0), {special}));
    Return(f.Db(), december, {{1, "1"}}, At(12, 0));
    const promotions::PromotionReport report = promotions::MakePromotionReport(f.Db(), Day, At(20, 0));
    QCOMPARE(report.rows.size(), 1);
    // One sale, 3 − 1 pieces, 120 − 40 taken, 30 − 10 saved.
    QCOMPARE(report.rows[0].mid(5), (QStringList{"1", "2", "80", "20"}));
    const figures::SalesFigures day = figures::ReadSalesFigures(f.Db(), figures::MonthPeriod(Day));
    QCOMPARE(qint64(report.saving * 1000), day.saving.promotion);
  }

  // The member report nets returns, and so do the member's points issued.
  void memberReportNetsReturns() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    const QString sale = Store(f.Db(), RingUp(f.Db(), {{Chips, "2"}}, At(9, 0), {}, {"M1", 100}));
    Return(f.Db(), sale, {{1, "1"}}, At(9, 30));
    const members::MemberReport report = members::MakeMemberReport(f.Db(), Day, Day);
    QCOMPARE(report.members.size(), 1);
    QCOMPARE(members::MemberReportCells(report.members[0]).mid(2), (QStringList{"1", "50", "50"}));
    QCOMPARE(report.pointsIssued, 50);
  }

  // Prices are stored exactly; texts an older version wrote through single precision are
  // shown and summed as the price they meant.
  void pricesStoredAndReadExactly() {
    SalesFixture f;
    AddGoods(f);
    Store(f.Db(), RingUp(f.Db(), {{Nuts, "2000"}}, At(9, 0), {}));
    const QString lines = store::YearTableName(2019, store::SaleLinesSuffix);
    QCOMPARE(f.Column(lines, "单价"), QStringList{"199.99"});
    QCOMPARE(f.Column(lines, "单项合计"), QStringList{"399980"});
    // A sale an older version wrote.
    sales_fixture::Insert(f.Db(), store::YearTableName(2019, store::SalesSuffix),
                          {{"自动单号", "20191214090002"}, {"总金额", "1264.19"},
                           {"录入时间", store::DateTimeText(At(9, 10))}});
    sales_fixture::Insert(f.Db(), lines, {{"单号", "20191214090002"}, {"条码", Nuts.barcode},
                                          {"商品名称", Nuts.name}, {"单价", "199.99001"},
                                          {"数量", "1"}, {"单项合计", "199.99001"}});
    sales_fixture::Insert(f.Db(), lines, {{"单号", "20191214090002"}, {"条码", "X"},
                                          {"商品名称", "旧货"}, {"单价", "1064.19995"},
                                          {"数量", "1"}, {"单项合计", "1064.19995"}});
    const reports::PeriodicReport report = reports::MakeReport(f.Db(), reports::SalesDailyReport, Day);
    QCOMPARE(RowOf(report, Nuts.barcode), (QStringList{"199.99", "2001", "400179.99"}));
    QCOMPARE(RowOf(report, "X"), (QStringList{"1064.2", "1", "1064.2"}));
    QCOMPARE(Yuan(report.figures.Sales()), QStringLiteral("401244.19"));
    const reports::DocumentListing listing =
        reports::ListDocumentLines(f.Db(), QStringLiteral("销售单"), "20191214090002");
    QCOMPARE(listing.rows[0][9], QStringLiteral("199.99"));
    QCOMPARE(listing.rows[0][11], QStringLiteral("199.99"));
  }

  // A day of several tills' worth of sales: members, every kind of promotion, a 满减,
  // returns in part and in whole. The daily report, the monthly report from the summaries,
  // the bar chart's day, the member report, the promotion report and the payments' savings
  // give the same sales and savings, to the cent.
  void oneDayTellsOneStory() {
    SalesFixture f;
    AddGoods(f);
    member_fixture::Register(f.Db(), member_fixture::Form("M1"));
    member_fixture::Register(f.Db(), member_fixture::Form("M2", "李四", QString(), "普通会员"));
    QList<promotions::Promotion> promos{
        Promotion("可乐九折", promotions::PercentOff, "D1", "10"),
        Promotion("绿茶买二送一", promotions::BuyNGetOne, "D2", "2"),
        Promotion("坚果特价", promotions::SpecialPrice, "S2", "188.88"),
        Promotion("饮料满百", promotions::SpendAndSave, "类别:饮料", "100", "10")};
    promos[0].withMemberPrice = true;
    for (const promotions::Promotion &p : promos) QCOMPARE(promotions::SavePromotion(f.Db(), p), QString());

    QStringList sales;
    sales << Store(f.Db(), RingUp(f.Db(), {{Cola, "2"}, {Chips, "1"}}, At(9, 0), promos));
    sales << Store(f.Db(), RingUp(f.Db(), {{Tea, "7"}, {Nuts, "1"}}, At(9, 30), promos, {"M1", 95},
                                  QStringLiteral("微信")));
    sales << Store(f.Db(), RingUp(f.Db(), {{Cola, "1"}, {Tea, "3"}, {Chips, "3"}}, At(10, 15),
                                  promos, {"M2", 90}, payments::CashWay, QStringLiteral("李四")));
    sales << Store(f.Db(), RingUp(f.Db(), {{Chips, "1"}}, At(11, 0), {}));
    sales << Store(f.Db(), RingUp(f.Db(), {{Cola, "3"}, {Nuts, "2"}}, At(14, 45), promos, {"M1", 95}));
    Return(f.Db(), sales[0], {{2, "1"}}, At(15, 0));
    Return(f.Db(), sales[2], {{1, "1"}, {3, "1"}}, At(15, 10));
    Return(f.Db(), sales[2], {{2, "3"}, {3, "2"}}, At(15, 20));
    Return(f.Db(), sales[4], {{1, "1"}}, At(16, 0));

    const figures::SalesFigures day = figures::ReadSalesFigures(f.Db(), figures::DayPeriod(Day));
    QCOMPARE(day.saleCount, 5);
    QCOMPARE(day.returnCount, 4);
    // The rows less the savings on whole sales are the money taken.
    QCOMPARE(day.NetLines() - day.saving.OnWholeSales(), day.Sales());

    const reports::PeriodicReport daily = reports::MakeReport(f.Db(), reports::SalesDailyReport, Day);
    QCOMPARE(qint64(std::llround(daily.total * 1000)), day.NetLines());
    QCOMPARE(daily.figures.Sales(), day.Sales());

    QCOMPARE(summaries::RebuildSummaries(f.Db(), {}), QString());
    QVERIFY(summaries::SummariesCoverYear(f.Db(), 2019));
    const reports::PeriodicReport monthly =
        reports::MakeSummaryReport(f.Db(), reports::SalesMonthlyReport, Day);
    QCOMPARE(monthly.rows, daily.rows);
    QCOMPARE(reports::SalesReportTotalText(monthly), reports::SalesReportTotalText(daily));

    charts::BarChartRequest request;
    request.span = charts::TimeSpan::Month;
    request.date = Day;
    const charts::BarChartDrawing chart = charts::ComputeBarChart(f.Db(), request, 100);
    QCOMPARE(chart.series[0].valueTexts[Day.day() - 1], Yuan(day.Sales()));

    // Members: their rows add up to the member sales; the rest were sales without a card.
    figures::FigurePeriod m1 = figures::DayPeriod(Day);
    m1.card = QStringLiteral("M1");
    qint64 memberSales = 0;
    for (const figures::MemberFigures &m : figures::ReadMemberFigures(f.Db(), Day, Day)) {
      memberSales += m.Sales();
      if (m.card == m1.card) QCOMPARE(m.Sales(), figures::ReadSalesFigures(f.Db(), m1).Sales());
    }
    const members::MemberReport members = members::MakeMemberReport(f.Db(), Day, Day);
    qint64 reported = 0;
    for (const members::MemberPurchases &m : members.members) reported += std::llround(m.amount * 1000);
    QCOMPARE(reported, memberSales);

    // The promotion report's savings are the day's promotion and 满减 savings.
    const promotions::PromotionReport promotionReport =
        promotions::MakePromotionReport(f.Db(), Day, At(20, 0));
    QCOMPARE(std::llround(promotionReport.saving * 1000),
             day.saving.promotion + day.saving.spend);

    // The cash-up of the shop's day: its sales less its refunds, savings and points.
    const payments::CashUp cashUp = payments::MakeCashUp(f.Db(), Day, QString(), store::AllTills);
    QCOMPARE((cashUp.totalCents - cashUp.refundCents) * 10, day.Sales());
    QCOMPARE(cashUp.savingsCents * 10, day.saving.Total());
    QCOMPARE(cashUp.pointsIssued, day.NetPoints());
    // The receipts, read back from the books, add up to the money the sales took.
    qint64 receipts = 0;
    for (const QString &number : sales) {
      const std::optional<receipts::Receipt> r = receipts::ReceiptForStoredSale(f.Db(), number);
      QVERIFY(r);
      QCOMPARE(receipts::LinesAfterSavings(*r), store::ReadThousandths(r->total));
      receipts += store::ReadThousandths(r->total);
    }
    QCOMPARE(receipts, day.charged);

    // What the payment window recorded as saved is what the lines record.
    qint64 paidSavings = 0;
    for (const QString &s : f.Column(store::YearTableName(2019, store::PaymentsSuffix), "优惠")) {
      paidSavings += store::ReadThousandths(s);
    }
    qint64 recorded = 0;
    for (const QString &s : f.Column(store::YearTableName(2019, store::SaleSavingsSuffix), "会员优惠") +
                                f.Column(store::YearTableName(2019, store::SaleSavingsSuffix), "活动优惠") +
                                f.Column(store::YearTableName(2019, store::SaleSavingsSuffix), "满减分摊")) {
      recorded += store::ReadThousandths(s);
    }
    QCOMPARE(paidSavings, recorded);
  }
};

QTEST_GUILESS_MAIN(FiguresAgreeTest)
#include "tst_figures_agree.moc"
