/*
 * Feeds bad texts to the boxes of the stock pages and checks what reaches the database. Each test
 * slot takes its texts from the _data slot of the same name, lays down known goods with Fixture,
 * and fills in the page. The snapshot is taken just before the click under test, so a difference
 * afterwards comes from that click and not from the setup. Refused input must leave the snapshot
 * equal; accepted input may change only the tables named in the test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "bad_input_helper.h"
#include "gui_helper.h"
#include "list_row_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"

using namespace bad_input;

namespace {

// What the adjustment takes for a price: a positive amount the books can hold.
bool PositivePrice(const QString &text) {
  // The finite check matters because infinity would pass the comparison. The bound is strict and
  // just above zero, so a text read as 0 or as a negative amount is no price.
  const float amount = store::ReadAmount(text);
  return std::isfinite(amount) && amount > 0.0000001f;
}

// Kept as the bare name, which is how ChangedTables reports it; the SQL below adds the quotes
// through store::Quoted.
const QString Adjustments = YearTable(store::AdjustmentsSuffix);

}  // namespace

// The stock pages: split quantities and filters, price adjustment, supplementary pricing.
class BadInputStockTest : public QObject {
  Q_OBJECT
  Area m_area{"split, price adjustment and pricing"};

  GuiHarness &h() { return m_area.h(); }
  store::Database &Db() { return h().Db(); }

  // Leaves two goods in one category, but a stock row for 6901 only. supplementaryPrice relies on
  // 6902 having none. The extra statement runs last, inside the same Prepare step.
  void Fixture(const QString &more = {}) {
    Prepare(Db(), [&] {
      Db().Exec(QStringLiteral("DELETE FROM \"库存表\""));
      Db().Exec(QStringLiteral("DELETE FROM \"商品基本信息\""));
      Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\",\"单位\") "
                               "VALUES ('饮料','6901','整箱水','箱'),('饮料','6902','单瓶水','瓶')"));
      Db().Exec(QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"进价\",\"售价\","
                               "\"批发价\",\"数量\") VALUES ('饮料','6901','整箱水','20','30','28','5')"));
      if (!more.isEmpty()) Db().Exec(more);
    });
  }

 private slots:
  void initTestCase() {
    m_area.Start();
    Db().Exec(QStringLiteral("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')"));
  }
  void cleanupTestCase() { m_area.End(); }

  // An own-barcode split of the first goods with a bad quantity.
  void splitQuantity_data() { AddRows({"编辑框14"}); }
  void splitQuantity() {
    QFETCH(QString, text);
    ++Tried();
    Fixture();
    h().Click("按钮13");
    h().ChooseItem("组合框11", "自条码拆分");
    h().ClickRow("超级列表框11", 0);
    h().Type("编辑框14", text);
    const Snapshot before = Take(Db());
    h().Click("进货确定按钮1");
    m_area.VerifySound();
    // The limit itself is refused: a quantity of 1 takes this branch, 2 goes on to the split.
    if (QuantityOf(text) <= 1) {
      QCOMPARE(h().StatusText(), QStringLiteral("错误：拆出数量必需大于1。"));
      QCOMPARE(Take(Db()), before);
      return;
    }
    QCOMPARE(h().StatusText(), QStringLiteral("提示：操作成功。"));
    // The quantity is stored as typed, on the selected goods alone; the second row stays empty.
    QCOMPARE(Db().Query(QStringLiteral("SELECT \"拆分数量\",\"条码\",\"拆分名称\" FROM \"商品基本信息\" "
                                       "ORDER BY rowid")),
             (store::Rows{{text, "自条码", "自名称"}, {"", "", ""}}));
    QCOMPARE(ChangedTables(before, Take(Db())), QStringList{"商品基本信息"});
  }

  // "只保留：" with a bad category text keeps the goods whose category holds it.
  void categoryFilter_data() { AddRows({"编辑框3"}); }
  void categoryFilter() {
    QFETCH(QString, text);
    ++Tried();
    Fixture();
    h().Click("按钮13");
    h().Type("编辑框3", text);
    const Snapshot before = Take(Db());
    h().Click("选择框9");
    QVERIFY(h().Find<QCheckBox>("选择框9")->isChecked());
    const int kept = h().Find<ui::ListView>("超级列表框11")->RowCount();
    h().Click("选择框9");
    m_area.VerifySound();
    QCOMPARE(Take(Db()), before);
    // Both goods share the category, so the filter keeps two or none. An empty text is contained
    // in any string and therefore keeps both.
    QCOMPARE(kept, QStringLiteral("饮料").contains(text) ? 2 : 0);
    QCOMPARE(h().Find<ui::ListView>("超级列表框11")->RowCount(), 2);
  }

  // A new wholesale or selling price for the goods picked from the category.
  void adjustPrice_data() { AddRows({"编辑框44", "编辑框45"}); }
  void adjustPrice() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    // The adjustments are emptied too, as an earlier accepted text would leave a second row in the
    // query below.
    Fixture(QStringLiteral("DELETE FROM %1").arg(store::Quoted(Adjustments)));
    h().Click("按钮21");
    QVERIFY(ClickItem(h().Find<QListWidget>("列表框4"), "饮料"));
    h().ClickRow("超级列表框2", 0);
    h().Find<QComboBox>("组合框9")->setCurrentIndex(2);
    // Only the box under test gets the bad text. The other gets a good price that differs from the
    // stored 28 or 30, so a refusal can only be due to the tested text and an accepted change is
    // visible.
    const QString wholesale = box == "编辑框44" ? text : QStringLiteral("27");
    const QString selling = box == "编辑框45" ? text : QStringLiteral("31");
    h().Type("编辑框44", wholesale);
    h().Type("编辑框45", selling);
    const Snapshot before = Take(Db());
    h().Click("进货确定按钮3");
    m_area.VerifySound();
    if (h().StatusText() != QStringLiteral("提示：调价单操作成功。")) {
      QCOMPARE(h().StatusText(), QStringLiteral("错误：数据有误。"));
      QVERIFY(!PositivePrice(text));
      QCOMPARE(Take(Db()), before);
      QCOMPARE(h().Find<QLineEdit>(box)->text(), text);
      return;
    }
    QVERIFY(text.isEmpty() || PositivePrice(text));
    // An empty box keeps that price.
    QCOMPARE(Db().Query(QStringLiteral("SELECT \"批发价\",\"售价\" FROM \"库存表\"")),
             (store::Rows{{wholesale.isEmpty() ? "28" : wholesale, selling.isEmpty() ? "30" : selling}}));
    // The adjustment keeps an empty box as empty although the stock keeps its old price. With
    // 编辑框44 empty the stock reads 28 and 31, and this row reads 28, 30, empty, 31. The last value
    // is the index chosen in 组合框9.
    QCOMPARE(Db().Query(QStringLiteral("SELECT \"条码\",\"原发价\",\"原售价\",\"新发价\",\"新售价\",\"原因\" "
                                       "FROM %1").arg(store::Quoted(Adjustments))),
             (store::Rows{{"6901", "28", "30", wholesale, selling, "2"}}));
    // The adjustment table's name is computed, so the list is sorted to match the order of
    // ChangedTables.
    QStringList expected = {Adjustments, "库存表"};
    expected.sort();
    QCOMPARE(ChangedTables(before, Take(Db())), expected);
  }

  // A price for goods found without a stock record.
  void supplementaryPrice_data() { AddRows({"编辑框10"}); }
  void supplementaryPrice() {
    QFETCH(QString, text);
    ++Tried();
    Fixture();
    h().Click("按钮5");
    h().Click("按钮28");
    // Proves that the search stopped at 6902, the second goods, before a price is typed for it.
    QCOMPARE(h().StatusText(), QStringLiteral("提示：第2条数据尚未定价，您可以现在对此商品进行定价。"));
    h().Type("编辑框10", text);
    const Snapshot before = Take(Db());
    h().Click("按钮27");
    m_area.VerifySound();
    const store::Rows stored =
        Db().Query(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = '6902'"));
    if (h().StatusText() == QStringLiteral("提示：定价") + text + QStringLiteral("元，操作成功。")) {
      QCOMPARE(stored, store::Rows{{text}});
      QCOMPARE(ChangedTables(before, Take(Db())), QStringList{"库存表"});
      return;
    }
    QCOMPARE(Take(Db()), before);
    // An empty text may be turned down without an error message; the unchanged tables and box are
    // checked either way.
    if (!text.isEmpty()) {
      QVERIFY2(h().StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h().StatusText()));
    }
    QCOMPARE(h().Find<QLineEdit>("编辑框10")->text(), text);
  }
};

QTEST_MAIN(BadInputStockTest)
#include "tst_bad_input_stock.moc"
