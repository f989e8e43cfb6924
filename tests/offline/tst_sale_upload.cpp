#include <QUuid>
#include <QtTest>

#include "held/held_records.h"
#include "offline/queued_sale_helper.h"
#include "offline/sale_queue.h"
#include "offline/sale_upload.h"
#include "operators/action_records.h"
#include "store/shop_identity.h"
#include "store/shop_settings.h"
#include "store/value_text.h"

using offline::QueuedSale;
using offline::UploadOutcome;

namespace {

}  // namespace

// A shop on the engine under test, and till 1's offline queue beside it.
class UploadFixture {
 public:
  UploadFixture() {
    queued_sale::StockShop(server);
    QString error;
    m_queue = offline::SaleQueue::Open(m_dir.filePath(offline::QueueFileName),
                                       store::ShopIdentity(server.Db()), 1, &error);
    if (!m_queue) qFatal("no queue: %s", qPrintable(error));
  }
  offline::SaleQueue &Queue() { return *m_queue; }
  store::Database &Server() { return server.Db(); }

  // Each test queues one sale and uploads it.
  QueuedSale Queued(const sales::Sale &sale) {
    const QString failure = m_queue->Queue(sale, nullptr);
    if (!failure.isEmpty()) qFatal("not queued: %s", qPrintable(failure));
    return *m_queue->First();
  }
  QStringList Stock(const QString &barcode) {
    return sales_fixture::Column(Server(), "库存表", "数量", "\"条码\" = ?1", {barcode});
  }
  QStringList Uploads(const QString &column) { return server.Column(store::OfflineUploadsTable, column); }

  SalesFixture server;

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<offline::SaleQueue> m_queue;
};

class SaleUploadTest : public QObject {
  Q_OBJECT
 private slots:
  void shopIdentityIsWrittenOnceAndKept() {
    SalesFixture f;
    QCOMPARE(store::ReadShopSetting(f.Db(), store::ShopIdentityItem), std::nullopt);
    const QString identity = store::ShopIdentity(f.Db());
    QVERIFY(!QUuid::fromString(identity).isNull());
    QCOMPARE(store::ShopIdentity(f.Db()), identity);
    QCOMPARE(f.Column(store::ShopSettingsTable, "值"), QStringList{identity});
    SalesFixture other;
    QVERIFY(store::ShopIdentity(other.Db()) != identity);
  }

  // The sale lands under its offline number with its key, takes its goods out of stock, and
  // the till hears nothing to tell.
  void queuedSaleIsStoredUnderItsOfflineNumber() {
    UploadFixture f;
    const QueuedSale queued = f.Queued(queued_sale::CashSale(1));
    const UploadOutcome outcome = offline::UploadSale(f.Server(), queued);
    QCOMPARE(outcome.error, QString());
    QVERIFY(!outcome.alreadyStored);
    QCOMPARE(outcome.storedNumber, QStringLiteral("2019010512L1001"));
    QVERIFY(outcome.flags.isEmpty());
    QVERIFY(outcome.belowZero.isEmpty());
    QCOMPARE(f.server.Column("2019出库单", "自动单号"), QStringList{"2019010512L1001"});
    QCOMPARE(f.server.Column("2019出库单", "总金额"), QStringList{"17.5"});
    QCOMPARE(f.server.Column("2019出库详单", "单号"),
             QStringList({"2019010512L1001", "2019010512L1001"}));
    QCOMPARE(f.Stock("6901"), QStringList{"7"});
    QCOMPARE(f.Stock("6902"), QStringList{"1"});
    QCOMPARE(f.Uploads("唯一键"), QStringList{queued.key});
    QCOMPARE(f.Uploads("单号"), QStringList{"2019010512L1001"});
    QCOMPARE(f.Uploads("离线单号"), QStringList{"2019010512L1001"});
    QCOMPARE(f.Uploads("收银台编号"), QStringList{"1"});
    QCOMPARE(f.Uploads("售出时间"), QStringList{store::DateTimeText(queued_sale::Noon)});
    QCOMPARE(f.Uploads("备注"), QStringList{QString()});
    QVERIFY(!f.Uploads("上传时间").value(0).isEmpty());
  }

  // Cut off after the server stored it and before the queue heard (a killed till, a link
  // lost at COMMIT), the upload is run again: the sale is there once, with its stock taken
  // once, and the till learns the number it is stored under.
  void uploadRunAgainStoresNothingMore() {
    UploadFixture f;
    const QueuedSale queued = f.Queued(queued_sale::CashSale(1));
    QCOMPARE(offline::UploadSale(f.Server(), queued).error, QString());
    const UploadOutcome again = offline::UploadSale(f.Server(), queued);
    QCOMPARE(again.error, QString());
    QVERIFY(again.alreadyStored);
    QCOMPARE(again.storedNumber, QStringLiteral("2019010512L1001"));
    QCOMPARE(f.server.Column("2019出库单", "自动单号").size(), 1);
    QCOMPARE(f.server.Column("2019出库详单", "单号").size(), 2);
    QCOMPARE(f.server.Column("2019收款", "单号").size(), 1);
    QCOMPARE(f.Stock("6901"), QStringList{"7"});
    QCOMPARE(f.Uploads("唯一键").size(), 1);
  }

  // An uploaded sale writes every record the checkout writes for it at a till online, under
  // its offline number: member, promotions, discounts, payments, approvals, its held sale.
  void uploadStoresWhatTheCheckoutStores() {
    UploadFixture f;
    SalesFixture online;
    queued_sale::StockShop(online);
    for (SalesFixture *shop : {&f.server, &online}) {
      sales_fixture::Insert(shop->Db(), store::HeldSalesTable,
                            {{"挂单号", "held-7"}, {"收银台编号", "1"}, {"状态", "在收银"}});
    }
    sales::Sale sale = queued_sale::OfflineFullSale();
    sale.tillId = 1;
    const QueuedSale queued = f.Queued(sale);
    const UploadOutcome outcome = offline::UploadSale(f.Server(), queued);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.flags.isEmpty());
    sale.number = queued.offlineNumber;
    QString stored;
    QCOMPARE(sales::StoreSale(online.Db(), sale, &stored), QString());
    QCOMPARE(outcome.storedNumber, stored);

    const QStringList own = {store::OfflineUploadsTable, store::ShopSettingsTable};
    QStringList tables = online.Db().Tables();
    QCOMPARE(f.Server().Tables(), tables);
    for (const QString &table : tables) {
      if (own.contains(table)) continue;
      QVERIFY2(f.server.All(table) == online.All(table), qPrintable(table));
    }
    QVERIFY(!online.All("2019销售折扣").isEmpty());
    QVERIFY(!online.All(store::PromotionSalesTable).isEmpty());
    QVERIFY(online.All(store::HeldSalesTable).isEmpty());
  }

  // The database itself refuses a second record of one key.
  void keyIsUniqueOnTheServer() {
    UploadFixture f;
    const QueuedSale queued = f.Queued(queued_sale::CashSale(1));
    QCOMPARE(offline::UploadSale(f.Server(), queued).error, QString());
    const QString failure = store::RunInTransaction(f.Server(), [&] {
      sales_fixture::Insert(f.Server(), store::OfflineUploadsTable, {{"唯一键", queued.key}});
    });
    QVERIFY(!failure.isEmpty());
    QCOMPARE(f.Uploads("唯一键").size(), 1);
  }

  // Two sales with the same offline number from two tills' queues (impossible by the till
  // id in it, yet) are both stored: each under a number of its own.
  void numberTakenMeanwhileGetsTheNextFree() {
    UploadFixture f;
    QueuedSale queued = f.Queued(queued_sale::CashSale(1));
    QCOMPARE(sales::StoreSale(f.Server(), [&] {
               sales::Sale s = queued_sale::CashSale(1);
               s.number = queued.offlineNumber;
               return s;
             }()),
             QString());
    const UploadOutcome outcome = offline::UploadSale(f.Server(), queued);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.storedNumber != queued.offlineNumber);
    QCOMPARE(f.Uploads("单号"), QStringList{outcome.storedNumber});
    QCOMPARE(f.Uploads("离线单号"), QStringList{queued.offlineNumber});
  }

  // What changed on the server while the till sold offline is stored all the same, and the
  // owner is told in 操作记录, in the sale's own transaction.
  void changesMeanwhileAreStoredAndFlagged_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("card");  // the header's 客户卡号
    QTest::newRow("goods deleted") << "DELETE FROM \"库存表\" WHERE \"条码\" = '6901'"
                                   << "商品“铅笔”（条码6901）已不在库存中：按售出入账，未减库存。"
                                   << "M01";
    QTest::newRow("card gone") << "DELETE FROM \"会员表\""
                               << "会员卡M01已不存在：本单按普通销售入账，未记积分和消费。" << "";
    QTest::newRow("card switched off") << "UPDATE \"会员表\" SET \"有效性\" = '假'"
                                       << "会员卡M01已停用：本单按普通销售入账，未记积分和消费。"
                                       << "";
  }
  void changesMeanwhileAreStoredAndFlagged() {
    QFETCH(QString, change);
    QFETCH(QString, flag);
    QFETCH(QString, card);
    UploadFixture f;
    sales::Sale sale = queued_sale::CashSale(1);
    sale.member = members::MemberCharge{QStringLiteral("M01"), QStringLiteral("17")};
    const QueuedSale queued = f.Queued(sale);
    f.Server().Exec(change);
    const store::Rows membersBefore = f.server.All("会员表");

    const UploadOutcome outcome = offline::UploadSale(f.Server(), queued);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.flags, QStringList{flag});
    QCOMPARE(f.server.Column("2019出库单", "客户卡号"), QStringList{card});
    QCOMPARE(f.server.Column("2019出库详单", "商品名称"), QStringList({"本子", "铅笔"}));
    QCOMPARE(f.Uploads("备注"), QStringList{flag});
    const QList<operators::ActionRecord> records = operators::ListActionRecords(f.Server());
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].action, offline::UploadFlagAction);
    QCOMPARE(records[0].documentNumber, outcome.storedNumber);
    QCOMPARE(records[0].operatorName, QStringLiteral("anna"));
    QCOMPARE(records[0].details, QStringLiteral("离线单2019010512L1001：") + flag);
    if (card.isEmpty()) QCOMPARE(f.server.All("会员表"), membersBefore);
  }

  // A member who is still there gets the sale's points and spending.
  void memberStillThereIsCharged() {
    UploadFixture f;
    sales::Sale sale = queued_sale::CashSale(1);
    sale.member = members::MemberCharge{QStringLiteral("M01"), QStringLiteral("17")};
    const UploadOutcome outcome = offline::UploadSale(f.Server(), f.Queued(sale));
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.flags.isEmpty());
    QCOMPARE(f.server.Column("会员表", "拥有积分"), QStringList{"17"});
    QCOMPARE(f.server.Column("会员表", "现金余额"), QStringList{"100"});
  }

  // Stored value is never paid offline: such a sale is not uploaded, says why, and nothing
  // of it is stored.
  void storedValuePaymentIsNotUploaded_data() {
    QTest::addColumn<bool>("fromBalance");
    QTest::newRow("card pays") << true;
    QTest::newRow("payment way") << false;
  }
  void storedValuePaymentIsNotUploaded() {
    QFETCH(bool, fromBalance);
    UploadFixture f;
    sales::Sale sale = queued_sale::CashSale(1);
    sale.member = members::MemberCharge{QStringLiteral("M01"), QStringLiteral("17"), fromBalance};
    if (!fromBalance) sale.payments = {{payments::StoredValueWay, 1750, 1750, 0}};
    // Such a sale is never queued (SaleQueue::Queue refuses it); one in a queue all the same
    // is not uploaded either.
    sale.number = QStringLiteral("2019010512L1001");
    const QueuedSale queued{1, QUuid::createUuid().toString(QUuid::WithoutBraces), sale.number,
                            sale, QString()};
    const UploadOutcome outcome = offline::UploadSale(f.Server(), queued);
    QCOMPARE(outcome.error, offline::StoredValueOffline);
    QVERIFY(outcome.storedNumber.isEmpty());
    QCOMPARE(f.server.Column("2019出库单", "自动单号"), QStringList());
    QCOMPARE(f.Uploads("唯一键"), QStringList());
    QCOMPARE(f.server.Column("会员表", "现金余额"), QStringList{"100"});
  }

  // Stock may go below zero; the goods that did are named, the others not.
  void goodsBelowZeroAreNamed() {
    UploadFixture f;
    sales::Sale sale = queued_sale::CashSale(1);
    sale.lines = {queued_sale::Line("6902", "本子", "10", "3", "30"),
                  queued_sale::Line("6901", "铅笔", "2.5", "3", "7.5"),
                  queued_sale::Line("6902", "本子", "10", "1", "10")};
    sale.totalAmount = QStringLiteral("47.5");
    const UploadOutcome outcome = offline::UploadSale(f.Server(), f.Queued(sale));
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.belowZero, QStringList{"本子"});
    QCOMPARE(f.Stock("6902"), QStringList{"-2"});
    QCOMPARE(f.Stock("6901"), QStringList{"7"});
  }

  // A server write that fails stores nothing, key included; the next try stores the sale.
  void failedUploadStoresNothingAndCanBeRunAgain() {
    UploadFixture f;
    const QueuedSale queued = f.Queued(queued_sale::CashSale(1));
    FailWrites(f.Server(), "2019出库详单", "INSERT", "disk trouble");
    const UploadOutcome failed = offline::UploadSale(f.Server(), queued);
    QVERIFY2(failed.error.contains(QStringLiteral("disk trouble")), qPrintable(failed.error));
    QVERIFY(failed.storedNumber.isEmpty());
    QCOMPARE(f.server.Column("2019出库单", "自动单号"), QStringList());
    QCOMPARE(f.Uploads("唯一键"), QStringList());
    QCOMPARE(f.Stock("6901"), QStringList{"10"});
    StopFailingWrites(f.Server(), "2019出库详单");
    const UploadOutcome stored = offline::UploadSale(f.Server(), queued);
    QCOMPARE(stored.error, QString());
    QCOMPARE(f.server.Column("2019出库单", "自动单号"), QStringList{"2019010512L1001"});
  }

  // The held sale a queued sale was recalled from goes from the server with the sale.
  void recalledHeldSaleLeavesTheServerWithTheSale() {
    UploadFixture f;
    QString id;
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(1, "2.5"), &id), QString());
    sales::Sale sale = queued_sale::CashSale(1);
    sale.heldSaleId = id;
    QCOMPARE(offline::UploadSale(f.Server(), f.Queued(sale)).error, QString());
    QVERIFY(!held::ReadHeldSale(f.Server(), id));
  }

  // The till's held sales come into the queue's file while online; changed offline (one
  // added, one changed, one recalled, one dropped), exactly those go back as they now stand,
  // other tills' held sales untouched; then nothing is left to send.
  void heldSalesChangedOfflineGoBackAsTheyStand() {
    UploadFixture f;
    store::Database &local = f.Queue().Db();
    QString kept, changed, recalled, dropped, otherTill;
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(1, "1"), &kept), QString());
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(1, "2"), &changed), QString());
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(1, "3"), &recalled), QString());
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(1, "4"), &dropped), QString());
    QCOMPARE(held::StoreHeldSale(f.Server(), queued_sale::HeldPencil(2, "5"), &otherTill), QString());

    QCOMPARE(offline::CopyHeldSales(f.Server(), f.Queue(), 1), QString());
    QCOMPARE(held::HeldRecordsOfTill(local, 1), held::HeldRecordsOfTill(f.Server(), 1));
    QCOMPARE(held::HeldRecordsOfTill(local, 2).size(), 0);
    // Nothing changed offline yet: nothing goes back.
    QCOMPARE(offline::UploadHeldChanges(f.Queue(), f.Server(), 1), QString());

    QString added;
    QCOMPARE(held::StoreHeldSale(local, queued_sale::HeldPencil(1, "6"), &added), QString());
    held::HeldSale change = *held::ReadHeldSale(local, changed);
    change.totalAmount = QStringLiteral("20");
    QCOMPARE(held::StoreHeldSale(local, change, nullptr), QString());
    const held::HeldSale recall = *held::ReadHeldSale(local, recalled);
    QCOMPARE(held::TakeHeldSale(local, recall, recall.lines, {}, queued_sale::Noon.addSecs(60), nullptr),
             QString());
    QCOMPARE(held::DropHeldSale(local, dropped), QString());
    // While changes wait, the server's held sales do not replace them.
    QCOMPARE(offline::CopyHeldSales(f.Server(), f.Queue(), 1),
             QStringLiteral("本收银台离线期间改动的挂单尚未上传，不能用服务器上的挂单替换它们"));
    QCOMPARE(held::HeldRecordsOfTill(local, 1).size(), 4);

    QCOMPARE(offline::UploadHeldChanges(f.Queue(), f.Server(), 1), QString());
    QCOMPARE(held::HeldRecordsOfTill(f.Server(), 1), held::HeldRecordsOfTill(local, 1));
    QVERIFY(!held::ReadHeldSale(f.Server(), dropped));
    QCOMPARE(held::ReadHeldSale(f.Server(), changed)->totalAmount, QStringLiteral("20"));
    QVERIFY(held::ReadHeldSale(f.Server(), recalled)->onGrid);
    QCOMPARE(held::ReadHeldSale(f.Server(), added)->totalAmount, QStringLiteral("6"));
    QCOMPARE(held::HeldRecordsOfTill(f.Server(), 2).size(), 1);
    QCOMPARE(local.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(store::Quoted(offline::HeldChangesTable))),
             QStringLiteral("0"));
    QCOMPARE(offline::CopyHeldSales(f.Server(), f.Queue(), 1), QString());
  }

  // A server that refuses the held changes keeps them noted here for the next try.
  void heldChangesRefusedStayNoted() {
    UploadFixture f;
    QString added;
    QCOMPARE(held::StoreHeldSale(f.Queue().Db(), queued_sale::HeldPencil(1, "6"), &added), QString());
    FailWrites(f.Server(), store::HeldSalesTable, "INSERT", "no room");
    const QString failure = offline::UploadHeldChanges(f.Queue(), f.Server(), 1);
    QVERIFY2(failure.contains(QStringLiteral("no room")), qPrintable(failure));
    QVERIFY2(failure.endsWith(QStringLiteral("离线期间改动的挂单仍留在本机")), qPrintable(failure));
    QVERIFY(!held::ReadHeldSale(f.Server(), added));
    StopFailingWrites(f.Server(), store::HeldSalesTable);
    QCOMPARE(offline::UploadHeldChanges(f.Queue(), f.Server(), 1), QString());
    QCOMPARE(held::ReadHeldSale(f.Server(), added)->totalAmount, QStringLiteral("6"));
  }
};

QTEST_GUILESS_MAIN(SaleUploadTest)
#include "tst_sale_upload.moc"
