/*
 * Checks reports::CategoryGoods and reports::PurchaseHistory against a real database. init() opens
 * a fresh one before every test and every data row, and cleanup() closes and removes it, so a test
 * sees just the rows it added itself. The Add helpers write stock records, purchase headers and
 * purchase lines straight into the tables; a test then calls the report and compares the text
 * cells it returns. Headers and lines are tied together by document number, and both live in
 * tables named after a year.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include <memory>

#include "reports/category_goods.h"
#include "reports/purchase_history.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"

// The stock listing of one category with its margins, and an article's purchase history.
class InventoryRulesTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Must be closed before its files are removed, which is why cleanup() resets it first; m_dir is
  // shared by the whole run.
  std::unique_ptr<store::Database> m_db;

  // A stock record: category, barcode, name, purchase price, selling price, quantity; the
  // other columns carry their own names so that a misplaced column shows.
  void AddStock(const QString &category, const QString &barcode, const QString &name,
                const QString &cost, const QString &price, const QString &quantity,
                const QString &selfSplit = QString()) {
    // The INSERT names no columns, so the values go by position into the table's 16 columns;
    // adding or moving a column in the schema means changing this list too.
    m_db->Exec(QStringLiteral("INSERT INTO \"库存表\" VALUES (?1,'牌',?2,'码',?3,'瓶','500ml',"
                              "'主','参',?4,?5,'批',?6,'小计','综合',?7)"),
               {category, barcode, name, cost, price, quantity, selfSplit});
  }
  void AddPurchaseLine(int year, const QString &number, const QString &barcode,
                       const QString &quantity, const QString &cost, const QString &gift) {
    // A table name cannot be a bound parameter, so it goes in through arg(), which replaces %1 and
    // leaves the ?1 to ?5 placeholders alone.
    m_db->Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\",\"条码\",\"商品名称\",\"数量\",\"进价\","
                              "\"赠品\") VALUES (?1,?2,'货',?3,?4,?5)")
                   .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
               {number, barcode, quantity, cost, gift});
  }
  void AddPurchase(int year, const QString &number, const QString &supplier) {
    m_db->Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\",\"供货商\") VALUES (?1,?2)")
                   .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
               {number, supplier});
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

  // Categories match exactly: barcodes 2 (trailing blank), 3 (another category) and 5 (an extra
  // leading character) drop out, which leaves 1 and 4 in the order they were inserted.
  void listsTheCategoryInTableOrderWithEveryQuantity() {
    AddStock("饮料", "1", "可乐", "2", "3", "0", "1");
    AddStock("饮料 ", "2", "雪碧", "2", "3", "5");
    AddStock("零食", "3", "薯片", "2", "3", "5");
    AddStock("饮料", "4", "果汁", "2", "3", "-1");
    AddStock("ｙ饮料", "5", "牛奶", "2", "3", "5");
    const QList<QStringList> lines = reports::CategoryGoods(*m_db, "饮料", false);
    QCOMPARE(lines.size(), 2);
    // Sold-out goods stay listed; the category itself is not a column.
    QCOMPARE(lines[0].mid(0, 14), (QStringList{"牌", "1", "码", "可乐", "瓶", "500ml", "主", "参",
                                               "2", "3", "批", "0", "小计", "综合"}));
    QCOMPARE(lines[1][reports::BarcodeColumn], QStringLiteral("4"));
    QCOMPARE(lines[1][reports::QuantityColumn], QStringLiteral("-1"));
    // The record's 自拆分 never shows: column 14 is the margin.
    QCOMPARE(lines[0].size(), 16);
    // (3 - 2) / 3: the margin is taken over the selling price; over the cost it would be 50%.
    QCOMPARE(lines[0][reports::MarginRateColumn], QStringLiteral("33.33%"));
    // Trailing blanks in the argument match nothing, so the category asked for is not trimmed
    // either.
    QVERIFY(reports::CategoryGoods(*m_db, "饮料  ", false).isEmpty());
  }

  void marginColumns_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("profit");
    QTest::newRow("10 over 7.5") << "10" << "7.5" << "25%" << "2.5";
    QTest::newRow("3.3 over 2.2") << "3.3" << "2.2" << "33.33%" << "1.1";
    QTest::newRow("sold at a loss") << "5" << "6" << "-20%" << "-1";
    // An empty cost counts as 0, so the whole price is profit: (12.5 - 0) / 12.5 = 100%.
    QTest::newRow("no cost") << "12.5" << "" << "100%" << "12.5";
    // The leading number of the text is used: 8元 reads as 8, giving (8 - 6) / 8 = 25% and a profit
    // of 2.
    QTest::newRow("price with a unit") << "8元" << "6" << "25%" << "2";
    // No finite quotient: the margin stays empty instead of showing inf or nan.
    QTest::newRow("empty price") << "" << "3" << "" << "-3";
    QTest::newRow("zero price") << "0" << "3" << "" << "-3";
    // Both texts read as 0, so the rate would be 0 / 0, while the profit is still 0 - 0 = 0.
    QTest::newRow("price without a number") << "abc" << "" << "" << "0";
  }
  void marginColumns() {
    QFETCH(QString, price);
    QFETCH(QString, cost);
    AddStock("饮料", "1", "可乐", cost, price, "1");
    const QList<QStringList> lines = reports::CategoryGoods(*m_db, "饮料", false);
    QCOMPARE(lines.size(), 1);
    // QTEST fetches the expected value from the named data column itself, so rate and profit need
    // no QFETCH.
    QTEST(lines[0][reports::MarginRateColumn], "rate");
    QTEST(lines[0][reports::GrossProfitColumn], "profit");
  }

  void emptyStockHiddenOnlyWhenAsked_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("zero with decimals") << "0.00" << true;
    QTest::newRow("empty") << "" << true;
    // Negative stock stays visible: the flag hides a quantity equal to zero, not one of zero or
    // less.
    QTest::newRow("below zero") << "-2" << false;
    QTest::newRow("in stock") << "3" << false;
    QTest::newRow("a fraction") << "0.5" << false;
  }
  void emptyStockHiddenOnlyWhenAsked() {
    QFETCH(QString, quantity);
    QFETCH(bool, hidden);
    AddStock("饮料", "1", "可乐", "2", "3", quantity);
    // Shows that the record is listed without the flag, so an empty result below comes from the
    // flag.
    QCOMPARE(reports::CategoryGoods(*m_db, "饮料", false).size(), 1);
    QCOMPARE(reports::CategoryGoods(*m_db, "饮料", true).isEmpty(), hidden);
  }

  void historyLinesWithSupplierAndSource() {
    AddPurchase(2026, "2026030110001", "甲商行");
    AddPurchase(2026, "2026030210002", "乙商行");
    AddPurchaseLine(2026, "2026030110001", "690", "10", "2.5", "");
    AddPurchaseLine(2026, "2026030110001", "691", "4", "1", "");
    AddPurchaseLine(2026, "2026030110001", "690", "2", "0", "1");
    AddPurchaseLine(2026, "2026030210002", "690", "6", "2.4", "0");
    const QList<QStringList> expected = {
        {"2026030110001", "甲商行", "10", "2.5", "正常进货"},
        {"2026030110001", "甲商行", "2", "0", "赠品"},
        {"2026030210002", "乙商行", "6", "2.4", "正常进货"}};
    QCOMPARE(reports::PurchaseHistory(*m_db, "690", 2026), expected);
    // The barcode must match whole; 69 is a prefix of 690 and finds nothing.
    QVERIFY(reports::PurchaseHistory(*m_db, "69", 2026).isEmpty());
  }

  // The mark is compared as text: the exact 1 makes a gift, while a trailing blank or a full-width
  // digit does not.
  void historySourceOfEveryGiftMark_data() {
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QString>("source");
    QTest::newRow("gift") << "1" << "赠品";
    QTest::newRow("empty") << "" << "正常进货";
    QTest::newRow("zero") << "0" << "正常进货";
    QTest::newRow("one with a blank") << "1 " << "正常进货";
    QTest::newRow("full-width one") << "１" << "正常进货";
  }
  void historySourceOfEveryGiftMark() {
    QFETCH(QString, gift);
    // No purchase header is stored here, and the line is still listed.
    AddPurchaseLine(2026, "2026030110001", "690", "1", "1", gift);
    const QList<QStringList> lines = reports::PurchaseHistory(*m_db, "690", 2026);
    QCOMPARE(lines.size(), 1);
    QTEST(lines[0][4], "source");
  }

  void historySupplierFromTheNumbersOwnYear() {
    store::EnsureYearTables(*m_db, 2025);
    // A purchase numbered in 2025 whose detail sits in this year's table.
    AddPurchase(2025, "2025123123591", "旧年商行");
    // A decoy with the same number in the 2026 table: a lookup by the line's table year instead of
    // the number's first four digits would return this supplier.
    AddPurchase(2026, "2025123123591", "错年商行");
    AddPurchaseLine(2026, "2025123123591", "690", "1", "1", "");
    // Its header is gone: the supplier is empty.
    AddPurchaseLine(2026, "2026010100002", "690", "1", "1", "");
    // Last year's purchases are not this year's history.
    AddPurchaseLine(2025, "2025123123591", "690", "9", "1", "");
    const QList<QStringList> lines = reports::PurchaseHistory(*m_db, "690", 2026);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0][1], QStringLiteral("旧年商行"));
    QCOMPARE(lines[1][1], QString());
    // A year without tables reads as empty.
    QVERIFY(reports::PurchaseHistory(*m_db, "690", 2030).isEmpty());
  }
};

QTEST_GUILESS_MAIN(InventoryRulesTest)
#include "tst_inventory.moc"
