/*
 * Checks that a sale written out as JSON text and read back loses nothing, and that malformed text
 * yields no sale at all. The main check stores the original sale in one shop database and the
 * reread sale in another, then compares the two table by table. Smaller checks cover absent
 * optional parts and amounts too large for a double. The refusal cases start from one good text
 * and mostly alter a single piece of it, so that a row tests one rule.
 */
#include <QtTest>

#include "offline/queued_sale_helper.h"
#include "offline/sale_json.h"

namespace {

// Every table of db with its records in table order.
QMap<QString, store::Rows> Tables(store::Database &db) {
  QMap<QString, store::Rows> tables;
  // QMap sorts by table name, so the key lists of two shops can be compared whatever order
  // Tables() gives.
  for (const QString &table : db.Tables()) tables.insert(table, sales_fixture::All(db, table));
  return tables;
}

// Must run before the sale is stored: the first test ends by expecting the held sales table to be
// empty, which proves something only if this row was there.
void HoldSevenIn(SalesFixture &f) {
  sales_fixture::Insert(f.Db(), store::HeldSalesTable,
                        {{"挂单号", "held-7"}, {"收银台编号", "2"}, {"状态", "在收银"}});
}

}  // namespace

class SaleJsonTest : public QObject {
  Q_OBJECT
 private slots:
  // The sale read back from its text stores exactly what the sale itself stores: every table
  // of a shop that stored one equals that of a shop that stored the other.
  void saleReadBackStoresTheSameRecords() {
    const sales::Sale sale = queued_sale::FullSale();
    const QString text = offline::SaleJsonText(sale);
    const std::optional<sales::Sale> read = offline::ReadSaleJsonText(text);
    // QVERIFY leaves the test on failure, so *read below is not reached without a value.
    QVERIFY(read.has_value());
    // Equal texts cannot reveal a field that the writer omits, since both would lack it. The
    // comparison of stored records further down covers that.
    QCOMPARE(offline::SaleJsonText(*read), text);
    QCOMPARE(read->time, sale.time);
    // Pins the milliseconds to a literal, so the test also fails if the sample sale itself loses
    // them.
    QCOMPARE(read->time.time().msec(), 567);

    SalesFixture direct;
    SalesFixture fromText;
    // Both shops get the same stock and held sale, so a difference in the tables can come only
    // from the sale stored.
    for (SalesFixture *f : {&direct, &fromText}) {
      queued_sale::StockShop(*f);
      HoldSevenIn(*f);
    }
    QString first, second;
    QCOMPARE(sales::StoreSale(direct.Db(), sale, &first), QString());
    QCOMPARE(sales::StoreSale(fromText.Db(), *read, &second), QString());
    QCOMPARE(second, first);
    // The sale keeps the number it already carries instead of being given a new one.
    QCOMPARE(first, sale.number);

    const QMap<QString, store::Rows> expected = Tables(direct.Db());
    const QMap<QString, store::Rows> actual = Tables(fromText.Db());
    QCOMPARE(actual.keys(), expected.keys());
    for (const QString &table : expected.keys()) {
      // Names the differing table, which the QCOMPARE below would not do.
      if (actual.value(table) != expected.value(table)) qWarning() << "differs:" << table;
      QCOMPARE(actual.value(table), expected.value(table));
    }
    // The sale touched what it should, so the comparison above compared something.
    for (const QString &table : {QStringLiteral("2019出库单"), QStringLiteral("2019出库详单"),
                                 QStringLiteral("2019销售优惠"), QStringLiteral("2019销售折扣"),
                                 QStringLiteral("2019收款"), QStringLiteral("2019会员流水"),
                                 QStringLiteral("2019单据收银台"), store::PromotionSalesTable,
                                 store::ActionRecordsTable}) {
      QVERIFY2(!expected.value(table).isEmpty(), qPrintable(table));
    }
    QVERIFY(expected.value(store::HeldSalesTable).isEmpty());
  }

  void partsLeftOutStayOut() {
    sales::Sale sale = queued_sale::CashSale();
    sale.number = QStringLiteral("2019010512L1003");
    const std::optional<sales::Sale> read =
        offline::ReadSaleJsonText(offline::SaleJsonText(sale));
    QVERIFY(read.has_value());
    QVERIFY(!read->member && !read->promotion && !read->saleDiscount && !read->roundOff);
    QVERIFY(!read->lines[0].discount);
    QVERIFY(read->approvals.isEmpty() && read->heldSaleId.isEmpty());
    QCOMPARE(read->payments.size(), 1);
    QCOMPARE(read->payments[0].changeCents, 250);
  }

  void largeAmountsStayExact() {
    sales::Sale sale = queued_sale::FullSale();
    // This is 2^53 + 1. Passing through a double would give 9007199254740992, one less, and the
    // comparison would fail.
    sale.lines[1].memberSaving = 9007199254740993LL;  // beyond a double's whole numbers
    sale.payments[1].receivedCents = 9007199254740993LL;
    const std::optional<sales::Sale> read =
        offline::ReadSaleJsonText(offline::SaleJsonText(sale));
    QVERIFY(read.has_value());
    QCOMPARE(read->lines[1].memberSaving, 9007199254740993LL);
    QCOMPARE(read->payments[1].receivedCents, 9007199254740993LL);
  }

  void unreadableTextGivesNothing_data() {
    QTest::addColumn<QString>("text");
    const QString good = offline::SaleJsonText(queued_sale::FullSale());
    // The unaltered text must be readable, otherwise the rows below could be refused for a reason
    // other than their own change.
    QVERIFY(offline::ReadSaleJsonText(good).has_value());
    const auto changed = [&](const QString &from, const QString &to) {
      QString text = good;
      // A pattern missing from the text would leave it unaltered and still readable, so the run
      // stops here and names the pattern.
      if (!text.contains(from)) qFatal("no %s in the sale's text", qPrintable(from));
      return text.replace(from, to);
    };
    QTest::newRow("empty") << QString();
    QTest::newRow("not JSON") << QStringLiteral("{\"form\":1,");
    QTest::newRow("an array") << QStringLiteral("[1,2]");
    QTest::newRow("another form") << changed("\"form\":1", "\"form\":2");
    QTest::newRow("no form") << changed("\"form\":1,", "");
    QTest::newRow("no lines") << QStringLiteral("{\"form\":1,\"number\":\"1\",\"time\":\"2019-01-05T12:03:04.567\",\"tillId\":1}");
    // Empties both the barcode and the name, leaving neither to identify the goods.
    QTest::newRow("line without goods")
        << changed("\"barcode\":\"6902\"", "\"barcode\":\"\"").replace("\"name\":\"本子\"", "\"name\":\"\"");
    QTest::newRow("line not an object") << changed("\"lines\":[{", "\"lines\":[3,{");
    QTest::newRow("discount of no kind") << changed("\"kind\":\"lineRate\"", "\"kind\":\"gift\"");
    QTest::newRow("saving not a number") << changed("\"memberSaving\":\"250\"", "\"memberSaving\":\"2.5\"");
    // Cents are accepted only as quoted text, which is what keeps large amounts exact. The till id
    // row below checks the reverse: a plain number is required there.
    QTest::newRow("cents as a JSON number") << changed("\"amountCents\":\"570\"", "\"amountCents\":570");
    QTest::newRow("bad time") << changed("\"time\":\"2019-01-05T12:03:04.567\"", "\"time\":\"gestern\"");
    QTest::newRow("member without card") << changed("\"card\":\"M01\"", "\"card\":\"\"");
    QTest::newRow("flag not a flag") << changed("\"payFromBalance\":true", "\"payFromBalance\":\"yes\"");
    QTest::newRow("payment without way") << changed("\"way\":\"现金\"", "\"way\":\"\"");
    QTest::newRow("till id a text") << changed("\"tillId\":2", "\"tillId\":\"2\"");
    QTest::newRow("no number") << changed("\"number\":\"2019010512L2001\"", "\"number\":\"\"");
  }
  void unreadableTextGivesNothing() {
    // Runs once for each row of the _data function, with that row's text.
    QFETCH(QString, text);
    QVERIFY(!offline::ReadSaleJsonText(text).has_value());
  }
};

QTEST_GUILESS_MAIN(SaleJsonTest)
#include "tst_sale_json.moc"
