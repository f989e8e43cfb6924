/*
 * Checks the way from a catalogue row to a stock record with a price. FindUnpricedGoods gives the
 * index of the first row without a stock record, PricingTargetText and PricingTargetFields carry a
 * row as text and back, and PriceGoods writes the record. Goods are identified by barcode and name
 * together throughout, so a record written by PriceGoods makes the next search pass over that row.
 * Each test and data row works on a new database.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include <memory>

#include "pricing/unpriced_goods.h"
#include "store/database.h"
#include "store/schema.h"

// Finding catalogue goods without a stock record and giving them one with a price.
class UnpricedGoodsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;

  // A catalogue row: every column carries its own name, so a misplaced column shows.
  static QStringList CatalogueRow(const QString &barcode, const QString &name,
                                  const QString &splitBarcode = QString()) {
    // Seventeen columns whose positions matter: barcode at 2, name at 3 and split barcode at 15.
    QStringList row = {"类别", "品牌", barcode, name, "单位", "规格", "厂家", "产地", "保质期",
                       "注意", "重要指标", "指标", "成分", "电话", "拆分数量", splitBarcode,
                       "拆分名称"};
    return row;
  }
  // The price 9 differs from the 5 the tests set, so an overwritten record would show.
  void AddStock(const QString &barcode, const QString &name) {
    m_db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\",\"商品名称\",\"售价\") "
                              "VALUES (?1,?2,'9')"),
               {barcode, name});
  }
  store::Rows Stock() {
    return m_db->Query(QStringLiteral("SELECT * FROM \"库存表\" ORDER BY rowid"));
  }

 private slots:
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), 2026, &error);
    QVERIFY2(m_db, qPrintable(error));
  }
  void cleanup() {
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  void findsFirstGoodsWithoutStockRecord_data() {
    QTest::addColumn<QList<QStringList>>("catalogue");
    QTest::addColumn<QStringList>("stocked");  // barcode, name, barcode, name, ...
    QTest::addColumn<int>("found");
    const QList<QStringList> three = {CatalogueRow("1", "可乐"), CatalogueRow("2", "雪碧"),
                                      CatalogueRow("3", "果汁")};
    // The stock order does not matter: rows 0 and 1 are both covered, which leaves index 2.
    QTest::newRow("third of three") << three << QStringList{"2", "雪碧", "1", "可乐"} << 2;
    QTest::newRow("empty stock table") << three << QStringList{} << 0;
    QTest::newRow("all stocked") << three
                                 << QStringList{"1", "可乐", "2", "雪碧", "3", "果汁"} << -1;
    // The stocked name ends in a space, so it is other goods and index 1 counts as unpriced.
    QTest::newRow("name differs by one character")
        << three << QStringList{"1", "可乐", "2", "雪碧 ", "3", "果汁"} << 1;
    // Barcode 2 and the name 雪碧 both occur in stock, but in different records. Checking them
    // separately would wrongly pass over index 1.
    QTest::newRow("barcode and name from two records")
        << three << QStringList{"1", "雪碧", "2", "可乐", "1", "可乐", "3", "果汁"} << 1;
    // −1 stands for nothing found, with an empty catalogue as well as a fully stocked one.
    QTest::newRow("empty catalogue") << QList<QStringList>{} << QStringList{"1", "可乐"} << -1;
  }
  void findsFirstGoodsWithoutStockRecord() {
    QFETCH(QList<QStringList>, catalogue);
    QFETCH(QStringList, stocked);
    // Takes the list in pairs; the i + 1 bound keeps the second index inside it, and an empty list
    // adds nothing.
    for (int i = 0; i + 1 < stocked.size(); i += 2) AddStock(stocked[i], stocked[i + 1]);
    QTEST(pricing::FindUnpricedGoods(*m_db, catalogue), "found");
  }

  void targetTextCarriesTheSeventeenColumns() {
    const QStringList row = CatalogueRow("690", "可乐", "自条码");
    const QString text = pricing::PricingTargetText(row);
    QVERIFY(text.startsWith(QStringLiteral("类别\r\n品牌\r\n690\r\n")));
    QVERIFY(text.endsWith(QStringLiteral("自条码\r\n拆分名称\r\n")));
    // Each field ends with \r\n, even the last, and splitting the text has to give back the same
    // row, empty ends included.
    QCOMPARE(pricing::PricingTargetFields(text), row);
    QVERIFY(pricing::PricingTargetFields(QString()).isEmpty());
    // Two fields instead of seventeen give an empty list, not a partial row.
    QVERIFY(pricing::PricingTargetFields(QStringLiteral("类别\r\n品牌\r\n")).isEmpty());
  }

  void pricedGoodsGetAStockRecord_data() {
    QTest::addColumn<QString>("splitBarcode");
    QTest::addColumn<QString>("selfSplit");
    // Only the word 自条码 sets the mark to 1; an ordinary split barcode such as 6901 leaves it
    // empty.
    QTest::newRow("self-barcode goods") << "自条码" << "1";
    QTest::newRow("plain goods") << "" << "";
    QTest::newRow("split parent") << "6901" << "";
  }
  void pricedGoodsGetAStockRecord() {
    QFETCH(QString, splitBarcode);
    QFETCH(QString, selfSplit);
    QString error;
    QCOMPARE(pricing::PriceGoods(*m_db, CatalogueRow("690", "可乐", splitBarcode), "5", &error),
             pricing::PriceResult::Priced);
    // The stock table has sixteen columns in another order: name at 4, price at 10 and the mark at
    // 15. Maker, origin and similar catalogue fields are not carried over.
    QCOMPARE(Stock(), (store::Rows{{"类别", "品牌", "690", "", "可乐", "单位", "规格", "重要指标",
                                    "指标", "", "5", "", "", "", "", selfSplit}}));
    // The counter finds the goods by barcode and sells them at this price.
    QCOMPARE(m_db->Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1"),
                          {QStringLiteral("690")}),
             QStringLiteral("5"));
    // The search moves on to the next goods.
    QCOMPARE(pricing::FindUnpricedGoods(
                 *m_db, {CatalogueRow("690", "可乐"), CatalogueRow("691", "雪碧")}),
             1);
  }

  void goodsWithAStockRecordAreNotPricedAgain() {
    AddStock("690", "可乐");
    QString error;
    QCOMPARE(pricing::PriceGoods(*m_db, CatalogueRow("690", "可乐"), "5", &error),
             pricing::PriceResult::AlreadyPriced);
    QCOMPARE(Stock().size(), 1);
    // Column 10 is the price: still 9, so the refused call changed nothing.
    QCOMPARE(Stock()[0][10], QStringLiteral("9"));
    // One character more in the name is other goods: a second record with the barcode.
    QCOMPARE(pricing::PriceGoods(*m_db, CatalogueRow("690", "可乐2"), "5", &error),
             pricing::PriceResult::Priced);
    // A barcode may therefore occur in several records, and a lookup by barcode alone can return
    // more than one row.
    QCOMPARE(m_db->Query(QStringLiteral("SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1 "
                                        "ORDER BY rowid"),
                         {QStringLiteral("690")}),
             (store::Rows{{"可乐"}, {"可乐2"}}));
  }

  void aFailedWriteIsReported() {
    FailWrites(*m_db, "库存表", "INSERT", "磁盘已满");
    QString error;
    // A failed write has its own result, so a caller can tell it from AlreadyPriced and show the
    // text in error.
    QCOMPARE(pricing::PriceGoods(*m_db, CatalogueRow("690", "可乐"), "5", &error),
             pricing::PriceResult::Failed);
    QVERIFY2(error.contains(QStringLiteral("磁盘已满")), qPrintable(error));
    QVERIFY(Stock().isEmpty());
  }
};

QTEST_GUILESS_MAIN(UnpricedGoodsTest)
#include "tst_unpriced_goods.moc"
