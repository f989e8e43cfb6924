/*
 * Checks the list of weighed goods that is exported for a scale, from database to file. Records
 * are put directly into the catalogue, stock and weighing tables, ReadPluList joins them into
 * entries, PluListBytes turns entries into CSV or tab-separated text, and ExportPluList writes the
 * bytes and returns a message for the user. The tests take these stages one by one, so the export
 * test can use the first two to work out the file it expects.
 */
#include <QFile>
#include <QtTest>

#include "masterdata/plu_list.h"
#include "masterdata_helper.h"
#include "store/text_encoding.h"
#include "weighed/weighed_goods.h"

using namespace masterdata;
using weighed::WeightUnit;

namespace {

const QString Catalogue = QStringLiteral("商品基本信息");
const QString Stock = QStringLiteral("库存表");

// Needs no catalogue or stock record for the barcode, which lets a test mark goods known only by
// their weighing record.
void MarkWeighed(FreshShopDb &shop, const QString &barcode, int plu, WeightUnit unit) {
  QCOMPARE(weighed::WriteWeighedGoods(*shop.db, barcode, weighed::WeighedGoods{barcode, unit, plu}),
           QString());
}

// A stock record of barcode, name and selling price (售价, column 11).
void AddStock(FreshShopDb &shop, const QString &barcode, const QString &name,
              const QString &price) {
  // In stock the name sits at index 4, where the catalogue has it at index 3. The price is the
  // eleventh text, index 10.
  shop.Insert(Stock, {"生鲜", "", barcode, "", name, "", "", "", "", "1", price});
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so callers compare
// with content that is not empty.
QByteArray FileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

class PluListTest : public QObject {
  Q_OBJECT
 private slots:
  // The goods differ in which tables know them, so each row expected below shows one rule for
  // finding the name or the price.
  void listsEveryWeighedGoodsByPlu() {
    FreshShopDb shop;
    shop.Insert(Catalogue, {"生鲜", "", "2000001", "苹果"});
    shop.Insert(Catalogue, {"生鲜", "", "2000001", "青苹果"});
    shop.Insert(Catalogue, {"生鲜", "", "2000002", "香蕉"});
    AddStock(shop, "2000001", "苹果", "6.8");
    AddStock(shop, "2000001", "苹果", "9.9");
    AddStock(shop, "2000002", "香蕉", "3.456");
    AddStock(shop, "2000003", "散装花生", "12");
    AddStock(shop, "2000004", "鸡蛋", "");
    // In stock but not marked as weighed, so it must not appear in the list.
    AddStock(shop, "6901", "可乐", "3");
    // Marked out of order on purpose of the check: the result must run 3, 4, 5, 12, 100. Sorted as
    // text, 100 and 12 would come before 3.
    MarkWeighed(shop, "2000001", 12, WeightUnit::Kilogram);
    MarkWeighed(shop, "2000002", 3, WeightUnit::Jin);
    MarkWeighed(shop, "2000003", 100, WeightUnit::Gram);
    MarkWeighed(shop, "2000004", 4, WeightUnit::Kilogram);
    MarkWeighed(shop, "2000005", 5, WeightUnit::Kilogram);  // known only by its record

    QStringList rows;
    for (const PluListEntry &entry : ReadPluList(*shop.db)) {
      // Joined with bars, empty fields stay visible: a goods without name and price reads
      // "5|||kg".
      rows.append(
          QStringList{QString::number(entry.plu), entry.name, entry.price, entry.unit}.join('|'));
    }
    QCOMPARE(rows, (QStringList{
                       "3|香蕉|3.46|斤",   // the price to the cent, half up
                       "4|鸡蛋||kg",       // unpriced in stock: no price to send
                       "5|||kg",           // neither in the catalogue nor in stock
                       "12|苹果|6.80|kg",  // the first catalogue record, the first stock record
                       "100|散装花生|12.00|g",  // not in the catalogue: its stock name
                   }));
  }

  void namesStayOneField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "苹果"
                           << "苹果";
    QTest::newRow("tab") << "苹果\t特级"
                         << "苹果 特级";
    QTest::newRow("line feed") << "苹果\n特级"
                               << "苹果 特级";
    // Each of the two characters becomes a blank of its own, so two blanks are expected; runs are
    // not collapsed.
    QTest::newRow("carriage return and line feed") << "苹果\r\n特级"
                                                   << "苹果  特级";
    QTest::newRow("unicode line separator") << QString("苹果") + QChar(0x2028) + "特级"
                                            << "苹果 特级";
    // Quotes are left to the file format: the CSV escapes them, the text format writes them as
    // they are.
    QTest::newRow("quote stays") << "\"红\"苹果"
                                 << "\"红\"苹果";
  }
  void namesStayOneField() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QCOMPARE(PluListName(name), field);
  }

  void csvIsLikeTheOtherExports() {
    // The names hold what could break a CSV row: a tab, quotes with a comma and a line feed, and a
    // leading equals sign that a spreadsheet would take for a formula.
    const QList<PluListEntry> entries = {
        {7, "苹果\t特级", "6.80", "kg"}, {8, "\"红\",\n富士", "12.00", "斤"}, {9, "=1+1", "", "g"}};
    const QByteArray bytes = PluListBytes(entries, PluListFormat::Csv);
    // The file opens with the UTF-8 byte order mark and a heading row. In goods 8 the line feed
    // becomes a blank first, then the quotes are doubled and the field is quoted. In goods 9 an
    // apostrophe goes before the equals sign and the field is quoted; its empty price leaves two
    // commas together.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF"
                               "PLU,商品名称,单价,单位\r\n"
                               "7,苹果 特级,6.80,kg\r\n"
                               "8,\"\"\"红\"\", 富士\",12.00,斤\r\n"
                               "9,\"'=1+1\",,g\r\n"));
  }

  void textIsTabSeparatedGb18030() {
    // 𠮷 lies outside the Basic Multilingual Plane and takes four bytes in GB18030, so it shows
    // that such names survive the encoding.
    const QList<PluListEntry> entries = {{7, "苹果\t特级", "6.80", "kg"},
                                         {8, "\"红\"\n富士", "12.00", "斤"},
                                         {9, "𠮷野家", "", "g"}};
    const QByteArray bytes = PluListBytes(entries, PluListFormat::Text);
    // Unlike the CSV there is no heading row, and quotes are neither doubled nor wrapped.
    QCOMPARE(bytes, store::ToGb18030(QStringLiteral("7\t苹果 特级\t6.80\tkg\r\n"
                                                    "8\t\"红\" 富士\t12.00\t斤\r\n"
                                                    "9\t𠮷野家\t\tg\r\n")));
    // Three tabs and one line end per goods, whatever the names held.
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting the raw bytes works because no multi-byte GB18030 character contains the byte of a
    // tab or line feed. Three goods give four pieces, the last one empty after the final line end.
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i) QCOMPARE(lines[i].count('\t'), 3);
    QCOMPARE(store::FromGb18030(bytes).section('\t', 1, 1), QStringLiteral("苹果 特级"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
  }

  void exportWritesTheFileAndSaysHowMany_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("csv") << int(PluListFormat::Csv);
    QTest::newRow("text") << int(PluListFormat::Text);
  }
  void exportWritesTheFileAndSaysHowMany() {
    QFETCH(int, format);
    FreshShopDb shop;
    // The target lies outside the shop's run directory, because exporting over a file in there is
    // refused, as exportRefusesTheShopsFiles checks.
    QTemporaryDir elsewhere;
    store::Shop place{*shop.db, shop.dir.path()};
    const QString path = elsewhere.filePath("plu.txt");

    // With nothing weighed the export stops with a message and must not leave an empty file
    // behind.
    QCOMPARE(ExportPluList(place, path, PluListFormat(format)),
             QStringLiteral("错误：还没有计重商品，没有可导出的PLU。"));
    QVERIFY(!QFile::exists(path));

    shop.Insert(Catalogue, {"生鲜", "", "2000001", "苹果"});
    AddStock(shop, "2000001", "苹果", "6.8");
    MarkWeighed(shop, "2000001", 12, WeightUnit::Kilogram);
    // This goods has a PLU but no stock record, so it is exported with an empty price and counted
    // as the 1 unpriced of 2.
    MarkWeighed(shop, "2000002", 13, WeightUnit::Kilogram);
    QCOMPARE(ExportPluList(place, path, PluListFormat(format)),
             QStringLiteral("提示：已导出 2 种计重商品的PLU到 %1；其中 1 "
                            "种尚无售价，单价空着，请先进货定价后再导出。")
                 .arg(path));
    // The layout has its own tests above; here it only matters that the file holds exactly the
    // bytes built from the current list.
    QCOMPARE(FileBytes(path), PluListBytes(ReadPluList(*shop.db), PluListFormat(format)));

    // A price is enough to drop the warning, even though this goods still has no name. The export
    // goes to the same path again, where the first file already lies.
    AddStock(shop, "2000002", "", "1");
    QCOMPARE(ExportPluList(place, path, PluListFormat(format)),
             QStringLiteral("提示：已导出 2 种计重商品的PLU到 %1。").arg(path));
  }

  // The shop's own files are never overwritten by an export, and a folder that is not there
  // is said so; the file is left as it was.
  void exportRefusesTheShopsFiles() {
    FreshShopDb shop;
    store::Shop place{*shop.db, shop.dir.path()};
    // With a weighed goods present, the errors below cannot come from the list being empty.
    MarkWeighed(shop, "2000001", 12, WeightUnit::Kilogram);
    const QString config = shop.dir.filePath("config.ini");
    {
      // The inner block closes the file, so its text is written out before the export is tried.
      QFile file(config);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[选项]\n");
    }
    const QString refusal = ExportPluList(place, config, PluListFormat::Text);
    // Only the start and the mention of the run directory are compared, so the rest of the wording
    // may change.
    QVERIFY2(refusal.startsWith(QStringLiteral("错误：")) &&
                 refusal.contains(QStringLiteral("运行目录")),
             qPrintable(refusal));
    QCOMPARE(FileBytes(config), QByteArray("[选项]\n"));
    const QString missing = ExportPluList(place, "/nonexistent-folder/plu.csv", PluListFormat::Csv);
    QVERIFY2(missing.startsWith(QStringLiteral("错误：")), qPrintable(missing));
  }
};

QTEST_GUILESS_MAIN(PluListTest)
#include "tst_plu_list.moc"
