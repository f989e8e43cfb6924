#include <QtTest>

#include "figures/stock_value.h"
#include "reorder/reorder_fixture_helper.h"
#include "reorder/supplier_return.h"
#include "reports/category_goods.h"
#include "reports/goods_movements.h"
#include "stocktake/open_count.h"
#include "stocktake/post_count.h"
#include "writeoffs/write_off.h"

// A goods' stock movements other than sales, made through the real purchase, supplier
// return, write-off and count postings, and the stock value of a category at cost.
namespace {

const QString Supplier = QStringLiteral("鲜丰食品");
// The purchase a year before the rest: the history reads every year that has the tables.
const QDateTime Bought(QDate(2025, 12, 30), QTime(9, 0));
const QDateTime Sent(QDate(2026, 3, 2), QTime(10, 0));
const QDateTime WrittenOff(QDate(2026, 3, 3), QTime(11, 0));
const QDateTime CountStarted(QDate(2026, 3, 4), QTime(8, 0));
const QDateTime Counted(QDate(2026, 3, 4), QTime(9, 0));
const QDateTime Posted(QDate(2026, 3, 4), QTime(18, 0));

void ReturnToSupplier(store::Database &db, const QString &purchase, const QString &quantity,
                      const QString &price) {
  reorder::SupplierReturnRequest request;
  request.purchaseNumber = purchase;
  request.lines = {{QStringLiteral("6901"), QStringLiteral("可乐"), quantity, price}};
  request.operatorName = QStringLiteral("老板");
  request.time = Sent;
  QCOMPARE(reorder::StoreSupplierReturn(db, request).isEmpty(), true);
}

// Counts 6901 at counted (thousandths) and posts the count; the other goods stay uncounted.
void CountAndPost(store::Database &db, qint64 counted) {
  QCOMPARE(stocktake::StartCount(db, {stocktake::ScopeKind::WholeShop, QString()},
                                 {QStringLiteral("老板"), QStringLiteral("1"), CountStarted}),
           QString());
  QCOMPARE(stocktake::RecordCount(db, QStringLiteral("6901"), counted, stocktake::CountMode::Set,
                                  {QStringLiteral("安娜"), QStringLiteral("1"), Counted}),
           QString());
  QCOMPARE(stocktake::PostCount(db, false, QStringLiteral("老板"), Posted), QString());
}

QString HeaderNumber(store::Database &db, const QString &suffix) {
  return db.Scalar(QStringLiteral("SELECT \"自动单号\" FROM %1")
                       .arg(store::Quoted(store::YearTableName(2026, suffix))));
}

}  // namespace

class GoodsMovementsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyKindNewestFirstWithItsSign() {
    ReorderFixture f;
    store::Database &db = *f.db;
    const QString purchase =
        f.Buy(Supplier, {{"6901", "可乐", "2", "10"}, {"6902", "雪碧", "3", "6"}}, Bought);
    ReturnToSupplier(db, purchase, "3", "1.8");
    QCOMPARE(writeoffs::StoreWriteOff(db, {{"6901", "2", "破损", ""}, {"6902", "1", "过期", ""}},
                                      "老板", WrittenOff),
             QString());
    // The book holds 5: one more on the shelf is a surplus.
    CountAndPost(db, 6000);

    const QList<QStringList> expected = {
        {HeaderNumber(db, store::StockTakesSuffix), "", "1", "2", "", "盘点",
         store::DateTimeText(Posted)},
        {HeaderNumber(db, store::WriteOffsSuffix), "", "-2", "2", "", "报损",
         store::DateTimeText(WrittenOff)},
        {HeaderNumber(db, store::SupplierReturnsSuffix), Supplier, "-3", "1.8", "", "退货给供应商",
         store::DateTimeText(Sent)},
        {purchase, Supplier, "10", "2", "正常进货", "进货", store::DateTimeText(Bought)}};
    QCOMPARE(reports::GoodsMovements(db, "6901"), expected);
    // The movements add up to the stock the goods holds.
    QCOMPARE(db.Scalar("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '6901'"),
             QStringLiteral("6"));
    // Other goods of the same documents stay apart.
    const QList<QStringList> other = reports::GoodsMovements(db, "6902");
    QCOMPARE(other.size(), 2);
    QCOMPARE(other[0][2], QStringLiteral("-1"));
    QCOMPARE(other[1][2], QStringLiteral("6"));
    QVERIFY(reports::GoodsMovements(db, "690").isEmpty());
  }

  // A count moves the stock by its difference only; a goods counted as the book holds moved
  // nothing and is left out.
  void countDifferenceSigned_data() {
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<QString>("difference");
    QTest::newRow("shortage") << qint64(7000) << "-3";
    QTest::newRow("surplus") << qint64(12000) << "2";
    QTest::newRow("as the book") << qint64(10000) << "";
    QTest::newRow("nothing left") << qint64(0) << "-10";
  }
  void countDifferenceSigned() {
    QFETCH(qint64, counted);
    QFETCH(QString, difference);
    ReorderFixture f;
    store::Database &db = *f.db;
    f.Buy(Supplier, {{"6901", "可乐", "2", "10"}}, Bought);
    CountAndPost(db, counted);
    const QList<QStringList> rows = reports::GoodsMovements(db, "6901");
    QCOMPARE(rows.size(), difference.isEmpty() ? 1 : 2);
    QCOMPARE(rows.last()[5], reports::PurchaseMovement);
    if (!difference.isEmpty()) QCOMPARE(rows[0][2], difference);
  }

  // Several lines of one document keep their order under the document's single time.
  void linesOfOneDocumentInTheirOrder() {
    ReorderFixture f;
    store::Database &db = *f.db;
    const QString first = f.Buy(Supplier, {{"6901", "可乐", "2", "4"}, {"6901", "可乐", "2.2", "5"}},
                                Bought);
    const QString second = f.Buy("华联批发", {{"6901", "可乐", "2.4", "1"}}, Bought.addSecs(3600));
    const QList<QStringList> rows = reports::GoodsMovements(db, "6901");
    QCOMPARE(rows.size(), 3);
    QCOMPARE((QStringList{rows[0][0], rows[1][0], rows[2][0]}),
             (QStringList{second, first, first}));
    QCOMPARE((QStringList{rows[1][3], rows[2][3]}), (QStringList{"2", "2.2"}));
  }

  // The value of a category's stock at cost, exact to the cent, from the lines listed.
  void stockValueOfACategoryToTheCent_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cents that floats miss") << QStringList{"0.1", "0.2", "0.7"} << "货值：1.00元";
    QTest::newRow("large and small") << QStringList{"12345678.91", "0.07", "0.02"}
                                     << "货值：12345679.00元";
    QTest::newRow("thousandths rounded once") << QStringList{"1.005", "1.005"} << "货值：2.01元";
    QTest::newRow("negative stock") << QStringList{"10", "-2.5"} << "货值：7.50元";
    QTest::newRow("empty cells") << QStringList{"", "3"} << "货值：3.00元";
  }
  void stockValueOfACategoryToTheCent() {
    QFETCH(QStringList, values);
    ReorderFixture f;
    store::Database &db = *f.db;
    int barcode = 100;
    for (const QString &value : values) {
      db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"条码\", \"商品名称\", \"小计\") "
                             "VALUES ('饮料', ?1, ?1, ?2)"),
              {QString::number(++barcode), value});
    }
    // Another category's stock is not counted.
    db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\", \"条码\", \"商品名称\", \"小计\") "
                           "VALUES ('零食', '9', '薯片', '99')"));
    const QList<QStringList> lines = reports::CategoryGoods(db, QStringLiteral("饮料"), false);
    QTEST(figures::StockValueText(figures::StockValue(lines, reports::StockValueColumn)), "shown");
  }
};

QTEST_MAIN(GoodsMovementsTest)
#include "tst_goods_movements.moc"
