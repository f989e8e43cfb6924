/*
 * Fills a list with rows that differ in one column, clicks that column's title and reads the order
 * back through the model. The expected orders show how a column compares its cells: as numbers, as
 * text with upper case first, or as text with case ignored. The data function supplies page, list,
 * column, keys and expected order, and each data row runs on a harness of its own. A separate test
 * checks a list whose order a title click must leave alone.
 */
#include <QtTest>

#include "gui_helper.h"

// Which lists sort on a click on a column title, and with which key kind per column.
class SortableListsTest : public QObject {
  Q_OBJECT
 private slots:
  void titleClickSortsByTheListsKeyKind_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");
    // The keys tell the two kinds apart: as numbers 9 < 10 < 100, as text "10" < "100" < "9",
    // because "1" sorts before "9" and a prefix before the longer string. The order given here is
    // neither of them, so a list that does not sort at all fails too.
    const QStringList keys{"10", "9", "100"};
    const QStringList asNumbers{"9", "10", "100"};
    const QStringList asText{"10", "100", "9"};
    QTest::newRow("stock price column") << 4 << "超级列表框8" << 8 << keys << asNumbers;
    QTest::newRow("stock text column") << 4 << "超级列表框8" << 7 << keys << asText;
    QTest::newRow("adjustment price column") << 14 << "超级列表框2" << 8 << keys << asNumbers;
    QTest::newRow("adjustment text column") << 14 << "超级列表框2" << 7 << keys << asText;
    QTest::newRow("report 参数 column") << 7 << "超级列表框10" << 7 << keys << asNumbers;
    QTest::newRow("report text column") << 7 << "超级列表框10" << 6 << keys << asText;
    QTest::newRow("goods list: all text") << 3 << "超级列表框7" << 14 << keys << asText;
    QTest::newRow("split list: all text") << 9 << "超级列表框11" << 9 << keys << asText;
    // By character code "B" (66) comes before "a" (97); the split list below, which ignores case,
    // puts "a" first.
    QTest::newRow("goods list: upper case first")
        << 3 << "超级列表框7" << 3 << QStringList{"a", "B"} << QStringList{"B", "a"};
    QTest::newRow("split list: case ignored")
        << 9 << "超级列表框11" << 3 << QStringList{"a", "B"} << QStringList{"a", "B"};
  }
  void titleClickSortsByTheListsKeyKind() {
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>(QStringLiteral("高级选择夹8"))->setCurrentIndex(page);
    auto *view = h.Find<ui::ListView>(list);
    // A list may have fewer columns than the case needs at this point. For column 14 this sets 15
    // columns, 列0 to 列14, so that the index is valid both for the title click and for
    // cells[column].
    if (view->ColumnCount() <= column) {
      QList<QPair<QString, int>> columns;
      for (int c = 0; c <= column; ++c) columns.append({QStringLiteral("列%1").arg(c), 60});
      view->SetColumns(columns);
    }
    QList<QStringList> rows;
    for (const QString &key : keys) {
      // The other cells are all alike, so sorting by a wrong column finds no difference between
      // the rows to order them by.
      QStringList cells(view->ColumnCount(), QStringLiteral("x"));
      cells[column] = key;
      rows.append(cells);
    }
    view->Model()->SetRows(rows);
    h.ClickColumnTitle(list, column);
    QStringList order;
    for (int row = 0; row < view->RowCount(); ++row) order.append(view->Model()->Cell(row, column));
    QCOMPARE(order, sorted);
    // A second click sorts the same way again.
    h.ClickColumnTitle(list, column);
    // Read afresh, since a title click that switched to descending would give 100, 10, 9 here for
    // a number column.
    QStringList again;
    for (int row = 0; row < view->RowCount(); ++row) again.append(view->Model()->Cell(row, column));
    QCOMPARE(again, sorted);
  }

  void otherListsDoNotSort() {
    GuiHarness h;
    h.Start();
    h.Find<QTabWidget>(QStringLiteral("高级选择夹8"))->setCurrentIndex(1);
    auto *view = h.Find<ui::ListView>(QStringLiteral("超表5"));
    view->Model()->SetRows({{"b"}, {"a"}});
    h.ClickColumnTitle(QStringLiteral("超表5"), 0);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(view->Model()->Rows(), (QList<QStringList>{{"b"}, {"a"}}));
  }
};

QTEST_MAIN(SortableListsTest)
#include "tst_sortable_lists.moc"
