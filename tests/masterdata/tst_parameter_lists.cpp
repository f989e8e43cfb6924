/*
 * Checks the value lists kept in 参数表, where each column is a list of its own and a kind is the
 * index of its column. ParameterValues reads the filled cells of one column from top to bottom,
 * and AddParameterValue puts a new value in the first free cell or appends a record when there is
 * none. The cells of one record therefore do not belong together. The last test runs two
 * connections in two threads to show that finding a free cell and filling it cannot be split by
 * another writer.
 */
#include <QtTest>
#include <memory>
#include <thread>

#include "masterdata/parameter_lists.h"
#include "masterdata_helper.h"

using namespace masterdata;

namespace {
const QString Table = QStringLiteral("参数表");
}

class ParameterListsTest : public QObject {
  Q_OBJECT
 private slots:
  void valuesAreTheFilledCellsOfOneColumn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("categories") << 0 << QStringList{"饮料", "零食"};
    QTest::newRow("units skip empty cells") << 2 << QStringList{"瓶", "袋"};
    // A column that exists but holds only empty cells gives an empty list.
    QTest::newRow("main parameters") << 4 << QStringList{};
    QTest::newRow("parameter") << 5 << QStringList{"x"};
    // The table has six columns, so valid kinds run from 0 to 5. A kind outside them gives an
    // empty list and no error.
    QTest::newRow("no such kind") << 6 << QStringList{};
    QTest::newRow("negative kind") << -1 << QStringList{};
  }
  void valuesAreTheFilledCellsOfOneColumn() {
    QFETCH(int, kind);
    QFETCH(QStringList, values);
    FreshShopDb shop;
    shop.Insert(Table, {"饮料", "", "瓶", "", "", ""});
    shop.Insert(Table, {"零食", "", "", "", "", "x"});
    // The last three cells are never written here, and reading treats them like the empty texts in
    // the rows above.
    shop.Insert(Table, {"", "", "袋"});
    QCOMPARE(ParameterValues(*shop.db, kind), values);
  }

  // Each value takes the topmost free cell of its own column; the table grows only when
  // that column is full.
  void addFillsTheTopmostFreeCellOfItsColumn_data() {
    QTest::addColumn<QList<QStringList>>("before");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QStringList>>("after");
    const QList<QStringList> fullUnits = {{"饮料", "", "瓶", "", "", ""},
                                          {"零食", "", "袋", "", "", ""}};
    QTest::newRow("three new units into a full column")
        << fullUnits << 2 << QStringList{"箱", "盒", "包"}
        << QList<QStringList>{fullUnits[0], fullUnits[1],
                              {"", "", "箱", "", "", ""},
                              {"", "", "盒", "", "", ""},
                              {"", "", "包", "", "", ""}};
    QTest::newRow("known category adds nothing")
        << fullUnits << 0 << QStringList{"零食"} << fullUnits;
    // Column 3 is empty, so 500ml and 1L go into the two existing records and only 2L needs a
    // third.
    QTest::newRow("free cells used before growing")
        << fullUnits << 3 << QStringList{"500ml", "1L", "2L"}
        << QList<QStringList>{{"饮料", "", "瓶", "500ml", "", ""},
                              {"零食", "", "袋", "1L", "", ""},
                              {"", "", "", "2L", "", ""}};
    // The free cell in the second record is taken although a filled one follows it, so the new
    // value is listed between the old ones.
    QTest::newRow("a gap is filled first")
        << QList<QStringList>{{"饮料", "", "", "", "", ""}, {"", "", "", "", "", ""},
                              {"零食", "", "", "", "", ""}}
        << 0 << QStringList{"日化"}
        << QList<QStringList>{{"饮料", "", "", "", "", ""}, {"日化", "", "", "", "", ""},
                              {"零食", "", "", "", "", ""}};
    // Values are compared exactly: 瓶 with a blank is new and gets a record, then plain 瓶 is
    // already known and adds nothing.
    QTest::newRow("trailing blank is a value of its own")
        << fullUnits << 2 << QStringList{"瓶 ", "瓶"}
        << QList<QStringList>{fullUnits[0], fullUnits[1], {"", "", "瓶 ", "", "", ""}};
    QTest::newRow("same value twice in a row")
        << QList<QStringList>{} << 4 << QStringList{"含 糖", "含 糖"}
        << QList<QStringList>{{"", "", "", "", "含 糖", ""}};
  }
  void addFillsTheTopmostFreeCellOfItsColumn() {
    QFETCH(QList<QStringList>, before);
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QList<QStringList>, after);
    FreshShopDb shop;
    for (const QStringList &record : before) shop.Insert(Table, record);
    // The texts are added one after another, so each one meets the values stored just before it.
    for (const QString &text : texts) AddParameterValue(*shop.db, kind, text);
    QCOMPARE(shop.All(Table), after);
  }

  // Two tills adding to the same list at once, each on its own connection: every value lands
  // in a slot of its own, none overwrites another's, none is written twice.
  void twoTillsFillingFreeSlotsOverwriteNothing() {
    FreshShopDb shop;
    // Two tills with 40 values each need 80 cells, exactly as many as are prepared below. A lost
    // or doubled value would show in the list.
    constexpr int PerTill = 40;
    // Free category slots in records another list already uses, so each add takes a slot.
    for (int i = 0; i < 2 * PerTill; ++i) shop.Insert(Table, {"", "品牌" + QString::number(i)});
    QString error;
    // The second till opens the same database file through its own connection, so the two threads
    // do not share one.
    std::unique_ptr<store::Database> other = store::Database::OpenLocation(shop.db->Path(), &error);
    QVERIFY2(other, qPrintable(error));
    QStringList failures;
    QMutex failuresLock;
    const auto till = [&](store::Database *db, const QString &prefix) {
      for (int i = 0; i < PerTill; ++i) {
        // An exception leaving a thread function would end the whole program, so it is caught
        // here. Both threads append to the same list, hence the lock.
        try {
          AddParameterValue(*db, CategoryKind, prefix + QString::number(i));
        } catch (const store::DbError &e) {
          QMutexLocker locked(&failuresLock);
          failures.append(e.message());
        }
      }
    };
    std::thread first(till, shop.db.get(), QStringLiteral("甲"));
    std::thread second(till, other.get(), QStringLiteral("乙"));
    // Both threads are joined before the first check. A failing check returns from the test at
    // once, and destroying a thread that is still joinable would end the program.
    first.join();
    second.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QStringList expected;
    for (const QString prefix : {"甲", "乙"}) {
      for (int i = 0; i < PerTill; ++i) expected.append(prefix + QString::number(i));
    }
    QStringList stored = ParameterValues(*shop.db, CategoryKind);
    // The order in which the tills got their cells is not fixed, so both lists are sorted before
    // they are compared.
    stored.sort();
    expected.sort();
    QCOMPARE(stored, expected);
    // Every slot was filled in place: the other list's records are untouched and nothing grew.
    QCOMPARE(shop.db->RecordCount(Table), qint64(2 * PerTill));
  }
};

QTEST_GUILESS_MAIN(ParameterListsTest)
#include "tst_parameter_lists.moc"
