/*
 * Follows a purchase order from the suggestions it is made of to the purchase that brings its
 * goods into stock. Suggested puts the same three goods below their levels, StoreOrders turns them
 * into one draft per supplier, and the tests read, export or take in those drafts. The order of
 * the returned numbers matters throughout: numbers[0] is the draft for 华联批发, numbers[1] the one
 * for 鲜丰食品. Each test opens a ReorderFixture of its own, so record counts include only what that
 * test and Suggested stored.
 */
#include <QtTest>

#include "reorder/purchase_orders.h"
#include "reorder/stock_levels.h"
#include "reorder_fixture_helper.h"
#include "imports/import_sheet.h"
#include "reports/export_file.h"
#include "store/shop.h"

using namespace reorder;

namespace {

const QString Fresh = QStringLiteral("鲜丰食品");
const QString Other = QStringLiteral("华联批发");
const QDate Today(2026, 3, 31);
const QDateTime Ordered(Today, QTime(16, 30));
// Another day and hour than Ordered, so a number made on arrival cannot be mistaken for one made
// when ordering.
const QDateTime Arrived(QDate(2026, 4, 2), QTime(10, 15));

// Two suppliers' goods below their levels.
QList<Suggestion> Suggested(ReorderFixture &f) {
  // Bought through the real confirmation, so these quantities become the stock and the goods get a
  // supplier to be ordered from.
  f.Buy(Fresh, {{"6901", "可乐", "2.5", "4"}, {"6902", "雪碧", "3", "1"}}, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
  f.Buy(Other, {{"7001", "薯片", "4.2", "2", "零食"}}, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
  if (!SaveStockLevel(*f.db, {"6901", "可乐"}, "5", "24").isEmpty()) qFatal("level");
  if (!SaveStockLevel(*f.db, {"6902", "雪碧"}, "2", "6").isEmpty()) qFatal("level");
  if (!SaveStockLevel(*f.db, {"7001", "薯片"}, "3", "10").isEmpty()) qFatal("level");
  // All three are below the lower level and are filled to the upper one: 24 − 4 = 20 可乐, 6 − 1 = 5
  // 雪碧, 10 − 2 = 8 薯片. The amounts expected further down rest on these numbers.
  return PurchaseSuggestions(*f.db, Today, DefaultCoverDays);
}

// Reads from the 2026 table, the fixture's default year. An unknown number gives an empty list
// through value(0), so the comparison fails instead of reading past the end.
QStringList OrderHeader(store::Database &db, const QString &number) {
  return db.Query(QStringLiteral("SELECT \"供货商\", \"品类数\", \"总金额\", \"状态\", \"进货单号\", \"操作员\" "
                                 "FROM \"2026采购单\" WHERE \"自动单号\" = ?1"),
                  {number})
      .value(0);
}

}  // namespace

class PurchaseOrdersTest : public QObject {
  Q_OBJECT
 private slots:
  void oneDraftPerSupplier() {
    ReorderFixture f;
    const QList<Suggestion> suggested = Suggested(f);
    QCOMPARE(suggested.size(), 3);
    QStringList numbers;
    QCOMPARE(StoreOrders(*f.db, suggested, QStringLiteral("老板"), Ordered, &numbers), QString());
    QCOMPARE(numbers.size(), 2);
    // The number begins with the day and hour of Ordered (16:30 gives 16), then D.
    QVERIFY(numbers[0].startsWith(QStringLiteral("2026033116D")));
    QVERIFY(numbers[0] != numbers[1]);
    // 8 薯片 at 4.2 make 33.6. The purchase number stays empty while the order is a draft.
    QCOMPARE(OrderHeader(*f.db, numbers[0]), (QStringList{Other, "1", "33.6", DraftOrderState, "", "老板"}));
    QCOMPARE(OrderHeader(*f.db, numbers[1]), (QStringList{Fresh, "2", "65", DraftOrderState, "", "老板"}));

    const std::optional<PurchaseOrder> order = ReadOrder(*f.db, numbers[1]);
    QVERIFY(order.has_value());
    QCOMPARE(order->lines.size(), 2);
    QCOMPARE(order->lines[0].name, QStringLiteral("可乐"));
    // Quantities, stock, levels and amounts are whole thousandths: 20 pieces are 20000, and the
    // total 20 × 2.5 + 5 × 3 = 65 is 65000.
    QCOMPARE(order->lines[0].quantity, 20000);
    QCOMPARE(order->lines[0].stock, 4000);
    QCOMPARE(order->lines[0].level.upper, std::optional<qint64>(24000));
    QCOMPARE(order->lines[1].quantity, 5000);
    QCOMPARE(order->Amount(), 65000);
    QCOMPARE(DraftOrders(*f.db).size(), 2);
    QVERIFY(!ReadOrder(*f.db, QStringLiteral("2026033116D9999")).has_value());
  }

  void refusedOrdersStoreNothing() {
    ReorderFixture f;
    QCOMPARE(StoreOrders(*f.db, {}, {}, Ordered), NothingToOrderMessage);
    Suggestion unknown;
    unknown.name = QStringLiteral("赠送水");
    unknown.quantity = 1000;
    QList<Suggestion> picked = Suggested(f);
    // The goods without a supplier comes after three that could be ordered, so the zero counts
    // below show that one bad line keeps back the good ones too.
    picked.append(unknown);
    QCOMPARE(StoreOrders(*f.db, picked, {}, Ordered), OrderWithoutSupplierMessage.arg("赠送水"));
    QCOMPARE(f.Count(store::YearTableName(2026, store::PurchaseOrdersSuffix)), 0);
    QCOMPARE(f.Count(store::YearTableName(2026, store::PurchaseOrderLinesSuffix)), 0);
  }

  // The supplier's copy: CSV or a workbook through the one table-file writer.
  void exportedForTheSupplier_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("csv") << "采购单.csv";
    QTest::newRow("xlsx") << "采购单.xlsx";
  }
  void exportedForTheSupplier() {
    QFETCH(QString, fileName);
    ReorderFixture f;
    QStringList numbers;
    QCOMPARE(StoreOrders(*f.db, Suggested(f), {}, Ordered, &numbers), QString());
    const PurchaseOrder order = *ReadOrder(*f.db, numbers[1]);
    const spreadsheets::SheetTable sheet = OrderSheet(order);
    // Two goods and a closing total row, whose last cell is the order's amount.
    QCOMPARE(sheet.rows.size(), 3);
    QCOMPARE(sheet.rows[0], (QStringList{numbers[1], Fresh, "6901", "可乐", "", "瓶", "20", "2.5", "50.00"}));
    QCOMPARE(sheet.rows.last().last(), QStringLiteral("65.00"));
    store::Shop shop{*f.db, f.dir.path()};
    QTemporaryDir outside;
    const QString path = QDir(outside.path()).filePath(fileName);
    QCOMPARE(reports::WriteTableFile(shop, path, sheet), QString());
    // Read back as the goods import reads a supplier's file: the same titles and cells.
    QString error;
    const std::optional<imports::ImportSheet> read = imports::ReadImportSheet(path, &error);
    QVERIFY2(read.has_value(), qPrintable(error));
    QCOMPARE(read->header, sheet.titles);
    QCOMPARE(read->rows.size(), 3);
    // Skips the order number and the supplier, the two leading columns, to reach barcode, name,
    // the empty cell and unit.
    QCOMPARE(read->rows[0].mid(2, 4), (QStringList{"6901", "可乐", "", "瓶"}));
    // Compared as a value and not as text, so a cell reading 50 or 50.00 passes alike in both file
    // formats.
    QCOMPARE(store::ReadThousandths(read->rows[0].last()), 50000);
    const QString printed = OrderPrintText(order);
    QVERIFY(printed.contains(QStringLiteral("供货商：鲜丰食品")));
    QVERIFY(printed.contains(QStringLiteral("合计：65.00元")));
  }

  // Taken in: a purchase of the order's lines, the stock up, the order marked; only once.
  void takenIntoStock() {
    ReorderFixture f;
    QStringList numbers;
    QCOMPARE(StoreOrders(*f.db, Suggested(f), QStringLiteral("老板"), Ordered, &numbers), QString());
    QString purchase;
    QCOMPARE(TakeOrderIntoStock(*f.db, numbers[1], QStringLiteral("老板"), Arrived, 1, false, &purchase),
             QString());
    QVERIFY(purchase.startsWith(QStringLiteral("202604021015")));
    QCOMPARE(OrderHeader(*f.db, numbers[1]), (QStringList{Fresh, "2", "65", ReceivedOrderState, purchase, "老板"}));
    // 4 in stock and 20 taken in make 24; at an unchanged cost of 2.5 the record is worth 60.
    QCOMPARE(f.Stock("6901", "可乐"), (QStringList{"24", "2.5", "2.5", "60"}));
    QCOMPARE(f.Stock("6902", "雪碧")[0], QStringLiteral("6"));
    const store::Rows header = f.db->Query(
        QStringLiteral("SELECT \"供货商\", \"品类数\", \"总金额\" FROM \"2026进货单\" WHERE \"自动单号\" = ?1"), {purchase});
    QCOMPARE(header, (store::Rows{{Fresh, "2", "65"}}));
    const store::Rows lines = f.db->Query(
        QStringLiteral("SELECT \"条码\", \"进价\", \"零售价\", \"数量\", \"小计\" FROM \"2026进货详单\" "
                       "WHERE \"自动单号\" = ?1 ORDER BY rowid"), {purchase});
    // The retail price 9.5 is the one the fixture's Buy gave these goods, carried over into the
    // new purchase.
    QCOMPARE(lines, (store::Rows{{"6901", "2.5", "9.5", "20", "50"}, {"6902", "3", "9.5", "5", "15"}}));
    QCOMPARE(DraftOrders(*f.db).size(), 1);

    const qint64 purchases = f.Count(QStringLiteral("2026进货单"));
    // A second try names the purchase that already took the order in, and neither the purchase
    // count nor the stock moves.
    QCOMPARE(TakeOrderIntoStock(*f.db, numbers[1], {}, Arrived, 1, false),
             OrderTakenMessage.arg(numbers[1], purchase));
    QCOMPARE(f.Count(QStringLiteral("2026进货单")), purchases);
    QCOMPARE(f.Stock("6901", "可乐")[0], QStringLiteral("24"));
    QCOMPARE(TakeOrderIntoStock(*f.db, QStringLiteral("2026033116D0099"), {}, Arrived, 1, false),
             OrderNotFoundMessage.arg("2026033116D0099"));
  }

  // A purchase whose order another till took in meanwhile is refused whole.
  void purchaseRefusedWhenTheOrderWasTakenInMeanwhile() {
    ReorderFixture f;
    QStringList numbers;
    QCOMPARE(StoreOrders(*f.db, Suggested(f), {}, Ordered, &numbers), QString());
    purchasing::PurchaseDocument document;
    document.supplier = Other;
    document.autoNumber = store::NextPurchaseNumber(*f.db, Arrived);
    document.lines = OrderPurchaseLines(*f.db, *ReadOrder(*f.db, numbers[0]));
    // The mark travels with the purchase, so both stand or fall together: if the order can no
    // longer be marked, the purchase is not stored either.
    document.alongside = MarkOrderTakenIn(numbers[0], Arrived);
    QCOMPARE(purchasing::StorePurchase(*f.db, document, Arrived), QString());
    const QStringList stock = f.Stock("7001", "薯片");
    QCOMPARE(stock[0], QStringLiteral("10"));
    // A new number, so the refusal comes from the order's mark and not from a purchase number used
    // twice.
    document.autoNumber = store::NextPurchaseNumber(*f.db, Arrived);
    QVERIFY(purchasing::StorePurchase(*f.db, document, Arrived).startsWith(
        QStringLiteral("错误：采购单%1已入库").arg(numbers[0])));
    QCOMPARE(f.Stock("7001", "薯片"), stock);
    // Two purchases from Suggested and the first one here; the refused one left no record.
    QCOMPARE(f.Count(QStringLiteral("2026进货单")), 3);
  }
};

QTEST_GUILESS_MAIN(PurchaseOrdersTest)
#include "tst_purchase_orders.moc"
