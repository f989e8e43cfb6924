#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "app/demo_counter.h"
#include "app/demo_members.h"
#include "app/demo_shop.h"
#include "figures/sales_figures.h"
#include "fresh_database_helper.h"
#include "held/held_records.h"
#include "members/member_lookup.h"
#include "payments/cash_up.h"
#include "payments/payment.h"
#include "promotions/promotion.h"
#include "promotions/promotion_records.h"
#include "receipts/receipt.h"
#include "reorder/purchase_orders.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"

// The demo shop beyond goods and the month's sales: members, promotions, the counter's sales
// at the payment window, a return, a discounted sale, the float and held sales, each as the
// pages read them, and their figures agreeing with each other.
namespace {

// Late morning, so the counter's hours are today's; ten days into a year.
const QDateTime DemoNow(QDate(2027, 1, 10), QTime(12, 0));

struct StoredSale {
  QString number;
  QString total;
  QString card;
  qint64 points = 0;
};

QList<StoredSale> SalesOfDay(store::Database &db, const QDate &day) {
  QList<StoredSale> sales;
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"自动单号\",\"总金额\",\"客户卡号\",\"本单积分\",\"录入时间\" FROM %1 "
                     "ORDER BY rowid")
          .arg(store::Quoted(QString::number(day.year()) + "出库单")));
  for (const store::Row &r : rows) {
    if (store::ReadDateTime(r[4]).date() != day) continue;
    sales.append({r[0], r[1], r[2], store::ReadInteger(r[3])});
  }
  return sales;
}

}  // namespace

class DemoShopPagesTest : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;
  app::DemoShopSize m_size;
  QDate m_day;

  // The sales taken at the payment window: those with payment records.
  QList<StoredSale> CounterSales() {
    QList<StoredSale> counter;
    for (const StoredSale &s : SalesOfDay(*m_db, m_day)) {
      if (!payments::StoredPayments(*m_db, s.number).isEmpty()) counter.append(s);
    }
    return counter;
  }

 private slots:
  void initTestCase() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), DemoNow.date().year(), &error);
    QVERIFY2(m_db, qPrintable(error));
    const QString failure = app::FillDemoShop(*m_db, DemoNow, [](const QString &) {}, &m_size);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_day = app::DemoCounterEnd(DemoNow).date();
    QCOMPARE(m_day, DemoNow.date());
  }

  // Every member is registered; the stored value is what was topped up less what paid for
  // the member's sales, the points what those sales earned less what the return took back.
  void membersHoldStoredValueAndPoints() {
    QCOMPARE(m_size.members, app::DemoMembers().size());
    QVERIFY(m_size.topUps >= 2);
    QSet<QString> classes;
    int paidFromBalance = 0;
    for (const app::DemoMember &d : app::DemoMembers()) {
      const std::optional<members::Member> m = members::FindMember(*m_db, QString::fromUtf8(d.card));
      QVERIFY2(m, d.card);
      QVERIFY(m->Valid());
      classes.insert(m->memberClass);
      qint64 storedPaid = 0;
      qint64 points = 0;
      for (const StoredSale &s : SalesOfDay(*m_db, m_day)) {
        if (s.card != m->card) continue;
        points += s.points;
        for (const payments::Payment &p : payments::StoredPayments(*m_db, s.number)) {
          if (p.way == payments::StoredValueWay) storedPaid += p.amountCents;
        }
      }
      if (storedPaid > 0) ++paidFromBalance;
      const qint64 topUp = *d.topUp ? payments::Cents(QString::fromUtf8(d.topUp)) : 0;
      QCOMPARE(payments::Cents(m->topUpTotal), topUp);
      QCOMPARE(payments::Cents(m->balance), topUp - storedPaid);
      QCOMPARE(store::ReadInteger(m->points), points);
    }
    QCOMPARE(classes.size(), 3);
    QVERIFY(paidFromBalance >= 2);
  }

  // A 打折, a 特价 and a 满减 running today, and each gave something at the counter.
  void promotionsRunAndGave() {
    const QList<promotions::Promotion> running = promotions::ReadPromotions(*m_db);
    QCOMPARE(running.size(), m_size.promotions);
    QSet<QString> kinds;
    for (const promotions::Promotion &p : running) {
      QCOMPARE(p.StateAt(DemoNow), promotions::Running);
      kinds.insert(p.kind);
      const int sold = m_db->Scalar(QStringLiteral("SELECT COUNT(*) FROM \"活动销售\" WHERE \"活动名称\" = ?1"),
                                    {p.name}).toInt();
      QVERIFY2(sold > 0, qPrintable(p.name));
    }
    QCOMPARE(kinds, QSet<QString>({promotions::PercentOff, promotions::SpecialPrice,
                                   promotions::SpendAndSave}));
  }

  // Cash with change, the stored value, and the other ways, each sale paid exactly.
  void counterSalesArePaidEveryWay() {
    const QList<StoredSale> counter = CounterSales();
    QCOMPARE(counter.size(), m_size.counterSales);
    QSet<QString> ways;
    int withChange = 0;
    int split = 0;
    int payments = 0;
    for (const StoredSale &s : counter) {
      const QList<payments::Payment> paid = payments::StoredPayments(*m_db, s.number);
      qint64 settled = 0;
      for (const payments::Payment &p : paid) {
        ways.insert(p.way);
        settled += p.amountCents;
        QCOMPARE(p.receivedCents - p.amountCents, p.changeCents);
        if (p.changeCents > 0) {
          QCOMPARE(p.way, payments::CashWay);
          ++withChange;
        }
      }
      payments += int(paid.size());
      if (paid.size() > 1) ++split;
      QCOMPARE(settled, payments::Cents(s.total));
    }
    QCOMPARE(payments, m_size.payments);
    const QStringList offered = payments::PaymentWays(true);
    QCOMPARE(ways, QSet<QString>(offered.begin(), offered.end()));
    QVERIFY(withChange >= 2);
    QVERIFY(split >= 1);
  }

  // The line discount and the round-off are stored with their sale and show in the figures.
  void aSaleIsDiscountedAndRoundedOff() {
    QVERIFY(m_size.discountedSales >= 1);
    const store::Rows kinds =
        m_db->Query(QStringLiteral("SELECT DISTINCT \"种类\" FROM %1").arg(store::Quoted("2027销售折扣")));
    QSet<QString> found;
    for (const store::Row &r : kinds) found.insert(r[0]);
    QCOMPARE(found, QSet<QString>({QStringLiteral("单品折扣"), QStringLiteral("抹零")}));
    const figures::SalesFigures day = figures::ReadSalesFigures(*m_db, figures::DayPeriod(m_day));
    QVERIFY(day.saving.lineDiscount > 0);
    QVERIFY(day.saving.roundOff > 0);
    QVERIFY(day.saving.roundOff < 1000);
    QVERIFY(day.saving.spend > 0);
    QVERIFY(day.saving.member > 0);
    QVERIFY(day.saving.promotion > 0);
  }

  void heldSalesWaitAtTheTill() {
    const QList<held::HeldSale> parked = held::HeldSalesOfTill(*m_db, 1);
    QCOMPARE(parked.size(), m_size.heldSales);
    QVERIFY(parked.size() >= 2);
    bool withMember = false;
    for (const held::HeldSale &h : parked) {
      QVERIFY(h.contentRead);
      QVERIFY(!h.lines.isEmpty());
      QVERIFY(!h.onGrid);
      QCOMPARE(h.till, store::DefaultTillName);
      QVERIFY(payments::Cents(h.totalAmount) > 0);
      QVERIFY(!held::HeldOverADay(h.heldAt, DemoNow));
      withMember = withMember || !h.memberCard.isEmpty();
    }
    QVERIFY(withMember);
  }

  // The write-off is at cost and named by its reasons; the purchase order waits as a draft
  // for one supplier, every line with a quantity to order.
  void theBackOfficeHasAWriteOffAndAnOrder() {
    QCOMPARE(m_size.writeOffs, 1);
    const store::Rows lost = m_db->Query(
        QStringLiteral("SELECT \"原因\",\"数量\",\"进价\",\"金额\" FROM %1 ORDER BY rowid")
            .arg(store::Quoted(QString::number(m_day.year()) + "报损详单")));
    QCOMPARE(lost.size(), 2);
    QSet<QString> reasons;
    for (const store::Row &r : lost) {
      reasons.insert(r[0]);
      QVERIFY(store::ReadThousandths(r[2]) > 0);
      QCOMPARE(store::ReadThousandths(r[3]), store::ReadThousandths(r[2]) * store::ReadInteger(r[1]));
    }
    QCOMPARE(reasons, QSet<QString>({QStringLiteral("破损"), QStringLiteral("过期")}));
    QCOMPARE(m_size.purchaseOrders, 1);
    const QList<reorder::PurchaseOrder> drafts = reorder::DraftOrders(*m_db);
    QCOMPARE(drafts.size(), 1);
    const std::optional<reorder::PurchaseOrder> order = reorder::ReadOrder(*m_db, drafts.first().number);
    QVERIFY(order);
    QVERIFY(!order->supplier.isEmpty());
    QVERIFY(!order->lines.isEmpty());
    for (const reorder::OrderLine &line : order->lines) QVERIFY2(line.quantity > 0, qPrintable(line.name));
  }

  // Stationery went back to its supplier at cost, and the count of its shelf found one piece
  // short, valued at the purchase price.
  void suppliersReturnAndTheCountArePosted() {
    const QString year = QString::number(m_day.year());
    QCOMPARE(m_size.supplierReturns, 1);
    const store::Row sentBack = m_db->Query(
        QStringLiteral("SELECT \"供货商\",\"数量\",\"总金额\",\"成本金额\" FROM %1").arg(store::Quoted(year + "供货商退货单"))).first();
    QCOMPARE(sentBack[0], QStringLiteral("文华文具批发"));
    QCOMPARE(sentBack[1], QStringLiteral("2"));
    QVERIFY(store::ReadThousandths(sentBack[2]) > 0);
    QCOMPARE(store::ReadThousandths(sentBack[2]), store::ReadThousandths(sentBack[3]));
    QCOMPARE(m_size.stockTakes, 1);
    const store::Row posted = m_db->Query(
        QStringLiteral("SELECT \"范围\",\"盘盈金额\",\"盘亏金额\" FROM %1").arg(store::Quoted(year + "盘点单"))).first();
    QCOMPARE(posted[0], QStringLiteral("类别：文具"));
    QCOMPARE(store::ReadThousandths(posted[1]), qint64(0));
    qint64 short_ = 0;
    int differing = 0;
    for (const store::Row &r : m_db->Query(QStringLiteral("SELECT \"差异数量\",\"进价\",\"差异金额\" FROM %1")
                                               .arg(store::Quoted(year + "盘点详单")))) {
      if (store::ReadThousandths(r[0]) == 0) continue;
      ++differing;
      QCOMPARE(store::ReadThousandths(r[0]), qint64(-1000));
      QCOMPARE(store::ReadThousandths(r[2]), -store::ReadThousandths(r[1]));
      short_ -= store::ReadThousandths(r[2]);
    }
    QCOMPARE(differing, 1);
    QCOMPARE(store::ReadThousandths(posted[2]), short_);
  }

  // The day's cash-up, the day's sales figures, the return and one sale's receipt tell the
  // same story to the cent.
  void cashUpFiguresAndReceiptAgree() {
    QCOMPARE(m_size.returns, 1);
    QCOMPARE(m_size.floats, 1);
    const payments::CashUp cashUp =
        payments::MakeCashUp(*m_db, m_day, figures::AllOperators, store::AllTills);
    const figures::SalesFigures day = figures::ReadSalesFigures(*m_db, figures::DayPeriod(m_day));
    QCOMPARE(cashUp.cash.floatCents, qint64(20000));
    QCOMPARE(cashUp.returnCount, 1);
    QCOMPARE(day.returnCount, 1);
    QCOMPARE(cashUp.saleCount, day.saleCount);
    QCOMPARE(cashUp.totalCents * 10, day.charged);
    QCOMPARE(cashUp.refundCents * 10, day.refunded);

    // Cash in the drawer: the float, the cash the sales kept (received less change), less
    // the cash the return gave back.
    const store::Row returned = m_db->Query(
        QStringLiteral("SELECT \"原单号\",\"总金额\" FROM %1 ORDER BY rowid").arg(store::Quoted("2027退货单"))).first();
    QCOMPARE(payments::Cents(returned[1]), cashUp.refundCents);
    qint64 cashKept = 0;
    for (const StoredSale &s : CounterSales()) {
      for (const payments::Payment &p : payments::StoredPayments(*m_db, s.number)) {
        if (p.way == payments::CashWay) cashKept += p.receivedCents - p.changeCents;
      }
    }
    qint64 cashTopUps = 0;
    for (const payments::WayTotal &w : cashUp.cash.topUps) {
      if (w.way == payments::CashWay) cashTopUps += w.cents;
    }
    QCOMPARE(cashTopUps, qint64(0));  // the top-ups were a month ago
    qint64 cashRefund = 0;
    for (const payments::WayTotal &w : cashUp.cash.refunds) {
      if (w.way == payments::CashWay) cashRefund += w.cents;
    }
    QVERIFY(cashRefund > 0);
    QCOMPARE(cashRefund, cashUp.refundCents);
    const qint64 wayCash = [&] {
      for (const payments::WayTotal &w : cashUp.ways) {
        if (w.way == payments::CashWay) return w.cents;
      }
      return qint64(0);
    }();
    QCOMPARE(wayCash, cashKept);
    QCOMPARE(cashUp.cashExpectedCents, 20000 + cashKept - cashRefund);
    QCOMPARE(cashUp.cashExpectedCents, cashUp.cash.cashExpectedCents);

    // Each counter sale's receipt: its lines less their savings are its total, paid as
    // stored; and the savings the payments recorded are the day's savings in the figures.
    qint64 savings = 0;
    bool returnedSaleSeen = false;
    for (const StoredSale &sale : CounterSales()) {
      const std::optional<receipts::Receipt> receipt = receipts::ReceiptForStoredSale(*m_db, sale.number);
      QVERIFY(receipt);
      QCOMPARE(receipt->total, sale.total);
      QCOMPARE(receipts::LinesAfterSavings(*receipt), store::ReadThousandths(sale.total));
      QString saved;
      const QList<payments::Payment> paid = payments::StoredPayments(*m_db, sale.number, &saved);
      savings += store::ReadThousandths(saved);
      QCOMPARE(receipt->payments.size(), paid.size());
      for (int i = 0; i < paid.size(); ++i) {
        QCOMPARE(receipt->payments[i].way, paid[i].way);
        QCOMPARE(receipt->payments[i].changeCents, paid[i].changeCents);
      }
      returnedSaleSeen = returnedSaleSeen || sale.number == returned[0];
    }
    QVERIFY(returnedSaleSeen);
    QVERIFY(savings > 0);
    const figures::SalesFigures sold = [&] {
      figures::FigurePeriod period = figures::DayPeriod(m_day);
      return figures::ReadSalesFigures(*m_db, period);
    }();
    // The piece taken back had saved nothing, so the day's savings are the sales' own; the
    // lines less the savings on whole sales are what the sales charged.
    QCOMPARE(sold.saving.Total(), savings);
    QCOMPARE(sold.lineCharges - sold.saving.OnWholeSales(), sold.charged);
    QCOMPARE(sold.charged, cashUp.totalCents * 10);
  }
};

QTEST_GUILESS_MAIN(DemoShopPagesTest)
#include "tst_demo_shop_pages.moc"
