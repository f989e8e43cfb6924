/*
 * Checks three filters that narrow a list of catalogue rows held in memory: one keeps goods that
 * could be split, one keeps a category, and one drops parents together with their children. Rows
 * are built with only the cells the filters read, and results are compared by goods name, which
 * also fixes that the order of the list survives.
 */
#include <QtTest>

#include "split/split_filters.h"

namespace {

// A catalogue row named by its goods name, with the cells the filters read.
QStringList Row(const QString &name, const QString &barcode, const QString &category = {},
                const QString &packing = {}, const QString &child = {}) {
  // Padding to 15 cells puts the child barcode at index 15 and an empty child name at 16, the same
  // layout as a full catalogue row.
  QStringList row = {category, QString(), barcode, name, QString(), packing};
  while (row.size() < 15) row.append(QString());
  row << child << QString();
  return row;
}

// Index 3 holds the goods name. Tests give each row in a list its own name, so a name identifies
// the row.
QStringList Names(const split::CatalogueRows &rows) {
  QStringList names;
  for (const QStringList &row : rows) names.append(row.value(3));
  return names;
}

}  // namespace

class SplitFiltersTest : public QObject {
  Q_OBJECT
 private slots:
  void parentCandidatesHaveAStarInTheirSpecification() {
    const split::CatalogueRows rows = {Row("整箱", "1", "", "24*500ml"), Row("单瓶", "2", "", "500ml"),
                                       Row("星号在末尾", "3", "", "6*"), Row("无规格", "4")};
    // A star anywhere is enough, so 6* with nothing after it is kept; a row without a
    // specification is dropped.
    QCOMPARE(Names(split::KeepParentCandidates(rows)), (QStringList{"整箱", "星号在末尾"}));
    // Every kept row keeps all its cells.
    QCOMPARE(split::KeepParentCandidates(rows).value(0), rows[0]);
  }

  void category_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("part of a category") << "饮" << QStringList{"水", "茶"};
    QTest::newRow("whole category") << "烟酒" << QStringList{"酒"};
    QTest::newRow("case-sensitive") << "snack" << QStringList{"薯片"};
    // An empty text is contained in any category, even an empty one, so the goods without a
    // category need a rule of their own to be left out.
    QTest::newRow("empty text keeps goods with a category")
        << "" << QStringList{"水", "茶", "酒", "薯片", "饼干"};
    QTest::newRow("nothing matches") << "日用" << QStringList{};
  }
  void category() {
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    const split::CatalogueRows rows = {Row("水", "1", "饮料"),  Row("茶", "2", "冷饮"),
                                       Row("酒", "3", "烟酒"),  Row("无类别", "4"),
                                       Row("薯片", "5", "snack"), Row("饼干", "6", "Snack")};
    QCOMPARE(Names(split::KeepCategory(rows, text)), kept);
  }

  void pairs_data() {
    QTest::addColumn<split::CatalogueRows>("rows");
    QTest::addColumn<QStringList>("kept");
    // The parent 整箱 names barcode 2 as its child and 单瓶 carries it, so both go and the two
    // unrelated rows stay.
    QTest::newRow("parent before child")
        << split::CatalogueRows{Row("散件", "0"), Row("整箱", "1", "", "", "2"), Row("单瓶", "2"),
                                Row("其它", "3")}
        << QStringList{"散件", "其它"};
    QTest::newRow("child before parent")
        << split::CatalogueRows{Row("单瓶", "2"), Row("其它", "3"), Row("整箱", "1", "", "", "2")}
        << QStringList{"其它"};
    // Barcode 9 is not in the list, so there is no pair to drop and the parent remains visible.
    QTest::newRow("parent whose child is not listed stays")
        << split::CatalogueRows{Row("整箱", "1", "", "", "9"), Row("其它", "3")}
        << QStringList{"整箱", "其它"};
    // The second row's barcode equals the own-barcode marker. Plain matching would pair the two,
    // so the marker must be excluded.
    QTest::newRow("own-barcode parent never pairs")
        << split::CatalogueRows{Row("散装糖", "5", "", "", "自条码"), Row("标记", "自条码")}
        << QStringList{"散装糖", "标记"};
    // 整箱 comes first and takes 单瓶 with it; 半箱 names the same child but finds it already paired,
    // and stays.
    QTest::newRow("only the first parent of a child pairs")
        << split::CatalogueRows{Row("整箱", "1", "", "", "2"), Row("单瓶", "2"),
                                Row("半箱", "4", "", "", "2")}
        << QStringList{"半箱"};
    // One parent removes each row that carries its child's barcode, whether before or after it,
    // which leaves nothing here.
    QTest::newRow("a child listed twice goes with its parent")
        << split::CatalogueRows{Row("单瓶", "2"), Row("整箱", "1", "", "", "2"),
                                Row("单瓶（重复）", "2")}
        << QStringList{};
    // 无子项 has an empty child cell and 无条码 an empty barcode; these are equal as texts but must not
    // count as a match.
    QTest::newRow("empty barcodes never pair")
        << split::CatalogueRows{Row("无条码", ""), Row("无子项", "7")}
        << QStringList{"无条码", "无子项"};
    QTest::newRow("empty list") << split::CatalogueRows{} << QStringList{};
  }
  void pairs() {
    QFETCH(split::CatalogueRows, rows);
    QFETCH(QStringList, kept);
    QCOMPARE(Names(split::DropPairs(rows)), kept);
  }
};

QTEST_GUILESS_MAIN(SplitFiltersTest)
#include "tst_split_filters.moc"
