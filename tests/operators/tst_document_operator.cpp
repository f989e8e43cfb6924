/*
 * Stores one sale, one purchase and one price adjustment through the functions the program uses,
 * then checks the 操作员 column of each yearly table. The three helpers take only the operator's name
 * and fix the rest of the document, so the name is the one thing that varies between the tests.
 * Results are read directly from the tables and, for sales and purchases, also through the
 * document listing of the same day.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fresh_database_helper.h"
#include "pricing/adjust_price.h"
#include "purchasing/confirm_purchase.h"
#include "reports/document_listing.h"
#include "sales/checkout.h"
#include "store/document_numbers.h"

// The operator stored on each kind of document and shown by the document query; a shop
// without accounts keeps the column empty as before.
class DocumentOperatorTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<store::Database> m_db;
  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 30)};

  // Takes a single value from the table of 2026, which is enough because a test stores one
  // document of each kind.
  QString OperatorOf(const QString &suffix) {
    return m_db->Scalar(QStringLiteral("SELECT \"操作员\" FROM %1 ORDER BY rowid")
                            .arg(store::Quoted(store::YearTableName(2026, suffix))));
  }
  // An empty text does not satisfy IS NULL, so this tells a column that was never written from one
  // written empty.
  bool OperatorIsNull(const QString &suffix) {
    return !m_db->Query(QStringLiteral("SELECT 1 FROM %1 WHERE \"操作员\" IS NULL")
                            .arg(store::Quoted(store::YearTableName(2026, suffix))))
                .isEmpty();
  }
  QString StoreSale(const QString &operatorName) {
    sales::Sale sale;
    sale.number = QStringLiteral("20260305093001");
    sale.totalQuantity = QStringLiteral("1");
    sale.totalAmount = QStringLiteral("3");
    sale.time = m_moment;
    // One bottle at 3 gives the quantity 1 and the amount 3 of the header above; change them
    // together.
    sale.lines = {{"690", "可乐", "瓶", "", "3", "1", "3"}};
    sale.operatorName = operatorName;
    return sales::StoreSale(*m_db, sale);
  }
  QString StorePurchase(const QString &operatorName) {
    purchasing::PurchaseDocument document;
    document.autoNumber = QStringLiteral("20260305093001");
    document.supplier = QStringLiteral("某批发");
    // The line gets all its columns up front, because the cells are then assigned by index. 10
    // pieces at 2 make the line total of 20.
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = QStringLiteral("690");
    line[purchasing::NameColumn] = QStringLiteral("可乐");
    line[purchasing::PriceColumn] = QStringLiteral("2");
    line[purchasing::RetailColumn] = QStringLiteral("3");
    line[purchasing::QuantityColumn] = QStringLiteral("10");
    line[purchasing::LineTotalColumn] = QStringLiteral("20");
    document.lines = {line};
    document.operatorName = operatorName;
    return purchasing::StorePurchase(*m_db, document, m_moment);
  }
  // Both tests store the purchase of the same barcode, with a retail price of 3, before they
  // adjust it to 3.5.
  QString Adjust(const QString &operatorName) {
    pricing::AdjustRequest request;
    request.barcode = QStringLiteral("690");
    request.name = QStringLiteral("可乐");
    request.newSellingPrice = QStringLiteral("3.5");
    request.reason = 2;
    request.operatorName = operatorName;
    return pricing::AdjustPrice(*m_db, request, m_moment);
  }

 private slots:
  void init() {
    QString error;
    m_db = OpenFreshDatabase(m_dir.path(), 2026, &error);
    QVERIFY2(m_db, qPrintable(error));
  }
  void cleanup() {
    // Closes the database first, then removes it, so that the next test starts without these
    // documents.
    m_db.reset();
    RemoveDatabase(m_dir.path());
  }

  void eachDocumentNamesItsOperator() {
    QCOMPARE(StoreSale("anna"), QString());
    QCOMPARE(StorePurchase("boss"), QString());
    QCOMPARE(Adjust("boss"), QString());
    QCOMPARE(OperatorOf(store::SalesSuffix), QStringLiteral("anna"));
    QCOMPARE(OperatorOf(store::PurchasesSuffix), QStringLiteral("boss"));
    QCOMPARE(OperatorOf(store::AdjustmentsSuffix), QStringLiteral("boss"));
    // The document query's 操作员 columns.
    const QDate day = m_moment.date();
    // The listing's cells are checked by position: the operator is cell 4 for sales but cell 6 for
    // purchases.
    const reports::DocumentListing sales = reports::ListDocuments(
        *m_db, reports::DocumentKind::Sales, reports::DocumentSpan::Day, day);
    QCOMPARE(sales.rows.size(), 1);
    QCOMPARE(sales.rows[0][4], QStringLiteral("anna"));
    QCOMPARE(sales.rows[0][5], QStringLiteral("1"));
    const reports::DocumentListing purchases = reports::ListDocuments(
        *m_db, reports::DocumentKind::Purchases, reports::DocumentSpan::Day, day);
    QCOMPARE(purchases.rows[0][6], QStringLiteral("boss"));
  }

  void withoutAccountsTheColumnStaysAsItWas() {
    QCOMPARE(StoreSale(QString()), QString());
    QCOMPARE(StorePurchase(QString()), QString());
    // The three kinds differ without an operator, and the checks below hold on to that: NULL for
    // sale and purchase, an empty text for the adjustment.
    QCOMPARE(Adjust(QString()), QString());
    // Sale and purchase headers never wrote the column; the adjustment wrote it empty.
    QVERIFY(OperatorIsNull(store::SalesSuffix));
    QVERIFY(OperatorIsNull(store::PurchasesSuffix));
    QCOMPARE(OperatorOf(store::AdjustmentsSuffix), QString());
    QVERIFY(!OperatorIsNull(store::AdjustmentsSuffix));
  }
};

QTEST_GUILESS_MAIN(DocumentOperatorTest)
#include "tst_document_operator.moc"
