/*
 * Checks pricing::CheckAdjustRequest on its own and then pricing::AdjustPrice against a real
 * database. A request passes the checks, changes the matching stock rows and leaves one numbered
 * document in the table of its year. The tests read both tables back, since prices and document
 * have to change together or not at all. init opens a new database and cleanup removes it, so
 * numbering and stock start afresh for each test and data row.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "fresh_database_helper.h"
#include <memory>

#include "pricing/adjust_price.h"
#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

// Lets an AdjustRequest be a test data column; it has to stand at global scope before addColumn
// and QFETCH use the type.
Q_DECLARE_METATYPE(pricing::AdjustRequest)

// The checks of a price adjustment and the document and stock prices it writes.
class AdjustPriceTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;
  // Fixed, so the time text in the document can be compared exactly. Its year matches the one init
  // opens and the default of Documents().
  const QDateTime m_moment{QDate(2026, 3, 5), QTime(14, 30)};

  void AddStock(const QString &barcode, const QString &name, const QString &price,
                const QString &wholesale) {
    m_db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"进价\","
                              "\"售价\",\"批发价\",\"数量\") VALUES ('饮料',?1,?2,'2',?3,?4,'5')"),
               {barcode, name, price, wholesale});
  }
  // rowid order is the order of the AddStock calls, so results can be matched by position.
  store::Rows Prices() {
    return m_db->Query(
        QStringLiteral("SELECT \"售价\",\"批发价\" FROM \"库存表\" ORDER BY rowid"));
  }
  store::Rows Documents(int year = 2026) {
    return m_db->Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                           .arg(store::Quoted(store::YearTableName(year, store::AdjustmentsSuffix))));
  }
  // The old prices stand for what the screen shows. An empty new price means that this price stays
  // as it is, and reason −1 means that none was chosen.
  static pricing::AdjustRequest Request(const QString &newWholesale, const QString &newSelling,
                                        int reason = 2) {
    pricing::AdjustRequest request;
    request.barcode = QStringLiteral("690");
    request.name = QStringLiteral("可乐");
    request.oldWholesalePrice = QStringLiteral("2.8");
    request.oldSellingPrice = QStringLiteral("3");
    request.newWholesalePrice = newWholesale;
    request.newSellingPrice = newSelling;
    request.reason = reason;
    return request;
  }

 private slots:
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), 2026, &error);
    QVERIFY2(m_db, qPrintable(error));
  }
  void cleanup() {
    // The connection is closed before its files are removed; some systems refuse to delete a file
    // that is still open.
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  // The checks run in the order goods, reason, any price at all, valid prices. Rows with several
  // faults at once show which message wins.
  void checksInOrder_data() {
    QTest::addColumn<pricing::AdjustRequest>("request");
    QTest::addColumn<QString>("message");
    const QString noGoods = QStringLiteral("错误：没有选中需调价的商品。");
    const QString noReason = QStringLiteral("错误：必需选择一个调价的原因。");
    const QString nothing = QStringLiteral("错误：没有可供修改的数据，操作被取消。");
    const QString wrong = QStringLiteral("错误：数据有误。");
    pricing::AdjustRequest unpicked = Request("3", "4");
    // Only the barcode is cleared and the name stays, so a missing barcode alone means that no
    // goods were picked.
    unpicked.barcode.clear();
    QTest::newRow("no goods though all else is filled") << unpicked << noGoods;
    // Now goods, reason and prices are all missing, and the goods message still comes first.
    unpicked.reason = -1;
    unpicked.newSellingPrice.clear();
    unpicked.newWholesalePrice.clear();
    QTest::newRow("no goods comes first") << unpicked << noGoods;
    QTest::newRow("no reason") << Request("3", "4", -1) << noReason;
    QTest::newRow("no reason comes before no price") << Request("", "", -1) << noReason;
    QTest::newRow("no price") << Request("", "") << nothing;
    QTest::newRow("wholesale zero") << Request("0", "") << wrong;
    QTest::newRow("wholesale letters") << Request("abc", "4") << wrong;
    QTest::newRow("wholesale negative") << Request("-1", "") << wrong;
    // Above zero, yet too small to count as a price.
    QTest::newRow("wholesale below the threshold") << Request("0.00000001", "") << wrong;
    QTest::newRow("selling zero") << Request("", "0") << wrong;
    // A valid wholesale price does not spare the selling price its own check, nor the other way
    // round in the row with abc.
    QTest::newRow("selling letters after a good wholesale") << Request("3", "x") << wrong;
    QTest::newRow("only selling") << Request("", "4.5") << QString();
    QTest::newRow("only wholesale") << Request("3.2", "") << QString();
    // Reason 0 is a real choice, which is why −1 and not 0 marks a missing one.
    QTest::newRow("both, first reason") << Request("3.2", "4.5", 0) << QString();
    // Digits followed by a unit are accepted, whereas text without a number is refused.
    QTest::newRow("a price with a unit") << Request("", "4元") << QString();
  }
  void checksInOrder() {
    QFETCH(pricing::AdjustRequest, request);
    // QTEST compares with the column of that name; an empty message means the request is valid.
    QTEST(pricing::CheckAdjustRequest(request), "message");
  }

  void writesDocumentAndPrices_data() {
    QTest::addColumn<QString>("newWholesale");
    QTest::addColumn<QString>("newSelling");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("wholesale");
    QTest::newRow("only selling") << "" << "4.5" << "4.5" << "2.8";
    QTest::newRow("only wholesale") << "3.2" << "" << "3" << "3.2";
    // Prices are stored as typed, so 4.50 does not become 4.5.
    QTest::newRow("both, as typed") << "3.20" << "4.50" << "4.50" << "3.20";
    // An unchanged price is still an adjustment and gets its document.
    QTest::newRow("the same price again") << "" << "3" << "3" << "2.8";
  }
  void writesDocumentAndPrices() {
    QFETCH(QString, newWholesale);
    QFETCH(QString, newSelling);
    QFETCH(QString, price);
    QFETCH(QString, wholesale);
    AddStock("690", "可乐", "3", "2.8");
    AddStock("690", "可乐 ", "3", "2.8");  // another name: left alone
    AddStock("691", "可乐", "3", "2.8");   // another barcode: left alone
    AddStock("690", "可乐", "3", "2.8");   // the same goods twice: both change
    QCOMPARE(pricing::AdjustPrice(*m_db, Request(newWholesale, newSelling, 1), m_moment),
             QString());
    const QStringList unchanged = {"3", "2.8"};
    // Only the first and fourth rows match both barcode and name.
    QCOMPARE(Prices(), (store::Rows{{price, wholesale}, unchanged, unchanged, {price, wholesale}}));
    // One document covers both changed rows. Columns 4 to 7 hold old wholesale, old selling, new
    // wholesale and new selling; a price that was not typed stays empty there although the stock
    // keeps its value.
    QCOMPARE(Documents(), (store::Rows{{"1", store::DateTimeText(m_moment), "690", "可乐", "2.8",
                                        "3", newWholesale, newSelling, "1", ""}}));
  }

  // The screen shows the prices as they were when the goods were picked; another till may
  // have changed them since. The record keeps the prices the new ones actually replaced.
  void recordHoldsThePricesTheDatabaseHad_data() {
    QTest::addColumn<QString>("otherWholesale");
    QTest::addColumn<QString>("otherSelling");
    QTest::addColumn<QString>("oldWholesale");
    QTest::addColumn<QString>("oldSelling");
    QTest::newRow("screen still right") << "" << "" << "2.8" << "3";
    QTest::newRow("selling price changed elsewhere") << "" << "3.5" << "2.8" << "3.5";
    QTest::newRow("both changed elsewhere") << "3.1" << "3.6" << "3.1" << "3.6";
  }
  void recordHoldsThePricesTheDatabaseHad() {
    QFETCH(QString, otherWholesale);
    QFETCH(QString, otherSelling);
    QFETCH(QString, oldWholesale);
    QFETCH(QString, oldSelling);
    AddStock("690", "可乐", "3", "2.8");
    // Skipped when both are empty, since a request without any price would be refused.
    if (!otherWholesale.isEmpty() || !otherSelling.isEmpty()) {
      QString error;
      // A second connection to the same file plays the other till while m_db stays open.
      auto otherTill = store::Database::OpenLocation(m_db->Path(), &error);
      QVERIFY2(otherTill, qPrintable(error));
      QCOMPARE(pricing::AdjustPrice(*otherTill, Request(otherWholesale, otherSelling), m_moment),
               QString());
    }
    // This till's screen still shows 2.8 and 3 (Request's old prices).
    QCOMPARE(pricing::AdjustPrice(*m_db, Request("", "4"), m_moment), QString());
    const store::Rows documents = Documents();
    QVERIFY(!documents.isEmpty());
    // The other till's adjustment may have written a document too, so the last one is this till's.
    const QStringList last = documents.last();
    QCOMPARE(last.mid(4, 4), (QStringList{oldWholesale, oldSelling, "", "4"}));
    // The wholesale price was not typed here, so it keeps the other till's 3.1 in the third row
    // and is not set back to the 2.8 on screen.
    QCOMPARE(Prices(), (store::Rows{{"4", oldWholesale}}));
  }

  // A number already in the year's table (a record removed before it, a shop from elsewhere)
  // is stepped over rather than stored twice.
  void takenNumberIsSteppedOver() {
    AddStock("690", "可乐", "3", "2.8");
    // Only the number is filled in, which is enough to occupy 2; the new document gets 3.
    m_db->Exec(QStringLiteral("INSERT INTO %1 (\"单号\") VALUES ('2')")
                   .arg(store::Quoted(store::YearTableName(2026, store::AdjustmentsSuffix))));
    QCOMPARE(pricing::AdjustPrice(*m_db, Request("", "4"), m_moment), QString());
    const store::Rows documents = Documents();
    QCOMPARE(documents.size(), 2);
    QCOMPARE(documents[1].value(0), QStringLiteral("3"));
  }

  void documentsNumberedFromOnePerYear() {
    AddStock("690", "可乐", "3", "2.8");
    // From the second pass on the price is already 4, and each pass still writes a document.
    for (int reason : {0, 1, 2})
      QCOMPARE(pricing::AdjustPrice(*m_db, Request("", "4", reason), m_moment), QString());
    const store::Rows documents = Documents();
    QCOMPARE(documents.size(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(documents[i][0], QString::number(i + 1));
      QCOMPARE(documents[i][8], QString::number(i));
    }
    // A program still running in a new year writes into that year's table, created on the way.
    const QDateTime newYear(QDate(2027, 1, 1), QTime(0, 1));
    // The year comes from the moment passed in, not from the year the database was opened with,
    // and numbering starts again at 1.
    QCOMPARE(pricing::AdjustPrice(*m_db, Request("", "5"), newYear), QString());
    QCOMPARE(Documents(2027).size(), 1);
    QCOMPARE(Documents(2027)[0][0], QStringLiteral("1"));
  }

  void failedStockUpdateWritesNoDocument() {
    AddStock("690", "可乐", "3", "2.8");
    FailWrites(*m_db, "库存表", "UPDATE", "磁盘已满");
    const QString failure = pricing::AdjustPrice(*m_db, Request("", "4"), m_moment);
    // The database's own error text has to reach the caller inside the returned message.
    QVERIFY2(failure.contains(QStringLiteral("磁盘已满")), qPrintable(failure));
    // Neither the document nor the price may remain, or the record would tell of a change that
    // never happened.
    QVERIFY(Documents().isEmpty());
    QCOMPARE(Prices(), (store::Rows{{"3", "2.8"}}));
  }
};

QTEST_GUILESS_MAIN(AdjustPriceTest)
#include "tst_adjust_price.moc"
