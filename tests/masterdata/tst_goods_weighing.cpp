/*
 * Saves goods through the calls behind the goods form and checks what becomes of their weighing
 * records: barcode, unit and PLU. A test starts from a fresh database, saves goods with
 * SaveGoodsRecords, then compares table contents with those expected. A null identity means adding
 * and a filled one modifying. The weighing is handed over by pointer, so a save can carry a ticked
 * one, an unticked one or none, and the three act differently on a stored record.
 */
#include <QtTest>

#include "masterdata/goods_catalogue.h"
#include "masterdata/goods_weighing.h"
#include "masterdata_helper.h"
#include "weighed/weighed_goods.h"

using namespace masterdata;
using weighed::WeightUnit;

namespace {

const QString Catalogue = QStringLiteral("商品基本信息");
const QString Stock = QStringLiteral("库存表");

// The texts follow the catalogue's column order: category first, barcode at index 2, name at index
// 3. The rest stay blank.
QStringList Goods(const QString &barcode, const QString &name) {
  return {"生鲜", "", barcode, name, "", "", "", "", "", "", "", "", "", ""};
}

// The PLU stays text as typed, so that the tests can pass "", "x1" or "0012" and leave the judging
// to the code under test.
GoodsWeighing Weighing(const QString &plu, WeightUnit unit = WeightUnit::Kilogram) {
  return {true, unit, plu};
}

// A row reads as barcode, unit text, PLU, for example {"2000001", "斤", "12"}.
store::Rows Weighed(FreshShopDb &shop) { return shop.All(weighed::WeighedGoodsTable); }

// Adds the goods through the form's save, ticked or not.
void AddGoods(FreshShopDb &shop, const QString &barcode, const QString &name,
              const GoodsWeighing &weighing) {
  // A failed comparison returns from this helper only: the test is marked failed, but its
  // remaining lines still run.
  QCOMPARE(SaveGoodsRecords(*shop.db, nullptr, Goods(barcode, name), {}, &weighing), QString());
}

}  // namespace

class GoodsWeighingTest : public QObject {
  Q_OBJECT
 private slots:
  void addingTickedGoodsStoresItsWeighing() {
    FreshShopDb shop;
    // The typed "0012" is stored and read back as "12": leading zeros are dropped.
    AddGoods(shop, "2000001", "苹果", Weighing("0012", WeightUnit::Jin));
    // The unticked goods enters the catalogue but gets no weighing record, hence two catalogue
    // rows and one weighed row below.
    AddGoods(shop, "6901", "可乐", {});
    QCOMPARE(shop.All(Catalogue).size(), 2);
    QCOMPARE(Weighed(shop), (store::Rows{{"2000001", "斤", "12"}}));
    const GoodsWeighing read = WeighingOfGoods(*shop.db, "2000001");
    QVERIFY(read.weighed);
    QCOMPARE(read.unit, WeightUnit::Jin);
    QCOMPARE(read.pluText, QStringLiteral("12"));
    QVERIFY(!WeighingOfGoods(*shop.db, "6901").weighed);
  }

  // A refused PLU stops the whole save: not even the catalogue record is written.
  void refusedPluStoresNothing_data() {
    QTest::addColumn<bool>("modifying");
    QTest::addColumn<QString>("plu");
    QTest::addColumn<QString>("message");
    // Each message has to match whole, since the test compares it with what the check and the save
    // return.
    QTest::newRow("add, empty") << false << ""
                                << "错误：计重商品须填写PLU（条码秤上的商品编号，1～99999）。";
    QTest::newRow("add, letters") << false << "x1"
                                  << "错误：PLU只能由数字组成（1～99999）。";
    QTest::newRow("add, used") << false << "7"
                               << "错误：PLU 7 已被商品“苹果”（条码 2000001）使用，请换一个PLU。";
    QTest::newRow("modify, zero") << true << "0"
                                  << "错误：PLU不能为0（1～99999）。";
    QTest::newRow("modify, too large") << true << "123456"
                                       << "错误：PLU不能大于99999。";
    // The goods being modified holds PLU 8 itself, so asking for 7 collides with the other goods
    // and not with its own record.
    QTest::newRow("modify, used")
        << true << "7"
        << "错误：PLU 7 已被商品“苹果”（条码 2000001）使用，请换一个PLU。";
  }
  void refusedPluStoresNothing() {
    QFETCH(bool, modifying);
    QFETCH(QString, plu);
    QFETCH(QString, message);
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    AddGoods(shop, "2000002", "香蕉", Weighing("8"));
    // Taken after both goods are stored, so any difference later comes from the refused save.
    const store::Rows catalogueBefore = shop.All(Catalogue);
    const store::Rows weighedBefore = Weighed(shop);
    const GoodsIdentity identity{"2000002", "香蕉", "", ""};
    const GoodsWeighing weighing = Weighing(plu);
    // The check alone and the full save must give the same message for the same input.
    QCOMPARE(CheckGoodsWeighing(*shop.db, modifying ? &identity : nullptr, "2000003", weighing),
             message);
    // Barcode, name and the extra {0, "水果"} are all new here, so a partly done save would show in
    // one of the tables compared below; 参数表 has to be still empty.
    QCOMPARE(SaveGoodsRecords(*shop.db, modifying ? &identity : nullptr, Goods("2000003", "梨"),
                              {{0, "水果"}}, &weighing),
             message);
    QCOMPARE(shop.All(Catalogue), catalogueBefore);
    QCOMPARE(Weighed(shop), weighedBefore);
    QVERIFY(shop.All(QStringLiteral("参数表")).isEmpty());
  }

  void modifyingChangesAndUnmarks() {
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    const GoodsIdentity identity{"2000001", "苹果", "", ""};
    const GoodsWeighing grams = Weighing("70", WeightUnit::Gram);
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("2000001", "红富士"), {}, &grams),
             QString());
    QCOMPARE(Weighed(shop), (store::Rows{{"2000001", "g", "70"}}));
    // The first save changed the name, so the identity for the next one has to carry the name now
    // stored.
    const GoodsIdentity renamed{"2000001", "红富士", "", ""};
    // A default weighing is unticked. Passing it while modifying deletes the record, unlike
    // passing no weighing at all.
    const GoodsWeighing piece;
    QCOMPARE(SaveGoodsRecords(*shop.db, &renamed, Goods("2000001", "红富士"), {}, &piece),
             QString());
    QVERIFY(Weighed(shop).isEmpty());
  }

  // The goods keeps its scale number when its barcode is changed: the record goes along and
  // the old barcode holds none.
  void changedBarcodeTakesTheRecordAlong() {
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    const GoodsIdentity identity{"2000001", "苹果", "", ""};
    const GoodsWeighing same = Weighing("7");
    // PLU 7 is still recorded under the old barcode at this point. It must count as the goods' own
    // number, not as used by another.
    QCOMPARE(CheckGoodsWeighing(*shop.db, &identity, "2000009", same), QString());
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("2000009", "苹果"), {}, &same), QString());
    QCOMPARE(Weighed(shop), (store::Rows{{"2000009", "kg", "7"}}));
  }

  // Another goods still has the old barcode (the catalogue allows that): it keeps the
  // record, and its PLU is not this goods' to take.
  void changedBarcodeLeavesTheRecordToAnotherGoodsOfIt() {
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    // Written straight into the table, not through the form's save, so this second goods of the
    // barcode leaves the weighing record as it was.
    shop.Insert(Catalogue, Goods("2000001", "青苹果"));
    const GoodsIdentity identity{"2000001", "苹果", "", ""};
    const GoodsWeighing same = Weighing("7");
    // The message names 青苹果, the goods that remains under 2000001, not the one being moved away.
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("2000009", "苹果"), {}, &same),
             QStringLiteral("错误：PLU 7 已被商品“青苹果”（条码 2000001）使用，请换一个PLU。"));
    // Index 2 is the barcode: the refused save has not moved the goods to 2000009.
    QCOMPARE(shop.All(Catalogue)[0][2], QStringLiteral("2000001"));
    // With a PLU of its own the move succeeds, and both barcodes then hold a record: 7 stays with
    // 2000001, 17 goes to 2000009.
    const GoodsWeighing other = Weighing("17");
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("2000009", "苹果"), {}, &other),
             QString());
    QCOMPARE(Weighed(shop), (store::Rows{{"2000001", "kg", "7"}, {"2000009", "kg", "17"}}));
  }

  // A second goods added under a weighed barcode without the tick takes nothing away from
  // the first.
  void addingUntickedUnderAWeighedBarcodeLeavesItsRecord() {
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    // The unticked weighing is passed here too. It deletes a record when modifying, but must not
    // when adding, as the record belongs to the goods already there.
    AddGoods(shop, "2000001", "青苹果", {});
    QCOMPARE(Weighed(shop), (store::Rows{{"2000001", "kg", "7"}}));
  }

  void saveWithoutWeighingLeavesTheRecordAlone() {
    FreshShopDb shop;
    AddGoods(shop, "2000001", "苹果", Weighing("7"));
    const GoodsIdentity identity{"2000001", "苹果", "", ""};
    // The weighing argument is left out, so only the catalogue record changes, and the goods stays
    // weighed with its unit and PLU.
    QCOMPARE(SaveGoodsRecords(*shop.db, &identity, Goods("2000001", "红富士"), {}), QString());
    QCOMPARE(Weighed(shop), (store::Rows{{"2000001", "kg", "7"}}));
  }
};

QTEST_GUILESS_MAIN(GoodsWeighingTest)
#include "tst_goods_weighing.moc"
