/*
 * Checks the rules for supplier forms and for the table 供货商信息, whose seven columns match the seven
 * form texts. CheckSupplierTexts judges a form by itself, AddSupplier refuses a name that is
 * already stored, and ModifySupplier rewrites the record at a position if not too many fields
 * differ. The last two answer with a bool, so the tests read the rows back to see that a refusal
 * changed nothing. SupplierRecords returns the rows in table order.
 */
#include <QtTest>

#include "masterdata/suppliers.h"
#include "masterdata_helper.h"

using namespace masterdata;

namespace {

const QString Table = QStringLiteral("供货商信息");

QStringList Supplier(const QString &name, const QString &phone = QStringLiteral("0571-1")) {
  // The name is at index 0, the address at 1, the phone at 5 and the main business at 6; the
  // modify cases below change fields by these indexes.
  return {name, QStringLiteral("杭州路1号"), QStringLiteral("王五"), QStringLiteral("N1"),
          QStringLiteral("F1"), phone, QStringLiteral("饮料")};
}

}  // namespace

class SuppliersTest : public QObject {
  Q_OBJECT
 private slots:
  void checksRunInOrder_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    // A form with nothing in it has its own message, checked before the ones for name and address.
    QTest::newRow("all empty") << QStringList(7, QString())
                               << "错误：您还没有填入任何内容，信息无法提交！";
    QTest::newRow("only main business") << QStringList{"", "", "", "", "", "", "饮料"}
                                        << "错误：供货商名称不能为空！";
    // Name and address are both missing, and only the name is reported because it is checked
    // first.
    QTest::newRow("name and address empty") << QStringList{"", "", "王五", "", "", "", ""}
                                            << "错误：供货商名称不能为空！";
    QTest::newRow("address empty") << QStringList{"甲公司", "", "", "", "", "", ""}
                                   << "错误：供货商地址不能为空！";
    // A text of blanks is not trimmed, so it counts as filled in.
    QTest::newRow("blanks are content") << QStringList{" ", " ", "", "", "", "", ""} << "";
    QTest::newRow("name and address suffice") << QStringList{"甲公司", "路1号", "", "", "", "", ""}
                                              << "";
  }
  void checksRunInOrder() {
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QCOMPARE(CheckSupplierTexts(texts), message);
  }

  void addKeepsExactNamesUnique_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("added");
    QTest::newRow("same bytes") << "甲公司" << false;
    QTest::newRow("trailing blank is another name") << "甲公司 " << true;
    QTest::newRow("other name") << "乙公司" << true;
    // The table already holds abc, and ABC is accepted beside it: names are compared by case.
    QTest::newRow("case differs") << "ABC" << true;
  }
  void addKeepsExactNamesUnique() {
    QFETCH(QString, name);
    QFETCH(bool, added);
    FreshShopDb shop;
    QVERIFY(AddSupplier(*shop.db, Supplier("甲公司")));
    QVERIFY(AddSupplier(*shop.db, Supplier("abc")));
    QCOMPARE(AddSupplier(*shop.db, Supplier(name, "999")), added);
    const store::Rows rows = shop.All(Table);
    QCOMPARE(rows.size(), added ? 3 : 2);
    if (added) QCOMPARE(rows.last(), Supplier(name, "999"));
    // The phone 999 would show here if a refused add had overwritten the existing supplier.
    QCOMPARE(rows.first(), Supplier("甲公司"));
  }

  void modifyAllowsAtMostTwoChangedFields_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("modified");
    const QStringList second = Supplier("乙公司");
    QStringList phoneAndBusiness = second;
    phoneAndBusiness[5] = "88888888";
    phoneAndBusiness[6] = "零食";
    QStringList nameAddressPhone = second;
    nameAddressPhone[0] = "丙公司";
    nameAddressPhone[1] = "新路9号";
    nameAddressPhone[5] = "77777777";
    QStringList renamedToFirst = second;
    renamedToFirst[0] = "甲公司";
    QTest::newRow("phone and main business") << 1 << phoneAndBusiness << true;
    // Three of the seven fields differ from the stored record, one more than allowed, so none of
    // them is written.
    QTest::newRow("name, address and phone") << 1 << nameAddressPhone << false;
    // Zero changes are within the limit and count as a successful modification.
    QTest::newRow("nothing changed") << 1 << second << true;
    // Only one field differs, so the change is accepted even though the first record already has
    // that name. Unlike adding, modifying does not compare names with other records.
    QTest::newRow("renamed to another supplier") << 1 << renamedToFirst << true;
    QTest::newRow("no row taken") << -1 << phoneAndBusiness << false;
    // Positions count from zero, so with two records the last valid one is 1.
    QTest::newRow("past the last record") << 2 << phoneAndBusiness << false;
  }
  void modifyAllowsAtMostTwoChangedFields() {
    QFETCH(int, position);
    QFETCH(QStringList, texts);
    QFETCH(bool, modified);
    FreshShopDb shop;
    shop.Insert(Table, Supplier("甲公司"));
    shop.Insert(Table, Supplier("乙公司"));
    QCOMPARE(ModifySupplier(*shop.db, position, texts), modified);
    const store::Rows rows = shop.All(Table);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], Supplier("甲公司"));
    // After a refusal the row must equal the old supplier in every column, which rules out a
    // partly written change.
    QCOMPARE(rows[1], modified ? texts : Supplier("乙公司"));
  }

  void recordsListInTableOrder() {
    FreshShopDb shop;
    QVERIFY(SupplierRecords(*shop.db).isEmpty());
    shop.Insert(Table, Supplier("乙公司"));
    // This record names only two columns, yet it comes back with all seven.
    shop.Insert(Table, {"甲公司", "路"});  // cells never written read as empty texts
    const store::Rows rows = SupplierRecords(*shop.db);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], Supplier("乙公司"));
    QCOMPARE(rows[1], (QStringList{"甲公司", "路", "", "", "", "", ""}));
  }
};

QTEST_GUILESS_MAIN(SuppliersTest)
#include "tst_suppliers.moc"
