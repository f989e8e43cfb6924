/*
 * Follows a goods split from the form to the catalogue table. A catalogue row becomes a six-line
 * goods text; parent text, child text and quantity are checked under one of two rules, first by
 * themselves and then against the stored records; the accepted input becomes three split columns,
 * which are written to the parent's records. Each test starts from a new database holding the same
 * six records, and the expectations rely on their row numbers.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "split/goods_split.h"
#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

using split::SplitColumns;
// Lets SplitColumns travel through a QVariant, which QTest::addColumn and QFETCH need. It has to
// stand at global scope and ahead of the first use as a column.
Q_DECLARE_METATYPE(SplitColumns)

namespace split {
// QCOMPARE finds this overload through the namespace of its argument and prints both values when
// they differ. It frees the returned buffer with delete[], which fits what QTest::toString
// allocates.
char *toString(const SplitColumns &c) {
  return QTest::toString(QStringLiteral("{%1, %2, %3}").arg(c.quantity, c.childBarcode, c.childName));
}
}  // namespace split

namespace {

// A catalogue row: the first six columns, eight empty ones, then the split columns.
QStringList CatalogueRow(const QString &barcode, const QString &name,
                         const SplitColumns &split = {}) {
  // The result has 17 cells: six here, padding up to index 13, and the split columns at 14 to 16.
  // The barcode sits at index 2 and the name at 3.
  QStringList row = {QStringLiteral("饮料"), QStringLiteral("清泉"), barcode, name,
                     QStringLiteral("箱"),   QStringLiteral("24*500ml")};
  while (row.size() < 14) row.append(QString());
  row << split.quantity << split.childBarcode << split.childName;
  return row;
}

// The text as the form holds it. It carries no split columns, so the checks on existing pairs have
// to read those from the database.
QString TextOf(const QString &barcode, const QString &name) {
  return split::GoodsText(CatalogueRow(barcode, name));
}

}  // namespace

class GoodsSplitTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Declared after m_dir so that it is destroyed first: the connection closes before the directory
  // is removed.
  std::unique_ptr<store::Database> m_db;

  // The INSERT names no columns, so the row must supply one value for each table column, in table
  // order.
  void AddGoods(const QStringList &row) {
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < row.size(); ++i) {
      marks.append(QStringLiteral("?%1").arg(i + 1));
      values.append(row[i]);
    }
    m_db->Exec(QStringLiteral("INSERT INTO \"商品基本信息\" VALUES (%1)").arg(marks.join(',')),
               values);
  }
  SplitColumns SplitOfRecord(qint64 rowid) {
    const store::Rows rows = m_db->Query(
        QStringLiteral("SELECT \"拆分数量\", \"条码\", \"拆分名称\" FROM \"商品基本信息\" "
                       "WHERE rowid = ?1"),
        {rowid});
    // A record that is not there gives a visible marker, because three empty texts would look like
    // a record without a split.
    if (rows.isEmpty()) return {QStringLiteral("missing"), {}, {}};
    return {rows[0][0], rows[0][1], rows[0][2]};
  }

 private slots:
  // Runs before each test function and each data row. m_dir outlives them all, so the counter
  // gives every database a file name of its own.
  void init() {
    QString error;
    static int n = 0;
    m_db = OpenTestDatabase(m_dir.path(), &error, QStringLiteral("data%1.mdb").arg(++n));
    QVERIFY2(m_db, qPrintable(error));
    store::CreateTables(*m_db, 2026);
    AddGoods(CatalogueRow("6901", "整箱水"));                                     // 1
    AddGoods(CatalogueRow("6902", "单瓶水"));                                     // 2
    // 6903 and 6904 form the stored pair that the refusals below depend on: the first already has
    // a child, the second already is one.
    AddGoods(CatalogueRow("6903", "整箱可乐", {"24", "6904", "单罐可乐"}));      // 3
    AddGoods(CatalogueRow("6904", "单罐可乐"));                                   // 4
    // The child barcode here is the fixed own-barcode marker and names no other goods, so this
    // record counts as sold by the piece and not as a parent.
    AddGoods(CatalogueRow("6905", "散装糖", {"50", "自条码", "自名称"}));         // 5
    AddGoods(CatalogueRow("6906", "六连包可乐"));                                 // 6
  }
  void cleanup() { m_db.reset(); }

  void goodsTextIsSixLinesAndReadsBack() {
    const QStringList row = CatalogueRow("6901", "整箱水", {"12", "6902", "单瓶水"});
    const QString text = split::GoodsText(row);
    QCOMPARE(text, QStringLiteral("饮料\r\n清泉\r\n6901\r\n整箱水\r\n箱\r\n24*500ml\r\n"));
    // The text ends with a line break, yet reading it gives six fields and no empty seventh.
    QCOMPARE(split::GoodsTextFields(text), row.mid(0, 6));
    // Empty cells keep their line, so the barcode stays the third field.
    QStringList sparse = CatalogueRow("6901", "整箱水");
    sparse[0].clear();
    sparse[1].clear();
    QCOMPARE(split::GoodsTextFields(split::GoodsText(sparse)).value(2), QStringLiteral("6901"));
  }

  void checks_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("error");
    // The rules pass through the table as int and are cast back in checks(), so the enum needs no
    // metatype declaration.
    const int fresh = split::NewBarcodeSplit;
    const int own = split::OwnBarcodeSplit;
    const QString water = TextOf("6901", "整箱水");
    const QString bottle = TextOf("6902", "单瓶水");
    const QString noChild = QStringLiteral("错误：没有选中子项。");
    const QString badQuantity = QStringLiteral("错误：拆出数量必需大于1。");
    QTest::newRow("no parent") << fresh << "" << bottle << "12"
                               << QStringLiteral("错误：没有可供修改的数据。");
    QTest::newRow("no parent, own barcode") << own << "" << "" << "12"
                                            << QStringLiteral("错误：没有可供修改的数据。");
    QTest::newRow("no child") << fresh << water << "" << "12" << noChild;
    // Both inputs are wrong here; the row fixes which message wins.
    QTest::newRow("no child comes before the quantity") << fresh << water << "" << "0" << noChild;
    QTest::newRow("quantity 1") << fresh << water << bottle << "1" << badQuantity;
    QTest::newRow("quantity 0") << fresh << water << bottle << "0" << badQuantity;
    QTest::newRow("quantity empty") << fresh << water << bottle << "" << badQuantity;
    QTest::newRow("quantity letters") << fresh << water << bottle << "abc" << badQuantity;
    // The quantity is cut to a whole number before the comparison: 1.9 becomes 1 and is refused,
    // while 12.5 becomes 12 and passes.
    QTest::newRow("quantity 1.9 reads as 1") << fresh << water << bottle << "1.9" << badQuantity;
    QTest::newRow("quantity 12") << fresh << water << bottle << "12" << "";
    QTest::newRow("quantity 12.5 reads as 12") << fresh << water << bottle << "12.5" << "";
    QTest::newRow("own barcode needs no child") << own << water << "" << "12" << "";
    // The same two texts are refused under the new-barcode rule; under the own-barcode rule the
    // child is not looked at.
    QTest::newRow("own barcode ignores a child left shown")
        << own << water << water << "12" << "";
    QTest::newRow("parent and child the same goods")
        << fresh << water << water << "12" << QStringLiteral("错误：父项和子项不能是同一商品。");
    // The barcode alone decides whether two goods are the same, so a different name does not get
    // past the check.
    QTest::newRow("child with the parent's barcode under another name")
        << fresh << water << TextOf("6901", "整箱水（旧）") << "12"
        << QStringLiteral("错误：父项和子项不能是同一商品。");
    QTest::newRow("child that has a child of its own")
        << fresh << water << TextOf("6903", "整箱可乐") << "12"
        << QStringLiteral("错误：已有子项的商品不能成为其它商品的子项。");
    QTest::newRow("child that is sold by the piece may be a child")
        << fresh << water << TextOf("6905", "散装糖") << "12" << "";
    QTest::newRow("parent that is already a child")
        << fresh << TextOf("6904", "单罐可乐") << bottle << "6"
        << QStringLiteral("错误：已是其它商品子项的商品不能再拆分出子项。");
    QTest::newRow("a child may still be sold by the piece")
        << own << TextOf("6904", "单罐可乐") << "" << "6" << "";
    // 6904 is already a child, but of this very parent, so saving the pair again with another
    // quantity is allowed.
    QTest::newRow("a parent may take a new quantity for its child")
        << fresh << TextOf("6903", "整箱可乐") << TextOf("6904", "单罐可乐") << "12" << "";
    QTest::newRow("a parent may change to another child")
        << fresh << TextOf("6903", "整箱可乐") << TextOf("6906", "六连包可乐") << "4" << "";
  }
  void checks() {
    QFETCH(int, rule);
    QFETCH(QString, parent);
    QFETCH(QString, child);
    QFETCH(QString, quantity);
    QFETCH(QString, error);
    // The form's own checks first, then the pair against the catalogue as the save reads it.
    QString refusal = split::CheckSplitForm(split::SplitRule(rule), parent, child, quantity);
    // The catalogue is consulted only when the form's checks found nothing, so a form error takes
    // precedence over a pair error.
    if (refusal.isEmpty()) refusal = split::PairRefusal(*m_db, split::SplitRule(rule), parent, child);
    QCOMPARE(refusal, error);
  }

  void columnsToWrite_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<SplitColumns>("columns");
    QTest::newRow("child") << int(split::NewBarcodeSplit) << "12"
                           << SplitColumns{"12", "6902", "单瓶水"};
    // The check reads 12.5 as 12, but the column receives the text unchanged.
    QTest::newRow("quantity as typed") << int(split::NewBarcodeSplit) << "12.5"
                                       << SplitColumns{"12.5", "6902", "单瓶水"};
    // The test passes 6902 as the child here too; the own-barcode rule ignores it and writes the
    // two fixed marker texts.
    QTest::newRow("own barcode") << int(split::OwnBarcodeSplit) << "24"
                                 << SplitColumns{"24", "自条码", "自名称"};
  }
  void columnsToWrite() {
    QFETCH(int, rule);
    QFETCH(QString, quantity);
    QFETCH(SplitColumns, columns);
    QCOMPARE(split::SplitColumnsFor(split::SplitRule(rule), TextOf("6902", "单瓶水"), quantity),
             columns);
  }

  // The parent is matched by barcode and name together: records 1 and 7 take the pair, while 8
  // shares only the barcode and stays empty.
  void writesEveryRecordOfTheParentAndNoOther() {
    AddGoods(CatalogueRow("6901", "整箱水"));        // 7: the same goods listed twice
    AddGoods(CatalogueRow("6901", "整箱水（旧）"));  // 8: same barcode, other name
    const SplitColumns pair{"12.5", "6902", "单瓶水"};
    QCOMPARE(split::WriteSplitColumns(*m_db, "6901", "整箱水", pair), QString());
    QCOMPARE(SplitOfRecord(1), pair);
    QCOMPARE(SplitOfRecord(7), pair);
    QCOMPARE(SplitOfRecord(8), SplitColumns{});
    QCOMPARE(SplitOfRecord(2), SplitColumns{});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(SplitOfRecord(3), (SplitColumns{"24", "6904", "单罐可乐"}));
  }

  void removingWritesEmptyTexts() {
    QCOMPARE(split::WriteSplitColumns(*m_db, "6903", "整箱可乐", {}), QString());
    QCOMPARE(SplitOfRecord(3), SplitColumns{});
    // Counts over the whole table: a removed split must leave an empty text, not NULL, in the
    // barcode column.
    QCOMPARE(m_db->Scalar("SELECT count(*) FROM \"商品基本信息\" WHERE \"条码\" IS NULL"),
             QStringLiteral("0"));
  }

  void aFailedWriteChangesNoRecord() {
    AddGoods(CatalogueRow("6901", "整箱水"));  // 7
    // Records 1 and 7 both match the parent, and only 7 refuses the update. Record 1 must
    // therefore come out unchanged as well, with no transaction left open on the connection.
    FailUpdatesOfRecord(*m_db, "商品基本信息", 7, "disk I/O error");
    const QString failure =
        split::WriteSplitColumns(*m_db, "6901", "整箱水", {"12", "6902", "单瓶水"});
    QVERIFY(failure.contains(QStringLiteral("disk I/O error")));
    QCOMPARE(SplitOfRecord(1), SplitColumns{});
    QCOMPARE(SplitOfRecord(7), SplitColumns{});
    QVERIFY(!m_db->InTransaction());
  }
};

QTEST_GUILESS_MAIN(GoodsSplitTest)
#include "tst_goods_split.moc"
