#include <QtTest>

#include "promotion_fixture_helper.h"
#include "promotions/promotion_report.h"
#include "promotions/promotion_sale.h"
#include "reports/periodic_report.h"
#include "sales/checkout.h"

using namespace promotions;
using promotion_fixture::Make;
using promotion_fixture::Save;

namespace {

const QDateTime SaleTime(QDate(2019, 12, 5), QTime(9, 40, 7));

PromotedLine Promoted(const QString &barcode, const QString &name, const QString &quantity,
                      const QString &price, const QString &subtotal, const QString &promotion,
                      const QString &kind, double saving) {
  PricedLine priced;
  priced.price = price;
  priced.subtotal = subtotal;
  priced.promotion = promotion;
  priced.kind = kind;
  priced.saving = saving;
  return {barcode, name, quantity, priced};
}

// A sale of 3 可乐 at the special price 3 and 2 薯片 at 8.8, with 满20减2 on the whole.
sales::Sale PromotedSale() {
  sales::Sale sale{"20191205090001", "5", "24.6", SaleTime,
                   {{"690003", "薯片", "袋", "", "8.8", "2", "17.6"},
                    {"690001", "可乐", "瓶", "", "3", "3", "9"}}};
  const SpendSaving spend{"满20减2", 20, 2, 26.6, 5};
  sale.promotion = ChargeOf({Promoted("690003", "薯片", "2", "8.8", "17.6", "", "", 0),
                             Promoted("690001", "可乐", "3", "3", "9", "可乐特价", SpecialPrice, 1.5)},
                            spend);
  return sale;
}

}  // namespace

class TestPromotionSales : public QObject {
  Q_OBJECT

 private slots:
  // The header names the promotions and the whole saving; each promotion's part is recorded
  // with the sale's number.
  void checkoutStoresTheSaving() {
    PromotionFixture f;
    QString number;
    QCOMPARE(sales::StoreSale(f.Db(), PromotedSale(), &number), QString());
    QCOMPARE(f.Column("2019出库单", "优惠项目"), QStringList{"可乐特价、满20减2"});
    QCOMPARE(f.Column("2019出库单", "优惠额度"), QStringList{"3.5"});
    QCOMPARE(f.Column("2019出库详单", "单价"), (QStringList{"8.8", "3"}));
    QCOMPARE(f.All("活动销售"),
             store::Rows({{"可乐特价", number, "2019年12月5日9时40分7秒", "690001", "可乐", "3", "9",
                           "1.5"},
                          {"满20减2", number, "2019年12月5日9时40分7秒", "", "", "5", "24.6",
                           "2"}}));
  }

  // A sale without promotions leaves both columns empty and records nothing.
  void saleWithoutPromotion() {
    PromotionFixture f;
    QVERIFY(!ChargeOf({Promoted("690001", "可乐", "1", "3.5", "3.5", "", "", 0)}, std::nullopt));
    sales::Sale sale{"20191205090001", "1", "3.5", SaleTime, {{"690001", "可乐", "", "", "3.5", "1", "3.5"}}};
    QCOMPARE(sales::StoreSale(f.Db(), sale), QString());
    QCOMPARE(f.Column("2019出库单", "优惠项目"), QStringList{""});
    QCOMPARE(f.Column("2019出库单", "优惠额度"), QStringList{""});
    QVERIFY(f.All("活动销售").isEmpty());
  }

  // A promotion record that cannot be written takes the whole sale back with it.
  void failedRecordLeavesNoSale() {
    PromotionFixture f;
    FailWrites(f.Db(), "活动销售", "INSERT", "磁盘已满");
    const QString error = sales::StoreSale(f.Db(), PromotedSale());
    QVERIFY2(error.contains(QStringLiteral("磁盘已满")), qPrintable(error));
    StopFailingWrites(f.Db(), "活动销售");
    QVERIFY(f.All("2019出库单").isEmpty());
    QVERIFY(f.All("2019出库详单").isEmpty());
    QVERIFY(f.All("活动销售").isEmpty());
    QCOMPARE(f.Column("库存表", "数量"), (QStringList{"100", "100", "100"}));
  }

  // The daily and monthly sales reports add the period's savings (the headers' 优惠额度)
  // after their total, which stays the lines' quantity × unit price.
  void salesReportsEndWithTheSaving_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    QTest::newRow("daily") << int(reports::SalesDailyReport) << "总合计：26.6元，优惠：5元";
    QTest::newRow("monthly") << int(reports::SalesMonthlyReport) << "总合计：38.6元，优惠：5.5元";
  }
  void salesReportsEndWithTheSaving() {
    QFETCH(int, type);
    QFETCH(QString, status);
    PromotionFixture f;
    QCOMPARE(sales::StoreSale(f.Db(), PromotedSale()), QString());
    sales::Sale second = PromotedSale();
    second.number = "20191205090002";
    second.promotion->amount = "1.5";
    second.lines = {};
    second.totalAmount = "0";
    QCOMPARE(sales::StoreSale(f.Db(), second), QString());
    sales::Sale later{"20191209090001", "2", "12", SaleTime.addDays(4),
                      {{"690002", "橙汁", "", "", "6", "2", "12"}}};
    later.promotion = PromotionCharge{"某活动", "0.5", {}};
    QCOMPARE(sales::StoreSale(f.Db(), later), QString());
    const reports::PeriodicReport report = reports::MakeReport(f.Db(), type, QDate(2019, 12, 5));
    QCOMPARE(reports::ReportTotalText(report.total, report.saving), status);
  }

  // The promotion report: each promotion touching the month, with its sales over its whole
  // period; the saving and sales summed for the status bar.
  void promotionReport() {
    PromotionFixture f;
    Save(f.Db(), Make("可乐特价", SpecialPrice, "690001", "3"));
    Save(f.Db(), Make("满20减2", SpendAndSave, "全场", "20", "2"));
    Promotion november = Make("十一月", PercentOff, "690002", "10");
    november.start = QDate(2019, 11, 1);
    november.end = QDate(2019, 11, 30);
    Save(f.Db(), november);
    QCOMPARE(sales::StoreSale(f.Db(), PromotedSale()), QString());
    sales::Sale again = PromotedSale();
    again.number = "20191205090002";
    QCOMPARE(sales::StoreSale(f.Db(), again), QString());

    const PromotionReport report =
        MakePromotionReport(f.Db(), QDate(2019, 12, 20), QDateTime(QDate(2019, 12, 20), QTime(8, 0)));
    QCOMPARE(report.rows.size(), 2);
    QCOMPARE(report.rows[0], (QStringList{"可乐特价", "特价", "3元", "2019-12-01 至 2019-12-31",
                                          "进行中", "2", "6", "18", "3"}));
    QCOMPARE(report.rows[1], (QStringList{"满20减2", "满减", "满20减2", "2019-12-01 至 2019-12-31",
                                          "进行中", "2", "10", "49.2", "4"}));
    QCOMPARE(reports::ReportTotalText(report.amount, report.saving),
             QStringLiteral("总合计：67.2元，优惠：7元"));
    const PromotionReport november2 =
        MakePromotionReport(f.Db(), QDate(2019, 11, 2), QDateTime(QDate(2019, 12, 20), QTime(8, 0)));
    QCOMPARE(november2.rows, (QList<QStringList>{{"十一月", "打折", "减10%（9折）", "2019-11-01 至 2019-11-30",
                                                  "已结束", "0", "0", "0", "0"}}));
  }

  // Two tills sell while a third renames the promotion, twice: the sales priced before a
  // rename reach the database after it, still carrying the old name. Every record names a
  // promotion that exists, and the report counts every sale under the current name.
  void renameWhileTwoTillsSell() {
    PromotionFixture f;
    Save(f.Db(), Make("可乐特价", SpecialPrice, "690001", "3"));
    Save(f.Db(), Make("满20减2", SpendAndSave, "全场", "20", "2"));
    QString error;
    auto secondTill = store::Database::OpenLocation(f.Db().Path(), &error);
    QVERIFY2(secondTill, qPrintable(error));
    auto office = store::Database::OpenLocation(f.Db().Path(), &error);
    QVERIFY2(office, qPrintable(error));
    const auto rename = [&](const QString &from, const QString &to) {
      for (Promotion p : ReadPromotions(*office)) {
        if (p.name != from) continue;
        p.name = to;
        QCOMPARE(SavePromotion(*office, p), QString());
      }
    };
    const auto sell = [&](store::Database &till, const QString &number) {
      sales::Sale sale = PromotedSale();  // priced under the names of the start
      sale.number = number;
      QCOMPARE(sales::StoreSale(till, sale), QString());
    };
    sell(f.Db(), "20191205090001");
    rename("可乐特价", "可乐特价二");
    sell(*secondTill, "20191205090002");
    sell(f.Db(), "20191205090003");
    rename("可乐特价二", "可乐特价三");
    sell(*secondTill, "20191205090004");

    const QStringList promotions = f.Column("活动表", "活动名称");
    for (const QString &named : f.Column("活动销售", "活动名称")) {
      QVERIFY2(promotions.contains(named), qPrintable(named));
    }
    for (const QString &named : f.Column("2019销售优惠", "活动名称")) {
      QVERIFY2(named.isEmpty() || promotions.contains(named), qPrintable(named));
    }
    const PromotionReport report =
        MakePromotionReport(f.Db(), QDate(2019, 12, 20), QDateTime(QDate(2019, 12, 20), QTime(8, 0)));
    QCOMPARE(report.rows, (QList<QStringList>{
                              {"可乐特价三", "特价", "3元", "2019-12-01 至 2019-12-31", "进行中",
                               "4", "12", "36", "6"},
                              {"满20减2", "满减", "满20减2", "2019-12-01 至 2019-12-31", "进行中",
                               "4", "20", "98.4", "8"}}));
  }
};

QTEST_GUILESS_MAIN(TestPromotionSales)
#include "tst_promotion_sales.moc"
