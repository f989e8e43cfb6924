/*
 * Checks the order in which list rows are sorted, first on bare cells and then on a ui::ListView.
 * SortedRowOrder turns the cells of a column into the old row indexes in their new order. Small
 * cases spell that order out; large ones compare it with ByPlainInsertion, which inserts one key
 * after another. Equal keys do not simply keep their old order: where a key lands depends on which
 * equal key the search meets, so an ordinary stable sort would fail here. The ListView tests then
 * check that cells, item values and selection move with their rows.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "app/list_sorting.h"
#include "ui/list_view.h"

using namespace app;

namespace {

// The sequence built literally: each key inserted into a plain array at InsertPosition.
template <class Key, class Compare>
std::vector<int> ByPlainInsertion(const std::vector<Key> &keys, Compare compare) {
  // Both arrays get the same insertions, so rows[i] is the old row of sorted[i]. Keys b, a, a give
  // the rows {0}, then {1, 0}, then {2, 1, 0}.
  std::vector<Key> sorted;
  std::vector<int> rows;
  for (int row = 0; row < int(keys.size()); ++row) {
    // Positions count from 1, hence the - 1 here and in both inserts. The result must lie between
    // 1 and size + 1, and for the first key only 1 fits. The new key is the left operand of
    // compare.
    const int position = InsertPosition(int(sorted.size()), [&](int i) {
      return compare(keys[row], sorted[i - 1]);
    });
    sorted.insert(sorted.begin() + position - 1, keys[row]);
    rows.insert(rows.begin() + position - 1, row);
  }
  return rows;
}

// A braced list cannot follow << directly; this makes it a vector.
std::vector<int> Order(std::initializer_list<int> rows) { return rows; }

}  // namespace

class ListSortingTest : public QObject {
  Q_OBJECT
 private slots:
  void rowOrder_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<std::vector<int>>("order");
    QTest::newRow("equal key at the front goes before") << QStringList{"b", "a", "a"} << false << true << Order({2, 1, 0});
    QTest::newRow("equal key at the end goes after") << QStringList{"a", "a"} << false << true << Order({0, 1});
    // Before the last b the rows stand as 0, 2, 3, 1. That b goes right after row 2, ahead of row
    // 3, which gives 0, 2, 4, 3, 1.
    QTest::newRow("equal key found in the middle goes right after it")
        << QStringList{"a", "z", "b", "b", "b"} << false << true << Order({0, 2, 4, 3, 1});
    QTest::newRow("numbers") << QStringList{"10", "9", "100"} << true << true << Order({1, 0, 2});
    QTest::newRow("same cells as text") << QStringList{"10", "9", "100"} << false << true << Order({0, 2, 1});
    // The two differ by 1e-8, so the smaller second one still counts as equal and goes after. In
    // the next case the difference is 1e-6 and the order turns round.
    QTest::newRow("within 1e-7 is equal") << QStringList{"1.00000001", "1"} << true << true << Order({0, 1});
    QTest::newRow("beyond 1e-7 is not") << QStringList{"1.000001", "1"} << true << true << Order({1, 0});
    // The keys are 0, 0, -1, 0.5 and 0. The last zero lands between the first two, hence 0, 4, 1
    // in the middle.
    QTest::newRow("empty and letters read as 0")
        << QStringList{"abc", "", "-1", "0.5", "0"} << true << true << Order({2, 0, 4, 1, 3});
    // Read as 12, 3 and 2.5: the unit after the number is ignored.
    QTest::newRow("numbers with units and full-width digits")
        << QStringList{"12元", "３", "2.5kg"} << true << true << Order({2, 1, 0});
    QTest::newRow("Chinese by GB18030, roughly pinyin")
        << QStringList{"张", "李", "王"} << false << true << Order({1, 2, 0});
    // In GB18030 the first byte of a Chinese character is above the ASCII range.
    QTest::newRow("ASCII before Chinese") << QStringList{"中", "z"} << false << true << Order({1, 0});
    QTest::newRow("upper case first when case counts") << QStringList{"cola", "COLA"} << false << true << Order({1, 0});
    QTest::newRow("case ignored: equal") << QStringList{"cola", "COLA"} << false << false << Order({0, 1});
    // Without case, letters are taken as lower case: "_" sorts before them.
    QTest::newRow("case ignored: letters against other signs")
        << QStringList{"_x", "Ab"} << false << false << Order({0, 1});
    // "_" is 0x5F, between "Z" (0x5A) and "a" (0x61), so "Ab" comes before it as written but after
    // it once lowered to "ab".
    QTest::newRow("case counts: upper case before other signs")
        << QStringList{"_x", "Ab"} << false << true << Order({1, 0});
    // Rows 1 and 2 both have the key "a", and the later one goes in front.
    QTest::newRow("leading and trailing blanks ignored")
        << QStringList{"  b", "a  ", "a"} << false << true << Order({2, 1, 0});
    QTest::newRow("shorter prefix first") << QStringList{"ab", "a"} << false << true << Order({1, 0});
    QTest::newRow("no rows") << QStringList{} << false << true << Order({});
  }
  void rowOrder() {
    QFETCH(QStringList, cells);
    QFETCH(bool, numbers);
    QFETCH(bool, caseSensitive);
    QFETCH(std::vector<int>, order);
    QCOMPARE(SortedRowOrder(cells, numbers ? SortKeyKind::Number : SortKeyKind::Text, caseSensitive),
             order);
  }

  // Large lists keep exactly the order that inserting into one array gives, equal keys and
  // the tolerance's chains of "equal" neighbours included.
  void largeListsKeepThePlainInsertionOrder_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("numbers");
    // The fixed seed repeats the same cells on each run, so a failure can be reproduced. An added
    // draw changes all the random data after it.
    QRandomGenerator random(20261213);
    QStringList fewKeys, chains, sortedRun, reversedRun, mixed, alikeAtFirst;
    // Keys whose first eight bytes are the same or that end within them.
    const QStringList stems = {"abcdefgh", "abcdefg", "abcdefghA", "abcdefgh a", "ABCDEFGH",
                               "可口可乐", "可口可乐330", "可口可乐33", "可口可", "", "a"};
    for (int i = 0; i < 5000; ++i) {
      alikeAtFirst.append(stems[random.bounded(int(stems.size()))] +
                          (random.bounded(3) == 0 ? QString::number(random.bounded(50)) : QString()));
      fewKeys.append(QString(QChar(u'a' + random.bounded(6))));
      // Neighbouring values are 0.6e-7 apart and count as equal, but two steps make 1.2e-7 and do
      // not, so equality does not carry along the chain. The 12 digits are needed: with the
      // default 6 each cell would read "1".
      chains.append(QString::number(1 + random.bounded(40) * 0.6e-7, 'g', 12));
      // Integer division makes the runs: seven equal rows at a time here, three at a time in the
      // falling list below.
      sortedRun.append(QString::number(i / 7));
      reversedRun.append(QString::number((5000 - i) / 3));
      mixed.append(QStringLiteral("商品%1").arg(random.bounded(300)));
    }
    QTest::newRow("few distinct texts") << fewKeys << false;
    QTest::newRow("numbers 0.6e-7 apart") << chains << true;
    QTest::newRow("ascending with runs") << sortedRun << true;
    QTest::newRow("descending with runs") << reversedRun << true;
    QTest::newRow("Chinese names") << mixed << false;
    QTest::newRow("all equal") << QStringList(3000, QStringLiteral("同")) << false;
    // Runs of equal keys longer than a few thousand rows: most rows empty, below, between or
    // above the others, so the long run takes its rows at its front, its middle or its end.
    QStringList emptyBelow, emptyBetween, emptyAbove;
    for (int i = 0; i < 6000; ++i) {
      // About one row in five gets a value. Both draws are made on every pass and shared, so the
      // three lists have their filled cells in the same rows.
      const bool other = random.bounded(5) == 0;
      const int value = random.bounded(100);
      // Empty reads as 0. Here the others are 1 to 100, so the long run comes first; below they
      // are -50 to 49 around it, then -100 to -1 before it.
      emptyBelow.append(other ? QString::number(1 + value) : QString());
      emptyBetween.append(other ? QString::number(value - 50) : QStringLiteral("0"));
      emptyAbove.append(other ? QString::number(-1 - value) : QString());
    }
    QTest::newRow("long run at the front") << emptyBelow << true;
    QTest::newRow("long run in the middle") << emptyBetween << true;
    QTest::newRow("long run at the end") << emptyAbove << true;
    QTest::newRow("long run at the front, as text") << emptyBelow << false;
    QTest::newRow("texts alike in their first bytes") << alikeAtFirst << false;
  }
  void largeListsKeepThePlainInsertionOrder() {
    QFETCH(QStringList, cells);
    QFETCH(bool, numbers);
    // The expected order uses the same key and compare functions as the code under test, so this
    // proves the order only. What the keys themselves should be is checked by rowOrder.
    std::vector<int> expected;
    if (numbers) {
      std::vector<double> keys;
      for (const QString &cell : cells) keys.push_back(NumberSortKey(cell));
      expected = ByPlainInsertion(keys, CompareNumberKeys);
    } else {
      std::vector<QByteArray> keys;
      // The true must match the case argument passed to SortedRowOrder below, or the two sides
      // would sort by different keys.
      for (const QString &cell : cells) keys.push_back(TextSortKey(cell, true));
      expected = ByPlainInsertion(keys, CompareTextKeys);
    }
    QCOMPARE(SortedRowOrder(cells, numbers ? SortKeyKind::Number : SortKeyKind::Text, true),
             expected);
  }

  void rowsMoveWithAllTheirCellsAndItemValues() {
    ui::ListView list;
    list.SetColumns({{"名称", 80}, {"价格", 60}});
    list.Model()->SetRows({{"b", "10"}, {"a", "9"}, {"a", "100"}}, {7, 0, 5});
    // The second "a" goes before the first, as equal keys at the front do, and takes its price 100
    // and item value 5 along.
    SortListByColumn(&list, 0, SortKeyKind::Text);
    QCOMPARE(list.Model()->Rows(), (QList<QStringList>{{"a", "100"}, {"a", "9"}, {"b", "10"}}));
    QCOMPARE(list.Model()->ItemValues(), (QList<qint64>{5, 0, 7}));
    QCOMPARE(list.CurrentRow(), -1);
    // With these last two arguments the prices come out largest first: 100, 10, 9.
    SortListByColumn(&list, 1, SortKeyKind::Number, true, false);
    QCOMPARE(list.Model()->Rows(), (QList<QStringList>{{"a", "100"}, {"b", "10"}, {"a", "9"}}));
  }

  void selectionFollowsItsItemValue_data() {
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QList<qint64>>("valuesAfter");
    // Rows "c", "a", "b": sorted they read a, b, c.
    QTest::newRow("unmarked row gets 1") << QList<qint64>{0, 0, 0} << 0 << 2 << QList<qint64>{0, 0, 1};
    // Row "b" is selected and carries 9, so after sorting the selection is where the 9 is, at row
    // 1.
    QTest::newRow("own value kept") << QList<qint64>{0, 0, 9} << 2 << 1 << QList<qint64>{0, 9, 0};
    // "c" is selected, but "a" also carries 1. Sorted, the values read 1, 0, 1, and the first
    // match is row 0, so the selection ends on "a".
    QTest::newRow("earlier row with the same value wins")
        << QList<qint64>{1, 1, 0} << 0 << 0 << QList<qint64>{1, 0, 1};
    QTest::newRow("no selection") << QList<qint64>{0, 0, 0} << -1 << -1 << QList<qint64>{0, 0, 0};
  }
  // The selection is found again by item value, not by its cells. A selected row with the value 0
  // is given 1 first, and that mark stays in the list afterwards.
  void selectionFollowsItsItemValue() {
    QFETCH(QList<qint64>, values);
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    QFETCH(QList<qint64>, valuesAfter);
    ui::ListView list;
    list.SetColumns({{"名称", 80}});
    list.Model()->SetRows({{"c"}, {"a"}, {"b"}}, values);
    // A row of -1 stands for no selection, and the sort then marks nothing.
    list.SelectRow(selected);
    SortListByColumn(&list, 0, SortKeyKind::Text);
    QCOMPARE(list.Model()->Rows(), (QList<QStringList>{{"a"}, {"b"}, {"c"}}));
    QCOMPARE(list.CurrentRow(), selectedAfter);
    QCOMPARE(list.Model()->ItemValues(), valuesAfter);
  }

  void emptyListStaysUnchanged() {
    ui::ListView list;
    list.SetColumns({{"名称", 80}});
    // Only the sign of the result is checked, not its size.
    QVERIFY(SortListByColumn(&list, 0, SortKeyKind::Text) >= 0);
    QCOMPARE(list.RowCount(), 0);
  }

  void columnBeyondTheCellsSortsAsEmptyKeys() {
    ui::ListView list;
    list.SetColumns({{"名称", 80}, {"备注", 80}});
    list.Model()->SetRows({{"b"}, {"a", "x"}, {"c"}});
    // "b" and "c" have no second cell and get empty keys, which come before "x". Being equal at
    // the front, the later "c" goes ahead of "b".
    SortListByColumn(&list, 1, SortKeyKind::Text);
    QCOMPARE(list.Model()->Rows(), (QList<QStringList>{{"c"}, {"b"}, {"a", "x"}}));
  }
};

// ui::ListView is a widget, so the tests need the QApplication that this macro creates.
QTEST_MAIN(ListSortingTest)
#include "tst_list_sorting.moc"
