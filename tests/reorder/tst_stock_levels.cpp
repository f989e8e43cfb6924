/*
 * Checks how lower and upper stock levels typed as text are saved, and which goods are then listed
 * as below their lower level. SaveStockLevel answers with an empty string on success and a message
 * on refusal, so both outcomes are compared as text. Each test builds a fixture of its own, and
 * goods are bought before a level is set, since goods without a stock record are refused.
 */
#include <QtTest>

#include "reorder/stock_levels.h"
#include "reorder_fixture_helper.h"

using namespace reorder;

namespace {

const QDateTime Moment(QDate(2026, 3, 2), QTime(9, 0));

}  // namespace

class StockLevelsTest : public QObject {
  Q_OBJECT
 private slots:
  void typedLevels_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("weighed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // 下限|上限, or "-" for no record
    QTest::newRow("both") << "10" << "30" << false << "" << "10|30";
    QTest::newRow("lower only") << "5" << "" << false << "" << "5|";
    QTest::newRow("full-width digits") << "１２" << "" << false << "" << "12|";
    // The upper text is a lone space: blank text counts as no level, and with both levels gone the
    // record itself goes.
    QTest::newRow("both empty removes them") << "" << " " << false << "" << "-";
    QTest::newRow("grams for weighed goods") << "1.25" << "3.5" << true << "" << "1.25|3.5";
    QTest::newRow("part of a piece") << "1.5" << "" << false << LevelNotWholeMessage.arg("可乐", "下限") << "7|9";
    QTest::newRow("negative") << "-1" << "" << false << LevelNotNumberMessage.arg("可乐", "下限") << "7|9";
    QTest::newRow("letters") << "5" << "十" << false << LevelNotNumberMessage.arg("可乐", "上限") << "7|9";
    QTest::newRow("four decimals") << "1.0001" << "" << true << LevelNotNumberMessage.arg("可乐", "下限") << "7|9";
    QTest::newRow("upper below lower") << "10" << "9" << false << UpperBelowLowerMessage.arg("可乐") << "7|9";
    QTest::newRow("upper equal to lower") << "10" << "10" << false << "" << "10|10";
  }
  void typedLevels() {
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(bool, weighed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    ReorderFixture f;
    if (weighed) f.MakeWeighed("6901", 1);
    f.Buy(QStringLiteral("鲜丰食品"), {{"6901", "可乐", "2", "10"}}, Moment);
    // The levels 7 and 9 go in first, so that a refused save can be told from one that stored
    // something: each refused row expects 7|9 back.
    QCOMPARE(SaveStockLevel(*f.db, {"6901", "可乐"}, "7", "9"), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6901", "可乐"}, lower, upper), message);
    const store::Rows rows = f.db->Query(QStringLiteral("SELECT \"下限\", \"上限\" FROM \"库存上下限\""));
    QCOMPARE(rows.isEmpty() ? QStringLiteral("-") : rows.first().join(QLatin1Char('|')), stored);
    QVERIFY(rows.size() <= 1);
  }

  void goodsWithoutStockGetNoLevel() {
    ReorderFixture f;
    QCOMPARE(SaveStockLevel(*f.db, {"6901", "可乐"}, "1", "2"), NoStockRecordMessage.arg("可乐"));
    QCOMPARE(f.Count(store::StockLevelsTable), 0);
  }

  // Below means under the lower level; at it is not. The notice names the first.
  void belowTheLowerLevel() {
    ReorderFixture f;
    f.Buy(QStringLiteral("鲜丰食品"),
          {{"6901", "可乐", "2", "4"}, {"6902", "雪碧", "2", "10"}, {"6903", "芬达", "2", "1"}, {"6904", "橙汁", "2", "0"}},
          Moment);
    QCOMPARE(SaveStockLevel(*f.db, {"6901", "可乐"}, "5", "20"), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6902", "雪碧"}, "10", ""), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6903", "芬达"}, "", "8"), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6904", "橙汁"}, "1", ""), QString());
    // 可乐 at 4 is under 5 and 橙汁 at 0 is under 1. 雪碧 holds exactly its 10, and 芬达 has only an upper
    // level, so neither is listed.
    const QList<LowStockGoods> low = GoodsBelowLevel(*f.db);
    QCOMPARE(low.size(), 2);
    QCOMPARE(low[0].name, QStringLiteral("可乐"));
    // Quantities are in thousandths: 4 bought gives 4000, while the notice prints 4.
    QCOMPARE(low[0].quantity, 4000);
    QCOMPARE(low[1].name, QStringLiteral("橙汁"));
    QCOMPARE(LowStockNotice(low),
             QStringLiteral("提示：有2种商品低于库存下限（如“可乐”库存4，下限5），"
                            "请在库存页勾选“低于下限”或打开“进货建议”。"));
    QCOMPARE(LowStockNotice({}), QString());
    // 可乐 is low as well but not asked about, and 雪碧 stands at its level, so 橙汁 alone remains.
    QCOMPARE(BelowLevelAmong(*f.db, {{"6902", "雪碧"}, {"6904", "橙汁"}}).size(), 1);
  }
};

QTEST_GUILESS_MAIN(StockLevelsTest)
#include "tst_stock_levels.moc"
