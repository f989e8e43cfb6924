#include <QtTest>


#include "goods_import_helper.h"
#include "imports/import_fields.h"
#include "masterdata/parameter_lists.h"
#include "store/barcode_library.h"
#include "store/barcode_library_import.h"
#include "store/shop.h"
#include "summary_checks_helper.h"

namespace {

const QString Header = QStringLiteral("条码,商品名称,商品类别,进价,售价,批发价,数量,PLU,计重\r\n");
// Goods the shop holds: 可乐 priced and counted, 雪碧 priced but never taken into stock,
// 芬达 as the file has it, and 苹果 weighed on PLU 5.
const QString Cola = QStringLiteral("4006381333931");
const QString Sprite = QStringLiteral("6920584471017");
const QString Fanta = QStringLiteral("6902538005141");
const QString Apple = QStringLiteral("1000");
const QString Water = QStringLiteral("6901028075831");

void StockTheShop(ImportFixture &f) {
  f.AddCatalogue(Cola, "可乐", "饮料");
  f.AddStock(Cola, "可乐", "饮料", "2", "3", "2.8", "10");
  f.AddCatalogue(Sprite, "雪碧", "饮料");
  f.AddStock(Sprite, "雪碧", "饮料", "", "3", "", "");
  f.AddCatalogue(Fanta, "芬达", "饮料");
  f.AddStock(Fanta, "芬达", "饮料", "2", "3.50", "", "6");
  f.AddCatalogue(Apple, "苹果", "水果", "kg");
  f.AddStock(Apple, "苹果", "水果", "6", "9.8", "", "20.5", "kg");
  QCOMPARE(weighed::WriteWeighedGoods(*f.db, Apple, weighed::WeighedGoods{Apple, weighed::WeightUnit::Kilogram, 5}),
           QString());
}

// Adds one of each, changes two, leaves one, refuses one.
const QString MixedFile = Header + QStringLiteral(
    "6901028075831,矿泉水,饮料,1,2,,24,,\r\n"
    "4006381333931,,碳酸饮料,2.2,3.5,,10,,\r\n"
    "6920584471017,雪碧,,1.8,,2.5,12,,\r\n"
    "6902538005141,芬达,饮料,2,3.5,,,,\r\n"
    "6901234567890,坏码,饮料,1,2,,,,\r\n");

}  // namespace

// The import's rules against a shop: what each row adds, changes or is refused for, what the
// dry run lists, what the import writes into the tables, and that it can be run again, be
// cancelled, or fail half-way without leaving half a batch.
class GoodsImportTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row the shop's data refuses is listed with its reason; the good row beside it goes
  // in, the refused one leaves nothing behind.
  void refusesRowsAgainstTheShop_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no name and no library") << "1001,,饮料,1,2,,,,"
                                            << "缺少商品名称（百万条码库未载入，无法按条码补全）";
    QTest::newRow("a blank in the name") << "1001,可口 可乐,饮料,1,2,,,," << "条目中不允许存在空格";
    QTest::newRow("a blank in the category") << "1001,可乐,碳酸 饮料,1,2,,,," << "条目中不允许存在空格";
    QTest::newRow("PLU of letters") << "1001,梨,水果,1,2,,,A1,是"
                                    << "PLU只能由数字组成（1～99999）";
    QTest::newRow("PLU zero") << "1001,梨,水果,1,2,,,000,是" << "PLU不能为0（1～99999）";
    QTest::newRow("PLU too large") << "1001,梨,水果,1,2,,,100000,是" << "PLU不能大于99999";
    QTest::newRow("PLU of other goods") << "1001,梨,水果,1,2,,,5,"
                                        << "PLU 5 已被商品“苹果”（条码 1000）使用，请换一个PLU";
    QTest::newRow("weighed without a PLU") << "1001,梨,水果,1,2,,,,是"
                                           << "计重商品须填写PLU（条码秤上的商品编号，1～99999）";
    QTest::newRow("PLU on goods by the piece") << "1001,梨,水果,1,2,,,8,否"
                                               << "PLU只用于计重商品（计重一栏为“否”）";
    QTest::newRow("part of a piece") << "1001,梨,水果,1,2,,2.5,,"
                                     << "数量“2.5”不是整数（按件卖的商品只能按整数入库）";
    QTest::newRow("a weight beyond the scale") << "1001,梨,水果,1,2,,1000,8,kg" << "重量不能超过999.999";
    QTest::newRow("stock without a purchase price")
        << "1001,梨,水果,,2,,5,," << "有数量时须有进价和售价（数量作为期初进货入库）";
    QTest::newRow("stock without a selling price")
        << "1001,梨,水果,1,,,5,," << "有数量时须有进价和售价（数量作为期初进货入库）";
    QTest::newRow("stock sold at its purchase price")
        << "1001,梨,水果,2,2,,5,," << "售价不能低于或等于进价，请重新设定价格";
    QTest::newRow("renaming goods whose stock record went its own way")
        << "1000,红苹果,,,,,,,"
        << "库存记录的单位或规格型号与商品资料不一致，无法改名，请先在商品页核对";
  }
  void refusesRowsAgainstTheShop() {
    QFETCH(QString, row);
    QFETCH(QString, reason);
    ImportFixture f;
    StockTheShop(f);
    // The weighed apple's stock record counts in 斤 while its catalogue says kg.
    f.db->Exec("UPDATE \"库存表\" SET \"单位\" = '斤' WHERE \"条码\" = '1000'");
    const QString barcode = row.section(u',', 0, 0);
    const QStringList before = f.Everything();
    const imports::SheetGoods goods = f.CsvGoods(Header + "96385074,香蕉,水果,3,5,,,,\r\n" + row + "\r\n");
    const imports::DryRun dryRun = f.DryRun(goods);
    QCOMPARE(dryRun.error, QString());
    QCOMPARE(ListedTexts(dryRun.refused),
             QStringList{QStringLiteral("3 %1 %2: %3").arg(barcode, row.section(u',', 1, 1), reason)});
    QCOMPARE(dryRun.added.size(), 1);
    QCOMPARE(f.Everything(), before);  // the dry run writes nothing

    const imports::ImportOutcome outcome = f.Import(goods);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.added, 1);
    QCOMPARE(ListedTexts(outcome.refused), ListedTexts(dryRun.refused));
    QCOMPARE(f.db->Query("SELECT \"商品名称\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1", {barcode}),
             barcode == Apple ? store::Rows{{"苹果"}} : store::Rows{});
    QCOMPARE(f.db->Query("SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1", {barcode}),
             barcode == Apple ? store::Rows{{"苹果"}} : store::Rows{});
    QCOMPARE(f.db->RecordCount(store::YearTableName(2026, store::PurchasesSuffix)), 0);
  }

  // The dry run lists each added row with what it sets, each changed one with old → new,
  // and what a row asks for that is not done; it counts the unchanged ones and writes nothing.
  void dryRunListsAddedChangedAndRefused() {
    ImportFixture f;
    StockTheShop(f);
    const QStringList before = f.Everything();
    const imports::DryRun dryRun = f.DryRun(f.CsvGoods(MixedFile));
    QCOMPARE(ListedTexts(dryRun.added),
             QStringList{"2 6901028075831 矿泉水: 商品类别 饮料；商品名称 矿泉水；售价 2；进价 1；"
                         "数量 24（期初进货，供货商商品导入）"});
    QCOMPARE(ListedTexts(dryRun.changed),
             QStringList({"3 4006381333931 可乐: 商品类别 饮料 → 碳酸饮料；售价 3 → 3.5"
                          "（进价2.2未改，现为2，进价随进货单变化）",
                          "4 6920584471017 雪碧: 批发价 （无）→ 2.5；进价 （无）→ 1.8；"
                          "数量 （无）→ 12（期初进货，供货商商品导入）"}));
    QCOMPARE(ListedTexts(dryRun.refused),
             QStringList{"6 6901234567890 坏码: 条码6901234567890的校验位不正确（13位商品条码的最后一位不符）"});
    QCOMPARE(dryRun.unchanged, 1);
    QCOMPARE(imports::DryRunMessage(dryRun),
             QStringLiteral("提示：试导入：将新增1种商品，修改2种，1种不变，拒绝1行（原因见“拒绝”一栏）。"
                            "核对无误后点击“开始导入”。"));
    QCOMPARE(f.Everything(), before);
  }

  // The import writes what the dry run listed, through the program's own records: the new
  // goods, a price adjustment for the changed price, a purchase document for the opening stock.
  void importWritesWhatTheDryRunListed() {
    ImportFixture f;
    StockTheShop(f);
    const imports::ImportOutcome outcome = f.Import(f.CsvGoods(MixedFile));
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.added, 1);
    QCOMPARE(outcome.changed, 2);
    QCOMPARE(outcome.unchanged, 1);
    QCOMPARE(outcome.purchaseNumbers.size(), 1);
    const QString number = outcome.purchaseNumbers.first();
    QCOMPARE(imports::OutcomeMessage(outcome),
             QStringLiteral("提示：导入完成：新增1种商品，修改2种，1种不变，拒绝1行；期初库存记入进货单%1。")
                 .arg(number));
    QCOMPARE(f.Rows("商品基本信息", "\"商品类别\",\"商品条码\",\"商品名称\",\"单位\""),
             store::Rows({{"碳酸饮料", Cola, "可乐", "瓶"}, {"饮料", Sprite, "雪碧", "瓶"},
                          {"饮料", Fanta, "芬达", "瓶"}, {"水果", Apple, "苹果", "kg"},
                          {"饮料", Water, "矿泉水", ""}}));
    QCOMPARE(f.Rows("库存表", "\"商品类别\",\"条码\",\"商品名称\",\"进价\",\"售价\",\"批发价\",\"数量\""),
             store::Rows({{"碳酸饮料", Cola, "可乐", "2", "3.5", "2.8", "10"},
                          {"饮料", Sprite, "雪碧", "1.8", "3", "2.5", "12"},
                          {"饮料", Fanta, "芬达", "2", "3.50", "", "6"},
                          {"水果", Apple, "苹果", "6", "9.8", "", "20.5"},
                          {"饮料", Water, "矿泉水", "1", "2", "", "24"}}));
    // One adjustment per changed price, with the prices it replaced and the owner's name.
    QCOMPARE(f.YearRows(store::AdjustmentsSuffix,
                        "\"单号\",\"条码\",\"商品名称\",\"原发价\",\"原售价\",\"新发价\",\"新售价\",\"原因\",\"操作员\""),
             store::Rows({{"1", Cola, "可乐", "2.8", "3", "", "3.5", "2", "boss"},
                          {"2", Sprite, "雪碧", "", "3", "2.5", "", "2", "boss"}}));
    QCOMPARE(f.YearRows(store::PurchasesSuffix, "\"自动单号\",\"供货商\",\"品类数\",\"总金额\",\"操作员\""),
             store::Rows({{number, "商品导入", "2", "45.6", "boss"}}));
    QCOMPARE(f.YearRows(store::PurchaseLinesSuffix,
                        "\"自动单号\",\"条码\",\"商品名称\",\"进价\",\"零售价\",\"批发价\",\"数量\",\"小计\""),
             store::Rows({{number, Water, "矿泉水", "1", "2", "", "24", "24"},
                          {number, Sprite, "雪碧", "1.8", "3", "2.5", "12", "21.6"}}));
    // The category typed into the file joins the category list, as from the goods form.
    QVERIFY(masterdata::ParameterValues(*f.db, masterdata::CategoryKind).contains("碳酸饮料"));
    // The purchase of the opening stock reaches the charts' and reports' summaries.
    QCOMPARE(summary_checks::YearMismatch(*f.db, 2026, false, {ImportFixture::Moment().date()}), QString());
  }

  // Importing the same file again changes nothing, in every encoding and from a workbook:
  // the dry run says so first, and the second import writes nothing.
  void secondImportChangesNothing_data() {
    QTest::addColumn<int>("encoding");  // -1: a workbook
    QTest::newRow("UTF-8") << int(Encoding::Utf8);
    QTest::newRow("UTF-8 with BOM") << int(Encoding::Utf8Bom);
    QTest::newRow("GB18030") << int(Encoding::Gb18030);
    QTest::newRow("xlsx") << -1;
  }
  void secondImportChangesNothing() {
    QFETCH(int, encoding);
    ImportFixture f;
    const QString text = QStringLiteral(
        "条码,品名,类别,成本价,零售价,库存,供应商,PLU,计重\r\n"
        "6901028075831,矿泉水,饮料,1,2,24,城东批发,,\r\n"
        "96385074,\"饼干,原味\",零食,3.5,5.9,,城东批发,,\r\n"
        "12345670,无价之宝,杂货,,,,,,\r\n"
        "2001,散装大米,粮油,3,4.6,50.5,,12,斤\r\n");
    const QString path =
        encoding >= 0
            ? WriteBytes(f.dir.path(), "goods.csv", Encoded(text, Encoding(encoding)))
            : WriteXlsx(f.dir.path(), "goods.xlsx",
                        {{"条码", "品名", "类别", "成本价", "零售价", "库存", "供应商", "PLU", "计重"},
                         {6901028075831.0, "矿泉水", "饮料", 1, 2, 24, "城东批发"},
                         {96385074, "饼干,原味", "零食", 3.5, 5.9, {}, "城东批发"},
                         {12345670, "无价之宝", "杂货"},
                         {2001, "散装大米", "粮油", 3, 4.6, 50.5, {}, 12, "斤"}});
    const imports::SheetGoods goods = f.GoodsOf(path);
    const imports::ImportOutcome first = f.Import(goods);
    QCOMPARE(first.error, QString());
    QCOMPARE(first.added, 4);
    QCOMPARE(first.purchaseNumbers.size(), 2);
    QCOMPARE(f.Rows("库存表", "\"条码\",\"商品名称\",\"进价\",\"售价\",\"数量\""),
             store::Rows({{"96385074", "饼干,原味", "3.5", "5.9", ""},
                          {"6901028075831", "矿泉水", "1", "2", "24"},
                          {"2001", "散装大米", "3", "4.6", "50.5"}}));
    QCOMPARE(f.YearRows(store::PurchasesSuffix, "\"供货商\",\"品类数\""),
             store::Rows({{"城东批发", "1"}, {"商品导入", "1"}}));
    const std::optional<weighed::WeighedGoods> rice = weighed::WeighedGoodsOf(*f.db, "2001");
    QVERIFY(rice.has_value());
    QCOMPARE(rice->unit, weighed::WeightUnit::Jin);
    QCOMPARE(rice->plu, 12);

    const QStringList after = f.Everything();
    const imports::DryRun dryRun = f.DryRun(f.GoodsOf(path));
    QCOMPARE(imports::DryRunMessage(dryRun), QStringLiteral("提示：没有需要导入的内容：4种商品与现有资料相同。"));
    const imports::ImportOutcome second = f.Import(f.GoodsOf(path));
    QCOMPARE(imports::OutcomeMessage(second),
             QStringLiteral("提示：导入完成，没有任何改动：4种商品与现有资料相同。"));
    QCOMPARE(f.Everything(), after);
  }

  // A cancel between batches keeps what was committed and says how far the import got; the
  // rest is as it was.
  void cancelKeepsTheCommittedBatches() {
    ImportFixture f;
    QString text = QStringLiteral("条码,商品名称,售价\r\n");
    for (int i = 0; i < 1200; ++i) {
      text += QStringLiteral("%1,商品%2,%3\r\n").arg(NumberedBarcode(i)).arg(i).arg(1 + i % 9);
    }
    std::atomic<bool> cancel{false};
    const imports::ImportOutcome outcome = imports::RunImport(
        *f.db, f.CsvGoods(text), f.context, [&](int done, int) { cancel = done >= imports::RowsPerBatch; },
        &cancel);
    QVERIFY(outcome.cancelled);
    QCOMPARE(outcome.rowsWritten, imports::RowsPerBatch);
    QCOMPARE(imports::OutcomeMessage(outcome),
             QStringLiteral("提示：导入已取消：文件第501行及之前的500行已导入（新增500种商品，修改0种，0种不变），"
                            "其后700行未导入。"));
    QCOMPARE(f.db->RecordCount("商品基本信息"), 500);
    QCOMPARE(f.db->RecordCount("库存表"), 500);
    QCOMPARE(f.Rows("商品基本信息", "\"商品名称\"").last(), store::Row{"商品499"});
  }

  // A batch that fails is not stored at all; the batches before it stay, and the message
  // says which rows failed and how far the import got.
  void aFailedBatchLeavesTheEarlierOnes() {
    ImportFixture f;
    QString text = QStringLiteral("条码,商品名称,售价,进价,数量\r\n");
    for (int i = 0; i < 1200; ++i) {
      text += QStringLiteral("%1,商品%2,3,2,5\r\n").arg(NumberedBarcode(i)).arg(i);
    }
    FailWrites(*f.db, "库存表", "INSERT", "磁盘已满", "NEW.\"商品名称\" = '商品700'");
    const imports::ImportOutcome outcome = f.Import(f.CsvGoods(text));
    QVERIFY(outcome.error.contains(QStringLiteral("磁盘已满")));
    const QString message = imports::OutcomeMessage(outcome);
    QVERIFY2(message.startsWith(QStringLiteral("错误：导入文件第502至1001行时失败（")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("这一批未导入；文件第501行及之前的500行已导入（新增500种商品，"
                                             "修改0种，0种不变；期初库存记入进货单%1），其后700行未导入。")
                                  .arg(outcome.purchaseNumbers.value(0))),
             qPrintable(message));
    QCOMPARE(f.db->RecordCount("商品基本信息"), 500);
    QCOMPARE(f.db->RecordCount("库存表"), 500);
    QCOMPARE(f.YearRows(store::PurchasesSuffix, "\"品类数\",\"总金额\""), store::Rows({{"500", "5000"}}));
    QCOMPARE(f.db->RecordCount(store::YearTableName(2026, store::PurchaseLinesSuffix)), 500);
  }

  // Goods without a name take the loaded barcode library's, with its unit, packing size and
  // maker, as the goods form fills them; a barcode the library lacks is refused.
  void theLoadedLibraryNamesGoodsWithoutAName() {
    ImportFixture f;
    const QString library = WriteBytes(f.dir.path(), "library.csv",
                                       "96385074,饼干,盒,200g,某食品厂\n12345670,糖果,袋,100g,某糖厂\n");
    QCOMPARE(store::ImportBarcodeCsv(*f.db, library).error, QString());
    store::BarcodeLibrary loaded;
    QVERIFY(loaded.BeginLoad());
    QCOMPARE(loaded.Load(f.db.get()), QString());
    f.context.library = &loaded;
    // Another till imported more after this one loaded its library.
    QCOMPARE(store::ImportBarcodeCsv(*f.db, WriteBytes(f.dir.path(), "more.csv", "4006381333931,可乐,瓶,,乙厂\n")).error,
             QString());
    const imports::SheetGoods goods = f.CsvGoods(QStringLiteral(
        "条码,商品名称,单位,售价\r\n96385074,,,5\r\n12345670,,包,3\r\n4006381333931,,,3\r\n6901028075831,,,2\r\n"));
    const imports::DryRun dryRun = f.DryRun(goods);
    QCOMPARE(ListedTexts(dryRun.added),
             QStringList({"2 96385074 饼干: 商品名称 饼干；单位 盒；规格型号 200g；生产厂家 某食品厂；售价 5（名称取自百万条码库）",
                          "3 12345670 糖果: 商品名称 糖果；单位 包；规格型号 100g；生产厂家 某糖厂；售价 3（名称取自百万条码库）",
                          "4 4006381333931 可乐: 商品名称 可乐；单位 瓶；生产厂家 乙厂；售价 3（名称取自百万条码库）"}));
    QCOMPARE(ListedTexts(dryRun.refused),
             QStringList{"5 6901028075831 : 缺少商品名称（百万条码库中也没有此条码）"});
    QCOMPARE(f.Import(goods).added, 3);
    QCOMPARE(f.Rows("商品基本信息", "\"商品条码\",\"商品名称\",\"单位\",\"规格型号\",\"生产厂家\""),
             store::Rows({{"96385074", "饼干", "盒", "200g", "某食品厂"},
                          {"12345670", "糖果", "包", "100g", "某糖厂"},
                          {"4006381333931", "可乐", "瓶", "", "乙厂"}}));
  }

  // This till remembers the columns chosen for a header, and only for that header.
  void remembersTheMappingOfAHeader() {
    ImportFixture f;
    store::Shop shop{*f.db, f.dir.path()};
    const QStringList header = {"编号", "货品", "价钱", "备注"};
    QCOMPARE(imports::RememberedMapping(shop, header), QList<imports::Field>());
    const QList<imports::Field> mapping = {imports::Field::Barcode, imports::Field::Name,
                                           imports::Field::SellingPrice, imports::Field::None};
    QVERIFY(imports::RememberMapping(shop, header, mapping));
    QCOMPARE(imports::RememberedMapping(shop, header), mapping);
    QCOMPARE(imports::RememberedMapping(shop, {"编号", "货品", "价钱"}), QList<imports::Field>());
    QCOMPARE(imports::RememberedMapping(shop, {"编号", "货品", "价钱", "备注 "}), QList<imports::Field>());
  }
};

QTEST_GUILESS_MAIN(GoodsImportTest)
#include "tst_goods_import.moc"
