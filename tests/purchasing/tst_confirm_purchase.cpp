/*
 * Checks how a purchase document is refused or written to the year's header and detail tables, the
 * stock and the catalogue. A test usually fills a fresh fixture, builds a document, calls
 * StorePurchase with a fixed moment and reads the tables back with SQL. CheckPurchase covers the
 * refusals found before writing, and StorePurchase itself settles the number and returns an empty
 * string on success or a message on failure. The moment matters as much as the document, because
 * it decides the day in the number and the year of the tables. WeightedPrice is also tested
 * directly with plain numbers.
 */
#include <QtTest>

#include "purchase_fixture_helper.h"
#include "purchasing/confirm_purchase.h"
#include "purchasing/stock_in.h"
#include "store/document_numbers.h"
#include "store/schema.h"

using namespace purchasing;

namespace {

// The fixed time makes the numbers predictable: 2026, 03, 05, 09 and 05 followed by a counter, so
// the first is 2026030509051. The seconds appear in the stored time text but not in the number.
const QDateTime Moment(QDate(2026, 3, 5), QTime(9, 5, 7));

// Tests address the result by position, so the column order here is part of their expectations: 9
// is 进价, 10 售价, 11 批发价, 12 数量, 13 小计 and 14 综合进价. Adding a column anywhere but at the end shifts
// these indexes.
store::Row StockRow(store::Database &db, const QString &barcode, const QString &name) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"商品类别\",\"品牌商标\",\"条码\",\"代码\",\"商品名称\",\"单位\",\"规格型号\","
                     "\"主要参数\",\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\",\"小计\",\"综合进价\",\"自拆分\" "
                     "FROM \"库存表\" WHERE \"条码\" = ?1 AND \"商品名称\" = ?2"),
      {barcode, name});
  return rows.value(0);
}

// 进价, 数量, 综合进价, 小计 of a stock record.
QStringList StockFigures(store::Database &db, const QString &barcode, const QString &name) {
  // 综合进价 is placed before 小计, the reverse of their order in the row.
  const store::Row row = StockRow(db, barcode, name);
  return {row.value(9), row.value(12), row.value(14), row.value(13)};
}

// The automatic number fits Moment with counter 1, so on an empty database a purchase stored at
// Moment keeps it.
PurchaseDocument Document(QList<PurchaseLine> lines, const QString &manual = {}) {
  return {manual, QStringLiteral("2026030509051"), QStringLiteral("鲜丰食品"), std::move(lines)};
}

qint64 Count(store::Database &db, const QString &table) { return db.RecordCount(table); }

}  // namespace

class ConfirmPurchaseTest : public QObject {
  Q_OBJECT
 private slots:
  // An empty message means the purchase may go on. The missing supplier is reported before the
  // missing lines, as the row that lacks both shows.
  void checksBeforeWriting_data() {
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("message");
    QTest::newRow("no supplier") << "" << 1 << "" << NoSupplierMessage;
    QTest::newRow("no supplier before no line") << "" << 0 << "" << NoSupplierMessage;
    QTest::newRow("no line") << "鲜丰食品" << 0 << "" << NoLinesMessage;
    QTest::newRow("manual number stored this year") << "鲜丰食品" << 1 << "A-7" << ManualNumberUsedMessage;
    QTest::newRow("new manual number") << "鲜丰食品" << 1 << "A-8" << "";
    QTest::newRow("no manual number") << "鲜丰食品" << 1 << "" << "";
  }
  void checksBeforeWriting() {
    QFETCH(QString, supplier);
    QFETCH(int, lineCount);
    QFETCH(QString, manual);
    QFETCH(QString, message);
    PurchaseFixture f;
    // The record with an empty manual number is there for the last row: leaving the manual number
    // out must not clash with an earlier purchase that left it out too.
    f.db->Exec(QStringLiteral("INSERT INTO \"2026进货单\" (\"自动单号\",\"货单号\") VALUES ('1','A-7'),('2','')"));
    PurchaseDocument d = Document({}, manual);
    d.supplier = supplier;
    for (int i = 0; i < lineCount; ++i) d.lines.append(PurchaseFixture::Line("690", "牛奶", "3", "1"));
    QCOMPARE(CheckPurchase(*f.db, d, Moment), message);
  }

  // The new price is weighted by quantity: (4 × 10 + 3 × 10) / 20 = 3.5. 进价 becomes the latest
  // price, 4, while 小计 is the whole stock at the weighted price, 20 × 3.5 = 70.
  void weightedPriceOfStockAndLine() {
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    QCOMPARE(StorePurchase(*f.db, Document({PurchaseFixture::Line("690", "牛奶", "4", "10")}), Moment),
             QString());
    QCOMPARE(StockFigures(*f.db, "690", "牛奶"), (QStringList{"4", "20", "3.5", "70"}));
  }

  // With no earlier stock the weighted price equals the line's own 2.5, and the value is 12 × 2.5
  // = 30.
  void newGoodsGetAStockRecord() {
    PurchaseFixture f;
    PurchaseLine line = PurchaseFixture::Line("700", "面包", "2.5", "12", "4");
    line[CategoryColumn] = QStringLiteral("食品");
    line[WholesaleColumn] = QStringLiteral("3");
    QCOMPARE(StorePurchase(*f.db, Document({line}), Moment), QString());
    const store::Row row = StockRow(*f.db, "700", "面包");
    QCOMPARE(row, (store::Row{"食品", "", "700", "", "面包", "", "", "", "", "2.5", "4", "3", "12",
                              "30", "2.5", ""}));
  }

  // A gift for goods already in stock adds its 5 pieces and takes over the retail price of 8, but
  // 进价 stays at 3.
  void giftRaisesQuantityButKeepsThePrice() {
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    const PurchaseLine bought = PurchaseFixture::Line("691", "酸奶", "2", "4");
    const PurchaseLine gift = PurchaseFixture::Line("690", "牛奶", "6", "5", "8", GiftText);
    QCOMPARE(StorePurchase(*f.db, Document({bought, gift}, "S-1"), Moment), QString());
    // The gift's price still enters the weighted price: (6 × 5 + 3 × 10) / 15 = 4.
    QCOMPARE(StockFigures(*f.db, "690", "牛奶"), (QStringList{"3", "15", "4", "60"}));
    QCOMPARE(StockRow(*f.db, "690", "牛奶").value(10), QStringLiteral("8"));

    // The header counts both lines but only the 8 paid for the bought one, 2 × 4; the gift's 30 is
    // left out.
    const store::Rows header = f.db->Query(QStringLiteral("SELECT * FROM \"2026进货单\""));
    QCOMPARE(header, (store::Rows{{"2026030509051", "S-1", "鲜丰食品", "2", "8",
                                   "2026年3月5日9时5分7秒", ""}}));
    const store::Rows lines = f.db->Query(
        QStringLiteral("SELECT \"自动单号\",\"单号\",\"条码\",\"数量\",\"小计\",\"赠品\",\"备注\" "
                       "FROM \"2026进货详单\" ORDER BY rowid"));
    // The detail line still records the gift's full 30 and marks it with 1 in 赠品, so the details
    // add up to more than the header.
    QCOMPARE(lines, (store::Rows{{"2026030509051", "S-1", "691", "4", "8", "", ""},
                                 {"2026030509051", "S-1", "690", "5", "30", "1", ""}}));
  }

  // An operator without the right to adjust prices: the goods come in, the prices stay.
  void keptPricesStayOnTheStockRecord_data() {
    QTest::addColumn<QString>("retail");
    QTest::addColumn<QString>("wholesale");
    QTest::addColumn<bool>("kept");  // whether the line's prices differed from those kept
    QTest::newRow("new prices on the line") << "6" << "4.5" << true;
    // An empty wholesale text against a stored 4 counts as a difference too, although the retail
    // price is the same.
    QTest::newRow("only the wholesale price differs") << "5" << "" << true;
    QTest::newRow("the stored prices again") << "5" << "4" << false;
  }
  void keptPricesStayOnTheStockRecord() {
    QFETCH(QString, retail);
    QFETCH(QString, wholesale);
    QFETCH(bool, kept);
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    PurchaseLine milk = PurchaseFixture::Line("690", "牛奶", "4", "10", retail);
    milk[WholesaleColumn] = wholesale;
    PurchaseDocument document = Document({milk});
    document.keepPrices = true;
    // Starts as the opposite of the expected value, so the comparison fails if StorePurchase
    // leaves the flag unset.
    bool pricesKept = !kept;
    QCOMPARE(StorePurchase(*f.db, document, Moment, nullptr, &pricesKept), QString());
    QCOMPARE(pricesKept, kept);
    const store::Row row = StockRow(*f.db, "690", "牛奶");
    QCOMPARE((QStringList{row.value(10), row.value(11)}), (QStringList{"5", "4"}));
    // Keeping prices concerns retail and wholesale; the purchase price, quantity and weighted
    // price move as in an ordinary purchase.
    QCOMPARE(StockFigures(*f.db, "690", "牛奶"), (QStringList{"4", "20", "3.5", "70"}));
    // The document keeps what the lines said.
    QCOMPARE(f.db->Query(QStringLiteral("SELECT \"零售价\",\"批发价\" FROM \"2026进货详单\"")),
             (store::Rows{{retail, wholesale}}));
  }

  // There are no earlier prices to keep for new goods, so 售价 and 批发价 stay empty while the purchase
  // price and quantity are stored. The flag is set because the line did carry prices.
  void keptPricesLeaveNewGoodsUnpriced() {
    PurchaseFixture f;
    PurchaseLine bread = PurchaseFixture::Line("700", "面包", "2.5", "12", "4");
    bread[WholesaleColumn] = QStringLiteral("3");
    PurchaseDocument document = Document({bread});
    document.keepPrices = true;
    bool pricesKept = false;
    QCOMPARE(StorePurchase(*f.db, document, Moment, nullptr, &pricesKept), QString());
    QVERIFY(pricesKept);
    const store::Row row = StockRow(*f.db, "700", "面包");
    QCOMPARE((QStringList{row.value(9), row.value(10), row.value(11), row.value(12)}),
             (QStringList{"2.5", "", "", "12"}));
  }

  void withoutKeepingTheLinePricesAreStored() {
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    PurchaseLine milk = PurchaseFixture::Line("690", "牛奶", "4", "10", "6");
    milk[WholesaleColumn] = QStringLiteral("4.5");
    // Starts as true to prove that the call clears it when the document does not ask to keep
    // prices.
    bool pricesKept = true;
    QCOMPARE(StorePurchase(*f.db, Document({milk}), Moment, nullptr, &pricesKept), QString());
    QVERIFY(!pricesKept);
    const store::Row row = StockRow(*f.db, "690", "牛奶");
    QCOMPARE((QStringList{row.value(10), row.value(11)}), (QStringList{"6", "4.5"}));
  }

  // A gift leaves an existing purchase price alone, but here there is none, so the line's 2 is
  // used: 3 pieces at 2 make 6.
  void giftOfNewGoodsSetsItsPrice() {
    PurchaseFixture f;
    QCOMPARE(StorePurchase(*f.db, Document({PurchaseFixture::Line("700", "面包", "2", "3", "4", GiftText)}),
                           Moment),
             QString());
    QCOMPARE(StockFigures(*f.db, "700", "面包"), (QStringList{"2", "3", "2", "6"}));
  }

  void stockRecordTakesTheLineTexts() {
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10", "乳品");
    PurchaseLine line = PurchaseFixture::Line("690", "牛奶", "3", "1");
    line[BrandColumn] = QStringLiteral("甲");
    QCOMPARE(StorePurchase(*f.db, Document({line}), Moment), QString());
    const store::Row row = StockRow(*f.db, "690", "牛奶");
    // Empty line texts empty the record; 代码 and 自拆分 are not the purchase's.
    QCOMPARE(row.mid(0, 9), (store::Row{"", "甲", "690", "K1", "牛奶", "", "", "", ""}));
    QCOMPARE(row.value(11), QString());  // no wholesale price on the line
    QCOMPARE(row.value(15), QStringLiteral("假"));
  }

  // The catalogue finds its record by barcode and takes the new name and unit. Unlike the stock,
  // it keeps its own text where the line has none, so 饮料, 乙 and 1L survive. An unknown barcode
  // adds a record.
  void catalogueIsTouchedByBarcodeAlone() {
    PurchaseFixture f;
    f.AddCatalogue("690", "旧名", "饮料", "乙", "瓶", "1L");
    f.AddStock("690", "旧名", "3", "5", "", "10");
    PurchaseLine known = PurchaseFixture::Line("690", "牛奶", "3", "2");
    known[UnitColumn] = QStringLiteral("盒");
    const PurchaseLine unknown = PurchaseFixture::Line("800", "豆浆", "1", "2");
    QCOMPARE(StorePurchase(*f.db, Document({known, unknown}), Moment), QString());
    const store::Rows catalogue = f.db->Query(QStringLiteral(
        "SELECT \"商品类别\",\"品牌商标\",\"商品条码\",\"商品名称\",\"单位\",\"规格型号\",\"生产厂家\" "
        "FROM \"商品基本信息\" ORDER BY rowid"));
    QCOMPARE(catalogue, (store::Rows{{"饮料", "乙", "690", "牛奶", "盒", "1L", "某厂"},
                                     {"", "", "800", "豆浆", "", "", ""}}));
    // The stock matches barcode and name: a second record for the new name.
    QCOMPARE(f.db->Scalar(QStringLiteral("SELECT count(*) FROM \"库存表\" WHERE \"条码\" = '690'")),
             QStringLiteral("2"));
    // The last two figures are empty because this record was not written by the purchase; a
    // weighted price appears once goods are added to it.
    QCOMPARE(StockFigures(*f.db, "690", "旧名"), (QStringList{"3", "10", "", ""}));
  }

  // Stock sold below zero has nothing to weigh the new price against.
  void stockAtOrBelowZeroTakesTheLinePrice_data() {
    QTest::addColumn<QString>("oldQuantity");
    QTest::addColumn<QStringList>("figures");
    // Weighing would give (4 × 10 − 3 × 5) / 5 = 5, dearer than either price. The line's 4 is used
    // instead, and the 5 pieces left are worth 20.
    QTest::newRow("sold below zero") << "-5" << QStringList{"4", "5", "4", "20"};
    // The quantities cancel to 0, so weighing would divide by zero. The record keeps price 4 with
    // nothing in stock.
    QTest::newRow("bought back to exactly zero") << "-10" << QStringList{"4", "0", "4", "0"};
    QTest::newRow("nothing left") << "0" << QStringList{"4", "10", "4", "40"};
  }
  void stockAtOrBelowZeroTakesTheLinePrice() {
    QFETCH(QString, oldQuantity);
    QFETCH(QStringList, figures);
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "", oldQuantity);
    QCOMPARE(StorePurchase(*f.db, Document({PurchaseFixture::Line("690", "牛奶", "4", "10")}), Moment),
             QString());
    QCOMPARE(StockFigures(*f.db, "690", "牛奶"), figures);
  }

  // All columns are float, the type WeightedPrice is compared in, so QCOMPARE uses its tolerant
  // comparison for floats.
  void weightedPrice_data() {
    QTest::addColumn<float>("price");
    QTest::addColumn<float>("quantity");
    QTest::addColumn<float>("oldPrice");
    QTest::addColumn<float>("oldQuantity");
    QTest::addColumn<float>("weighted");
    QTest::newRow("equal weights") << 4.0f << 10.0f << 3.0f << 10.0f << 3.5f;
    QTest::newRow("nothing in stock") << 2.5f << 12.0f << 0.0f << 0.0f << 2.5f;
    // (1 × 2 + 2 × 1) / 3 = 1.333…, cut back to two decimals.
    QTest::newRow("rounded to cents") << 1.0f << 2.0f << 2.0f << 1.0f << 1.33f;
    QTest::newRow("cancelling quantities") << 4.0f << 10.0f << 3.0f << -10.0f << 4.0f;
    QTest::newRow("stock below zero") << 4.0f << 10.0f << 3.0f << -5.0f << 4.0f;
    // With −1 in stock the total is still positive, 9, yet the old price is ignored. One piece
    // above zero, in the next row, counts again: (4 × 9 + 3 × 1) / 10 = 3.9.
    QTest::newRow("stock just below zero") << 4.0f << 10.0f << 3.0f << -1.0f << 4.0f;
    QTest::newRow("one piece left") << 4.0f << 9.0f << 3.0f << 1.0f << 3.9f;
  }
  void weightedPrice() {
    QFETCH(float, price);
    QFETCH(float, quantity);
    QFETCH(float, oldPrice);
    QFETCH(float, oldQuantity);
    QFETCH(float, weighted);
    QCOMPARE(WeightedPrice(price, quantity, oldPrice, oldQuantity), weighted);
  }

  // The second document has a different automatic number, so the refusal rests on the manual
  // number alone.
  void manualNumberReusedIsRefused() {
    PurchaseFixture f;
    PurchaseDocument first = Document({PurchaseFixture::Line("690", "牛奶", "3", "1")}, "S-9");
    QCOMPARE(CheckPurchase(*f.db, first, Moment), QString());
    QCOMPARE(StorePurchase(*f.db, first, Moment), QString());
    PurchaseDocument next = first;
    next.autoNumber = QStringLiteral("2026030509102");
    QCOMPARE(CheckPurchase(*f.db, next, Moment), ManualNumberUsedMessage);
  }

  // A taken auto number (another till stored it meanwhile) moves to the next free one; a
  // taken manual number is the supplier's and refuses the purchase.
  void occupiedNumbers_data() {
    QTest::addColumn<QStringList>("storedAuto");
    QTest::addColumn<QString>("storedManual");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("storedUnder");
    // One purchase is stored, so the next counter tried is 2.
    QTest::newRow("auto number taken") << QStringList{"2026030509051"} << "" << "" << ""
                                       << "2026030509052";
    // The count says 3, but 3 is taken: a purchase before it was removed.
    QTest::newRow("counted number taken too")
        << QStringList{"2026030509051", "2026030509053"} << "" << "" << "" << "2026030509054";
    // The stored automatic number 1 does not collide with the document's, which leaves the manual
    // number as the sole cause. On refusal the number handed back stays empty.
    QTest::newRow("manual number taken") << QStringList{"1"} << "S-1" << "S-1"
                                         << NumberOccupiedMessage << "";
    // The wanted number is free, so it is kept with counter 1 although one purchase is already
    // stored; counting starts when there is a clash.
    QTest::newRow("empty manual numbers do not clash") << QStringList{"1"} << "" << "" << ""
                                                       << "2026030509051";
  }
  void occupiedNumbers() {
    QFETCH(QStringList, storedAuto);
    QFETCH(QString, storedManual);
    QFETCH(QString, manual);
    QFETCH(QString, expected);
    QFETCH(QString, storedUnder);
    PurchaseFixture f;
    for (const QString &number : storedAuto) {
      f.db->Exec(QStringLiteral("INSERT INTO \"2026进货单\" (\"自动单号\",\"货单号\") VALUES (?1,?2)"),
                 {number, storedManual});
    }
    const qint64 before = Count(*f.db, "2026进货单");
    QString number;
    QCOMPARE(StorePurchase(*f.db, Document({PurchaseFixture::Line("690", "牛奶", "3", "1")}, manual),
                           Moment, &number),
             expected);
    QCOMPARE(number, storedUnder);
    // A stored purchase adds one record to each of the four tables and a refused one adds none.
    // The line's goods are new, so stock and catalogue grow as well.
    const qint64 stored = expected.isEmpty() ? 1 : 0;
    QCOMPARE(Count(*f.db, "2026进货单"), before + stored);
    QCOMPARE(Count(*f.db, "2026进货详单"), stored);
    QCOMPARE(Count(*f.db, "库存表"), stored);
    QCOMPARE(Count(*f.db, "商品基本信息"), stored);
    if (stored) {
      // The detail lines must carry the settled number, not the one the document came with, or
      // they would lose their header.
      QCOMPARE(f.db->Scalar(QStringLiteral("SELECT \"自动单号\" FROM \"2026进货详单\"")),
               storedUnder);
    }
  }

  // The first line updates existing stock and the second needs an insert, which is made to fail.
  // By then work has been done for the first line, so the figures of 690 stay as they were only if
  // the whole purchase is undone together.
  void failedWriteLeavesEveryTableAsItWas() {
    PurchaseFixture f;
    f.AddStock("690", "牛奶", "3", "5", "4", "10");
    f.AddCatalogue("690", "牛奶");
    // The second line's new stock record cannot be written.
    FailWrites(*f.db, "库存表", "INSERT", "磁盘已满");
    const QString message = StorePurchase(
        *f.db,
        Document({PurchaseFixture::Line("690", "牛奶", "4", "10"), PurchaseFixture::Line("700", "面包", "2", "1")}),
        Moment);
    QVERIFY2(message.startsWith(QStringLiteral("错误：")) && message.contains(QStringLiteral("磁盘已满")),
             qPrintable(message));
    QCOMPARE(Count(*f.db, "2026进货单"), 0);
    QCOMPARE(Count(*f.db, "2026进货详单"), 0);
    // One record is the one added above; the catalogue entry for the second line's goods must be
    // gone as well.
    QCOMPARE(Count(*f.db, "商品基本信息"), 1);
    QCOMPARE(StockFigures(*f.db, "690", "牛奶"), (QStringList{"3", "10", "", ""}));
  }

  // The number in the caption may have been made on an earlier day or in an earlier year than
  // the confirmation; the document is stored under a number of the day it is confirmed, in
  // the tables of that number's year. The hour and minute of the opening stay.
  void autoNumberIsSettledForTheMomentOfWriting_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("stored");
    QTest::newRow("minutes after the opening") << "2026030509001" << Moment << "2026030509001";
    // A number from the same day is kept although its 0855 differs from the 0905 of the moment;
    // only a change of day leads to a new one.
    QTest::newRow("in the next hour") << "2026030508551" << Moment << "2026030508551";
    // The new number takes date and minute from the moment, 202601010000, and counter 1, so the
    // purchase lands in the 2026 tables and not in those of 2025.
    QTest::newRow("shown before midnight on 31 December")
        << "2025123123591" << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 30)) << "2026010100001";
    QTest::newRow("shown the day before") << "2026030423591" << Moment << "2026030509051";
  }
  void autoNumberIsSettledForTheMomentOfWriting() {
    QFETCH(QString, shown);
    QFETCH(QDateTime, moment);
    QFETCH(QString, stored);
    PurchaseFixture f(2026);
    PurchaseDocument d = Document({PurchaseFixture::Line("690", "牛奶", "3", "1")});
    d.autoNumber = shown;
    QString number;
    QCOMPARE(StorePurchase(*f.db, d, moment, &number), QString());
    QCOMPARE(number, stored);
    // The year table is found from the number itself, so number and table have to agree on the
    // year or a later search by number would miss the document.
    const QString header = store::YearTableOfNumber(number, store::PurchasesSuffix);
    QCOMPARE(header, QStringLiteral("2026进货单"));
    QCOMPARE(f.db->Query(QStringLiteral("SELECT \"自动单号\" FROM \"2026进货单\"")), (store::Rows{{stored}}));
    QCOMPARE(f.db->Query(QStringLiteral("SELECT \"自动单号\" FROM \"2026进货详单\"")), (store::Rows{{stored}}));
    QCOMPARE(Count(*f.db, "2025进货单"), 0);
    // The saved message names the number only when it differs from the one shown to the operator.
    QCOMPARE(PurchaseSavedText(shown, number),
             shown == stored ? PurchaseSavedMessage
                             : "保存成功！进货单号已按保存时间改为" + stored + "。");
  }

  // The document still carries a number from March 2026 when it is confirmed thirty seconds into
  // 2027. Both the check and the write have to work with the new year's tables.
  void newYearGoesIntoTheNewYearTables() {
    PurchaseFixture f(2026);
    const QDateTime newYear(QDate(2027, 1, 1), QTime(0, 0, 30));
    PurchaseDocument d = Document({PurchaseFixture::Line("690", "牛奶", "3", "1")}, "S-1");
    QCOMPARE(CheckPurchase(*f.db, d, newYear), QString());
    QCOMPARE(StorePurchase(*f.db, d, newYear), QString());
    QCOMPARE(Count(*f.db, "2027进货单"), 1);
    QCOMPARE(Count(*f.db, "2027进货详单"), 1);
    // Filed under a number of its own year, where the document query looks.
    QCOMPARE(f.db->Scalar(QStringLiteral("SELECT \"自动单号\" FROM \"2027进货单\"")),
             QStringLiteral("2027010100001"));
    QCOMPARE(Count(*f.db, "2026进货单"), 0);
    // The next number counts on from the purchase just stored, which shows that the counter reads
    // the 2027 table.
    QCOMPARE(store::NextPurchaseNumber(*f.db, newYear), QStringLiteral("2027010100002"));
  }
};

QTEST_GUILESS_MAIN(ConfirmPurchaseTest)
#include "tst_confirm_purchase.moc"
