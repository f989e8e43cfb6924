#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "labels/label_content.h"
#include "labels/label_goods.h"
#include "labels/label_records.h"
#include "members/member_options.h"
#include "pricing/adjust_price.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/weighed_goods.h"

using namespace labels;

// Which goods get a label and what the program remembers of the labels printed, on a fresh
// shop database (both engines).
class LabelGoodsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;
  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 30)};

  void AddStock(const QString &category, const QString &barcode, const QString &name,
                const QString &price, const QString &packing = QString(),
                const QString &unit = QString(), const QString &mainParameter = QString(),
                const QString &parameter = QString()) {
    m_db->Exec(
        QStringLiteral(
            "INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"单位\",\"规格型号\","
            "\"主要参数\",\"参数\",\"进价\",\"售价\",\"批发价\",\"数量\") "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,'1',?8,'',  '10')"),
        {category, barcode, name, unit, packing, mainParameter, parameter, price});
  }
  void AddCatalogue(const QString &barcode, const QString &name, const QString &origin,
                    const QString &packing = QString(), const QString &unit = QString()) {
    m_db->Exec(QStringLiteral("INSERT INTO \"商品基本信息\" "
                              "(\"商品条码\",\"商品名称\",\"产地\",\"规格型号\",\"单位\") "
                              "VALUES (?1,?2,?3,?4,?5)"),
               {barcode, name, origin, packing, unit});
  }
  static QStringList Barcodes(const QList<LabelGoods> &goods) {
    QStringList codes;
    for (const LabelGoods &g : goods) codes.append(g.barcode);
    return codes;
  }
  void Adjust(const QString &barcode, const QString &name, const QString &oldPrice,
              const QString &newPrice) {
    pricing::AdjustRequest request;
    request.barcode = barcode;
    request.name = name;
    request.oldSellingPrice = oldPrice;
    request.newSellingPrice = newPrice;
    request.reason = pricing::MarketPriceReason;
    QCOMPARE(pricing::AdjustPrice(*m_db, request, m_moment), QString());
  }
  void AddPurchase(const QString &number, const QString &supplier,
                   const QList<QStringList> &lines) {
    m_db->Exec(QStringLiteral(
                   "INSERT INTO %1 (\"自动单号\",\"供货商\",\"品类数\",\"总金额\",\"录入时间\") "
                   "VALUES (?1,?2,?3,'123.4','2026年3月5日9时30分')")
                   .arg(store::Quoted(store::YearTableName(2026, store::PurchasesSuffix))),
               {number, supplier, QString::number(lines.size())});
    for (const QStringList &line : lines) {
      m_db->Exec(
          QStringLiteral(
              "INSERT INTO %1 (\"自动单号\",\"条码\",\"商品名称\",\"进价\",\"数量\",\"赠品\") "
              "VALUES (?1,?2,?3,'1','5',?4)")
              .arg(store::Quoted(store::YearTableName(2026, store::PurchaseLinesSuffix))),
          {number, line[0], line[1], line.value(2)});
    }
  }
  qint64 Records() { return m_db->RecordCount(store::LabelPrintsTable); }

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

  // Each goods once, at the price of its first stock record; goods without a price none.
  void pricedGoodsOncePerGoods() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("饮料", "690", "可乐", "9");
    AddStock("饮料", "690", "可乐（大）", "5");
    AddStock("饮料", "691", "雪碧", "");
    AddStock("零食", "692", "薯片", "6.5");
    const QList<LabelGoods> goods = PricedGoods(*m_db);
    QCOMPARE(Barcodes(goods), QStringList({"690", "690", "692"}));
    QCOMPARE(goods[0].name, QStringLiteral("可乐"));
    QCOMPARE(goods[0].price, QStringLiteral("3"));
    QCOMPARE(goods[1].name, QStringLiteral("可乐（大）"));
    QCOMPARE(goods[2].category, QStringLiteral("零食"));
  }

  void byCategory() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("零食", "692", "薯片", "6.5");
    AddStock("饮料", "693", "果汁", "4");
    AddStock("日用", "694", "毛巾", "");  // a category of unpriced goods only
    QCOMPARE(LabelCategories(*m_db), QStringList({"零食", "饮料"}));
    QCOMPARE(Barcodes(GoodsOfCategory(*m_db, "饮料")), QStringList({"690", "693"}));
    QCOMPARE(Barcodes(GoodsOfCategory(*m_db, "日用")), QStringList());
  }

  // Picked goods come in the order picked; gone or unpriced ones are left out. Many goods
  // are read in one walk and give the same.
  void byKeys_data() {
    QTest::addColumn<int>("unknown");
    QTest::newRow("a few, looked up one by one") << 2;
    QTest::newRow("many, read in one walk") << 300;
  }
  void byKeys() {
    QFETCH(int, unknown);
    AddStock("饮料", "690", "可乐", "3");
    AddStock("饮料", "691", "雪碧", "");
    AddStock("零食", "692", "薯片", "6.5");
    AddStock("零食", "692", "薯片", "7");
    QList<GoodsKey> keys{{"692", "薯片"}, {"691", "雪碧"}, {"690", "可乐"}, {"690", "雪碧"}};
    for (int i = 0; i < unknown; ++i) keys.append({QStringLiteral("X%1").arg(i), "无"});
    const QList<LabelGoods> goods = GoodsOfKeys(*m_db, keys);
    QCOMPARE(Barcodes(goods), QStringList({"692", "690"}));
    QCOMPARE(goods[0].price, QStringLiteral("6.5"));
  }

  // What the stock record does not keep comes from the catalogue; a grade is named by the
  // stock record's 主要参数; goods by weight say their unit of weight.
  void labelTextsOfGoods() {
    AddStock("饮料", "690", "可乐", "3", "500ml", "瓶");
    AddCatalogue("690", "可乐", "上海", "330ml", "罐");
    AddStock("粮油", "693", "大米", "89", "", "", "主要参数", "一级");
    AddCatalogue("693", "大米", "黑龙江五常", "5kg", "袋");
    AddStock("酒水", "694", "白酒", "128", "", "", "酒精度", "52%vol");
    AddStock("水果", "2000123", "苹果", "12.8", "", "个");
    QCOMPARE(weighed::WriteWeighedGoods(
                 *m_db, "2000123", weighed::WeighedGoods{"2000123", weighed::WeightUnit::Jin, 123}),
             QString());
    const QList<LabelGoods> goods = PricedGoods(*m_db);
    QCOMPARE(goods.size(), 4);
    QCOMPARE(goods[0].origin, QStringLiteral("上海"));
    QCOMPARE(goods[0].packingSize, QStringLiteral("500ml"));
    QCOMPARE(goods[0].unit, QStringLiteral("瓶"));
    QVERIFY(goods[0].grade.isEmpty());
    QCOMPARE(goods[1].packingSize, QStringLiteral("5kg"));
    QCOMPARE(goods[1].unit, QStringLiteral("袋"));
    QCOMPARE(goods[1].gradeCaption, QStringLiteral("等级"));
    QCOMPARE(goods[1].grade, QStringLiteral("一级"));
    QCOMPARE(goods[2].gradeCaption, QStringLiteral("酒精度"));
    QCOMPARE(goods[2].grade, QStringLiteral("52%vol"));
    QVERIFY(goods[2].origin.isEmpty());
    QVERIFY(goods[3].weighed);
    QCOMPARE(goods[3].unit, QStringLiteral("斤"));
    QCOMPARE(ContentOf(goods[3], {}, QDate(2026, 3, 5)).priceCaption,
             QStringLiteral("零售价（元/斤）"));
  }

  // Labels out of date: never printed, or printed at another price than the 售价 now. After a
  // print none; after a price adjustment exactly the adjusted goods.
  void changedSinceLastPrint() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("饮料", "691", "雪碧", "3.5");
    AddStock("零食", "692", "薯片", "6.5");
    AddStock("零食", "693", "饼干", "");
    QCOMPARE(Barcodes(GoodsChangedSinceLastPrint(*m_db)), QStringList({"690", "691", "692"}));
    QCOMPARE(RecordPrintedLabels(*m_db, GoodsOfKeys(*m_db, {{"690", "可乐"}, {"691", "雪碧"}}),
                                 "boss", m_moment),
             QString());
    QCOMPARE(Barcodes(GoodsChangedSinceLastPrint(*m_db)), QStringList({"692"}));
    Adjust("691", "雪碧", "3.5", "3.8");
    const QList<LabelGoods> changed = GoodsChangedSinceLastPrint(*m_db);
    QCOMPARE(Barcodes(changed), QStringList({"691", "692"}));
    QCOMPARE(changed[0].price, QStringLiteral("3.8"));
    QCOMPARE(changed[0].lastPrinted, QStringLiteral("3.5"));
    // The same money written another way is the same price.
    m_db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"售价\" = '3.00' WHERE \"条码\" = '690'"));
    QCOMPARE(Barcodes(GoodsChangedSinceLastPrint(*m_db)), QStringList({"691", "692"}));
    // Printed again at the new price: the newest label counts.
    QCOMPARE(RecordPrintedLabels(*m_db, changed, "boss", m_moment.addSecs(60)), QString());
    QCOMPARE(Barcodes(GoodsChangedSinceLastPrint(*m_db)), QStringList());
    // A price taken back to the one of an older label still differs from the newest.
    Adjust("691", "雪碧", "3.8", "3.5");
    QCOMPARE(Barcodes(GoodsChangedSinceLastPrint(*m_db)), QStringList({"691"}));
  }

  // One record per goods with what was printed, when and by whom.
  void recordsOnePerGoods() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("零食", "692", "薯片", "6.5");
    QCOMPARE(RecordPrintedLabels(*m_db, PricedGoods(*m_db), "anna", m_moment), QString());
    const store::Rows rows = m_db->Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                             .arg(store::Quoted(store::LabelPrintsTable)));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], QStringList({"690", "可乐", "3", store::DateTimeText(m_moment), "anna"}));
    QCOMPARE(rows[1], QStringList({"692", "薯片", "6.5", store::DateTimeText(m_moment), "anna"}));
    QCOMPARE(LastPrintedPrices(*m_db).value({"692", "薯片"}), QStringLiteral("6.5"));
  }

  // A write that fails half-way leaves no record: the labels stay out of date.
  void recordingIsWholeOrNothing() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("饮料", "691", "雪碧", "3.5");
    AddStock("零食", "692", "薯片", "6.5");
    FailWrites(*m_db, store::LabelPrintsTable, "INSERT", "disk full", "NEW.\"条码\" = '692'");
    const QString failure = RecordPrintedLabels(*m_db, PricedGoods(*m_db), "boss", m_moment);
    QVERIFY2(failure.contains("disk full"), qPrintable(failure));
    QCOMPARE(Records(), 0);
    QCOMPARE(GoodsChangedSinceLastPrint(*m_db).size(), 3);
  }

  // The year's purchases, newest first and without their amounts; a purchase's goods once
  // each, at their selling price now.
  void fromPurchase() {
    AddStock("饮料", "690", "可乐", "3");
    AddStock("饮料", "691", "雪碧", "3.5");
    AddStock("零食", "692", "薯片", "6.5");
    AddStock("零食", "693", "饼干", "");
    AddPurchase("2026030509001", "城东批发", {{"690", "可乐"}});
    AddPurchase("2026030509002", "城西批发",
                {{"692", "薯片"},
                 {"690", "可乐"},
                 {"692", "薯片", "1"},
                 {"693", "饼干"},
                 {"699", "已删除"}});
    const QList<PurchaseChoice> purchases = PurchasesOfYear(*m_db, 2026);
    QCOMPARE(purchases.size(), 2);
    QCOMPARE(purchases[0].autoNumber, QStringLiteral("2026030509002"));
    QCOMPARE(purchases[0].supplier, QStringLiteral("城西批发"));
    QCOMPARE(purchases[0].lineCount, QStringLiteral("5"));
    QCOMPARE(purchases[1].autoNumber, QStringLiteral("2026030509001"));
    QCOMPARE(PurchasesOfYear(*m_db, 2025).size(), 0);
    Adjust("690", "可乐", "3", "3.2");
    const QList<LabelGoods> goods = GoodsOfPurchase(*m_db, 2026, "2026030509002");
    QCOMPARE(Barcodes(goods), QStringList({"692", "690"}));
    QCOMPARE(goods[1].price, QStringLiteral("3.2"));
    QCOMPARE(GoodsOfPurchase(*m_db, 2026, "nothing").size(), 0);
  }

  // The member price on labels: the regular members' rate, else the first class with one.
  void memberPriceRule_data() {
    QTest::addColumn<int>("regular");
    QTest::addColumn<int>("silver");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("percent");
    QTest::newRow("no rates") << 100 << 100 << "" << 100;
    QTest::newRow("regular members") << 95 << 90 << "会员价" << 95;
    QTest::newRow("silver only") << 100 << 90 << "银卡会员价" << 90;
  }
  void memberPriceRule() {
    QFETCH(int, regular);
    QFETCH(int, silver);
    QFETCH(QString, caption);
    QFETCH(int, percent);
    QCOMPARE(members::WriteMemberOptions(
                 *m_db, {{"普通会员", regular}, {"银卡会员", silver}, {"金卡会员", 100}}, 1),
             QString());
    const MemberPriceRule rule = LabelMemberPrice(store::Shop{*m_db, m_dir.path()});
    QCOMPARE(rule.caption, caption);
    QCOMPARE(rule.percent, percent);
  }
};

QTEST_GUILESS_MAIN(LabelGoodsTest)
#include "tst_label_goods.moc"
