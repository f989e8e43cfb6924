/*
 * Tests the records that mark goods as sold by weight, each tying a barcode to a price unit and a
 * PLU from 1 to 99999. Typed PLU text is checked and read first, then records are written, looked
 * up, rewritten and removed through the weighed functions, with the table's raw rows compared
 * afterwards. The last tests turn to conflicts: a refusal inside a caller's transaction, an insert
 * that goes straight to the database, and a second connection that takes the same PLU first.
 */
#include <QtTest>
#include <thread>

#include "masterdata/masterdata_helper.h"
#include "store/index_catalogue.h"
#include "store/unique_indexes.h"
#include "weighed/weighed_goods.h"

using namespace weighed;

namespace {

const QString Catalogue = QStringLiteral("商品基本信息");
const QString Stock = QStringLiteral("库存表");

// A catalogue record of the first four columns: category, brand, barcode, name.
void AddCatalogueGoods(FreshShopDb &shop, const QString &barcode, const QString &name) {
  shop.Insert(Catalogue, {"生鲜", "", barcode, name});
}

// The record takes barcode, unit, PLU in that order; here the PLU comes before the unit so that
// the unit can default to kilogram.
WeighedGoods Weighed(const QString &barcode, int plu, WeightUnit unit = WeightUnit::Kilogram) {
  return {barcode, unit, plu};
}

// Rows come back as text in column order, so a PLU of 12 in kilograms compares as "kg", "12".
store::Rows Records(FreshShopDb &shop) { return shop.All(WeighedGoodsTable); }

}  // namespace

// Each test opens a fresh shop of its own, so PLUs such as 8 can be used again from test to test
// without clashing.
class WeighedRecordsTest : public QObject {
  Q_OBJECT
 private slots:
  void tableHasItsColumnsAndIndexes() {
    FreshShopDb shop;
    QCOMPARE(shop.db->Columns(WeighedGoodsTable), (QStringList{"商品条码", "计价单位", "PLU"}));
    QVERIFY(store::IndexExists(*shop.db, store::UniqueIndexName(WeighedGoodsTable, "PLU")));
    QVERIFY(store::IndexExists(*shop.db, QStringLiteral("索引_计重商品_商品条码")));
    // An empty notice means that no duplicates were reported for a new shop.
    QCOMPARE(store::DuplicateNumbersNotice(*shop.db, 2026), QString());
  }

  void pluTexts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // ReadPluText gets no database, so it gives 8 for "8" even where CheckPluText reports that PLU
    // as taken. Text that is no valid PLU reads as 0, which is outside the range and so cannot be
    // mistaken for one.
    QTest::addColumn<int>("plu");  // ReadPluText
    QTest::newRow("one") << "1"
                         << "" << 1;
    QTest::newRow("largest") << "99999"
                             << "" << 99999;
    QTest::newRow("leading zeros") << "00012"
                                   << "" << 12;
    // Has more digits than an int can hold, yet its value is 42: the length of the text alone must
    // not get it refused.
    QTest::newRow("many leading zeros") << "000000000000000000042"
                                        << "" << 42;
    QTest::newRow("blanks around") << " 7 "
                                   << "" << 7;
    QTest::newRow("full-width digits") << "１２"
                                       << "" << 12;
    // PLU 5 belongs to 2000002, the goods the check is made for, so keeping it is no conflict.
    QTest::newRow("its own PLU again") << "5"
                                       << "" << 5;
    QTest::newRow("empty") << ""
                           << "错误：计重商品须填写PLU（条码秤上的商品编号，1～99999）。" << 0;
    QTest::newRow("blanks only") << "  "
                                 << "错误：计重商品须填写PLU（条码秤上的商品编号，1～99999）。"
                                 << 0;
    QTest::newRow("zero") << "0"
                          << "错误：PLU不能为0（1～99999）。" << 0;
    QTest::newRow("zeros") << "00000"
                           << "错误：PLU不能为0（1～99999）。" << 0;
    QTest::newRow("above the largest") << "100000"
                                       << "错误：PLU不能大于99999。" << 0;
    // Too large for a signed 64-bit integer, so a plain conversion would fail or wrap; it must
    // still be reported as too large, not as something other than digits.
    QTest::newRow("far above, no overflow") << "99999999999999999999"
                                            << "错误：PLU不能大于99999。" << 0;
    QTest::newRow("letters") << "A12"
                             << "错误：PLU只能由数字组成（1～99999）。" << 0;
    QTest::newRow("negative") << "-3"
                              << "错误：PLU只能由数字组成（1～99999）。" << 0;
    QTest::newRow("decimal") << "1.5"
                             << "错误：PLU只能由数字组成（1～99999）。" << 0;
    QTest::newRow("blank inside") << "1 2"
                                  << "错误：PLU只能由数字组成（1～99999）。" << 0;
    QTest::newRow("quote") << "12'"
                           << "错误：PLU只能由数字组成（1～99999）。" << 0;
    QTest::newRow("used by other goods")
        << "8"
        << "错误：PLU 8 已被商品“苹果”（条码 2000001）使用，请换一个PLU。" << 8;
    // The clash is found by value, not by text, and the message shows the PLU without its zeros.
    QTest::newRow("used, with leading zeros")
        << "0008"
        << "错误：PLU 8 已被商品“苹果”（条码 2000001）使用，请换一个PLU。" << 8;
    // 2000003 is missing from the catalogue, so its name in the message has to come from the stock
    // table.
    QTest::newRow("used by goods only in stock")
        << "9"
        << "错误：PLU 9 已被商品“散装花生”（条码 2000003）使用，请换一个PLU。" << 9;
    // Neither table has 2000004, so the message has no name to give and falls back to the barcode.
    QTest::newRow("used by goods the shop no longer knows")
        << "10"
        << "错误：PLU 10 已被条码为 2000004 的商品使用，请换一个PLU。" << 10;
  }
  void pluTexts() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, plu);
    FreshShopDb shop;
    AddCatalogueGoods(shop, "2000001", "苹果");
    AddCatalogueGoods(shop, "2000002", "香蕉");
    // A stock row has one more value between barcode and name than a catalogue row has.
    shop.Insert(Stock, {"干货", "", "2000003", "", "散装花生"});
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 8)), QString());
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 5)), QString());
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000003", Weighed("2000003", 9)), QString());
    // The write succeeds although no table names this barcode: a weighed record does not need the
    // goods to exist elsewhere.
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000004", Weighed("2000004", 10)), QString());
    // The check is made on behalf of 2000002, so 5 counts as free while 8, 9 and 10 are held by
    // other goods.
    QCOMPARE(CheckPluText(*shop.db, typed, "2000002"), message);
    QCOMPARE(ReadPluText(typed), plu);
  }

  void lookupsByBarcodeAndPlu() {
    FreshShopDb shop;
    QVERIFY(!WeighedGoodsOf(*shop.db, "2000001"));
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 12, WeightUnit::Jin)),
             QString());
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 9, WeightUnit::Gram)),
             QString());
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000003", Weighed("2000003", 100)), QString());
    // Units are stored as their short texts and the PLU as text too, which is why sorting by PLU
    // needs care further down.
    QCOMPARE(
        Records(shop),
        (store::Rows{{"2000001", "斤", "12"}, {"2000002", "g", "9"}, {"2000003", "kg", "100"}}));

    const std::optional<WeighedGoods> byBarcode = WeighedGoodsOf(*shop.db, "2000001");
    QVERIFY(byBarcode);
    QCOMPARE(byBarcode->barcode, QStringLiteral("2000001"));
    QCOMPARE(byBarcode->unit, WeightUnit::Jin);
    QCOMPARE(byBarcode->plu, 12);
    QVERIFY(!WeighedGoodsOf(*shop.db, "200000"));  // no prefix match
    QVERIFY(!WeighedGoodsOf(*shop.db, ""));

    const std::optional<WeighedGoods> byPlu = WeighedGoodsByPlu(*shop.db, 9);
    QVERIFY(byPlu);
    QCOMPARE(byPlu->barcode, QStringLiteral("2000002"));
    QCOMPARE(byPlu->unit, WeightUnit::Gram);
    QVERIFY(!WeighedGoodsByPlu(*shop.db, 1));
    QVERIFY(!WeighedGoodsByPlu(*shop.db, 0));

    // By number, not by text: 9 before 12 before 100.
    QList<int> plus;
    for (const WeighedGoods &goods : AllWeighedGoods(*shop.db)) plus.append(goods.plu);
    QCOMPARE(plus, (QList<int>{9, 12, 100}));
  }

  void rewritingAndUnmarking() {
    FreshShopDb shop;
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 12)), QString());
    // The goods may change its unit and its PLU; it keeps one record.
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 13, WeightUnit::Jin)),
             QString());
    QCOMPARE(Records(shop), (store::Rows{{"2000001", "斤", "13"}}));
    QVERIFY(!WeighedGoodsByPlu(*shop.db, 12));
    // The freed PLU goes to other goods.
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 12)), QString());
    // Writing no value removes the record, which turns the goods back into piece goods.
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", std::nullopt), QString());
    QCOMPARE(Records(shop), (store::Rows{{"2000002", "kg", "12"}}));
    QVERIFY(!WeighedGoodsOf(*shop.db, "2000001"));
    // Piece goods made piece goods again: nothing to do, no failure.
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", std::nullopt), QString());
  }

  void refusedWritesLeaveNothing_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<int>("plu");
    QTest::addColumn<QString>("message");
    QTest::newRow("PLU of other goods")
        << "2000002" << 8 << "错误：PLU 8 已被商品“苹果”（条码 2000001）使用，请换一个PLU。";
    // The write has a range check of its own, with its own wording, so a number that did not pass
    // through CheckPluText is still refused.
    QTest::newRow("PLU zero") << "2000002" << 0 << "错误：PLU须为1～99999。";
    QTest::newRow("PLU too large") << "2000002" << 100000 << "错误：PLU须为1～99999。";
    QTest::newRow("no barcode") << "" << 3 << "错误：缺少商品条码。";
  }
  void refusedWritesLeaveNothing() {
    QFETCH(QString, barcode);
    QFETCH(int, plu);
    QFETCH(QString, message);
    FreshShopDb shop;
    AddCatalogueGoods(shop, "2000001", "苹果");
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 8)), QString());
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 4)), QString());
    // 2000002 already holds PLU 4, so a refused rewrite must also keep the old record; removing it
    // before the checks would lose it.
    QCOMPARE(WriteWeighedGoods(*shop.db, barcode, Weighed(barcode, plu)), message);
    QCOMPARE(Records(shop), (store::Rows{{"2000001", "kg", "8"}, {"2000002", "kg", "4"}}));
  }

  // Inside a caller's transaction a refusal writes nothing of its own and leaves the caller
  // to roll back or go on.
  void joinsTheCallersTransaction() {
    FreshShopDb shop;
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 8)), QString());
    QString refusal;
    const QString error = store::RunInTransaction(*shop.db, [&] {
      QCOMPARE(WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 9)), QString());
      // PLU 8 belongs to 2000001, so this returns a message instead of throwing, and the
      // transaction is still the caller's to end.
      refusal = WriteWeighedGoods(*shop.db, "2000003", Weighed("2000003", 8));
      // Throwing makes RunInTransaction roll back and return the text, so the accepted record of
      // 2000002 goes too and just the earlier one remains.
      throw store::DbError(refusal);
    });
    QVERIFY(refusal.startsWith(QStringLiteral("错误：PLU 8 已被")));
    QCOMPARE(error, refusal);
    QCOMPARE(Records(shop), (store::Rows{{"2000001", "kg", "8"}}));
  }

  // The database itself keeps one PLU to one goods, whoever writes.
  void uniqueIndexRefusesASecondRecordOfAPlu() {
    FreshShopDb shop;
    QCOMPARE(WriteWeighedGoods(*shop.db, "2000001", Weighed("2000001", 8)), QString());
    // Plain SQL goes round the checks in WriteWeighedGoods. The barcode is a new one, so the clash
    // is on the PLU alone.
    QVERIFY_THROWS_EXCEPTION(store::DbError,
                             shop.db->Exec(QStringLiteral(
                                 "INSERT INTO \"计重商品\" (\"商品条码\", \"计价单位\", \"PLU\") "
                                 "VALUES ('2000002', 'kg', '8')")));
    QCOMPARE(Records(shop), (store::Rows{{"2000001", "kg", "8"}}));
  }

  // Another till gave the PLU away a moment ago: this till's write is refused with the
  // reason, whether the other's write had landed before it began or lands while it waits.
  void plusGivenByAnotherTillAreRefused_data() {
    QTest::addColumn<bool>("whileWaiting");
    QTest::newRow("landed before") << false;
    QTest::newRow("lands while this till waits") << true;
  }
  void plusGivenByAnotherTillAreRefused() {
    QFETCH(bool, whileWaiting);
    FreshShopDb shop;
    AddCatalogueGoods(shop, "2000001", "苹果");
    QString error;
    // A second connection to the same database plays the other till.
    std::unique_ptr<store::Database> other = store::Database::OpenLocation(shop.db->Path(), &error);
    QVERIFY2(other, qPrintable(error));
    QString refusal;
    if (!whileWaiting) {
      QCOMPARE(WriteWeighedGoods(*other, "2000001", Weighed("2000001", 8)), QString());
      refusal = WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 8));
    } else {
      // The other till's write stays uncommitted while this till tries its own, so the refusal has
      // to rest on what is there once the wait ends.
      other->Begin();
      QCOMPARE(WriteWeighedGoods(*other, "2000001", Weighed("2000001", 8)), QString());
      // No QCOMPARE may stand between here and the join: a failing one returns from the test, and
      // destroying a thread that is still joinable ends the program.
      std::thread thisTill(
          [&] { refusal = WriteWeighedGoods(*shop.db, "2000002", Weighed("2000002", 8)); });
      // Gives the thread time to start its write and wait. Should it start later, it finds the
      // record already committed and the expected refusal is the same.
      QThread::msleep(300);
      other->Commit();
      // The thread writes refusal and uses this till's connection, so both may be touched here
      // again after the join.
      thisTill.join();
    }
    QCOMPARE(refusal,
             QStringLiteral("错误：PLU 8 已被商品“苹果”（条码 2000001）使用，请换一个PLU。"));
    QCOMPARE(Records(shop), (store::Rows{{"2000001", "kg", "8"}}));
  }
};

QTEST_GUILESS_MAIN(WeighedRecordsTest)
#include "tst_weighed_records.moc"
