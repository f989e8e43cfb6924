/*
 * Checks the document listings of the reports: which documents a year, month or day keeps, how
 * each kind is laid out, and how a document leads to its lines. Each test fills a database of its
 * own through DocumentsFixture and compares whole rows or single columns. The paged reader is
 * tested against ListDocuments, whose result for the same data serves as the expected one, both in
 * listed order and after a reorder.
 */
#include <QtTest>

#include "documents_fixture_helper.h"
#include "reports/document_listing.h"
#include "reports/document_pages.h"
#include "store/value_text.h"

using namespace reports;

namespace {

QStringList Titles(const ListColumns &columns) {
  QStringList titles;
  for (const auto &column : columns) titles.append(column.first);
  return titles;
}

// A row too short for the column gives an empty cell instead of an assertion, so the comparison
// shows the difference.
QStringList Column(const store::Rows &rows, int column) {
  QStringList cells;
  for (const store::Row &row : rows) cells.append(row.value(column));
  return cells;
}

}  // namespace

// QTest data columns of these enums need a metatype. The macro specialises a Qt template and must
// stand at global scope, which is why the unnamed namespace is closed before it and opened again
// after it.
Q_DECLARE_METATYPE(reports::DocumentSpan)
Q_DECLARE_METATYPE(reports::DocumentKind)

namespace {

// Documents of every kind spread over 2019, more than one statement of the page reader
// reads, with times in other years and unreadable ones among them.
void PutSpreadDocuments(DocumentsFixture &f) {
  // One transaction around more than four thousand inserts, which would otherwise each be
  // committed on their own.
  f.db->Begin();
  for (int i = 0; i < 2600; ++i) {
    // Every 13th document carries a time in 2018 but is still stored in the 2019 table, so a
    // reader that trusted the table's year would list too much.
    const int year = i % 13 == 0 ? 2018 : 2019;
    // Days stop at 28, so the date is valid in each month. Document 11 falls on 2019-12-12 at
    // 11:00, and the same day and month come round again every 84 documents: 95, 179 and so on.
    const QDateTime moment(QDate(year, 1 + i % 12, 1 + i % 28), QTime(i % 24, 0));
    // Every 97th time cannot be read as a date, beginning with document 0.
    const QString time = i % 97 == 0 ? QStringLiteral("abc") : store::DateTimeText(moment);
    const QString number = QString::number(i);
    f.Insert(2019, store::SalesSuffix, {number, "1", QString::number(i % 50), time});
    if (i % 3 == 0) {
      f.Insert(2019, store::PurchasesSuffix, {number, "H", "甲", "1", "2", time});
      f.Insert(2019, store::AdjustmentsSuffix,
               {number, time, "690", "品", "1", "2", "3", "4", QString::number(i % 3)});
    }
  }
  f.db->Commit();
}

store::Rows ReadAllPages(DocumentPages &pages, int pageRows) {
  store::Rows rows;
  // The loop relies on AtEnd turning true, also for a listing without rows.
  while (!pages.AtEnd()) {
    const store::Rows page = pages.Next(pageRows);
    // A page longer than asked gives up with no rows, which then differs from the rows the caller
    // expects.
    if (page.size() > pageRows) return {};
    rows.append(page);
  }
  return rows;
}

}  // namespace

class DocumentListingTest : public QObject {
  Q_OBJECT
 private slots:
  // The span keeps the documents whose time falls in the year, month or day of the date.
  void listsSalesBySpan_data() {
    QTest::addColumn<DocumentSpan>("span");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("year, whatever the month and day")
        << DocumentSpan::Year << QDate(2019, 3, 17) << QStringList{"A", "B", "C", "F"};
    QTest::newRow("month") << DocumentSpan::Month << QDate(2019, 3, 17)
                           << QStringList{"A", "B", "F"};
    QTest::newRow("day, both time forms") << DocumentSpan::Day << QDate(2019, 3, 5)
                                          << QStringList{"A", "F"};
    QTest::newRow("day without documents") << DocumentSpan::Day << QDate(2019, 3, 6)
                                           << QStringList{};
    // The fixture creates tables for 2019 only, so 2017 has to give an empty list and not an
    // error.
    QTest::newRow("year without tables") << DocumentSpan::Year << QDate(2017, 3, 5)
                                         << QStringList{};
  }
  void listsSalesBySpan() {
    QFETCH(DocumentSpan, span);
    QFETCH(QDate, date);
    QFETCH(QStringList, numbers);
    DocumentsFixture f;
    const QString sales = store::SalesSuffix;
    f.Insert(2019, sales, {"A", "3", "10", "2019年3月5日9时"});
    f.Insert(2019, sales, {"B", "1", "2", "2019年3月20日"});
    f.Insert(2019, sales, {"C", "1", "2", "2019年11月1日14时30分"});
    f.Insert(2019, sales, {"D", "1", "2", "2018年3月5日"});  // a time of another year
    f.Insert(2019, sales, {"E", "1", "2", "abc"});           // unreadable: in no span
    // The same day as A in the other time form; the day row expects both.
    f.Insert(2019, sales, {"F", "1", "2", "2019-03-05 18:00:00"});
    const DocumentListing listing = ListDocuments(*f.db, DocumentKind::Sales, span, date);
    // The expected numbers are in the order of insertion, so this checks the order as well as the
    // choice.
    QCOMPARE(Column(listing.rows, 0), numbers);
    QCOMPARE(listing.columns.size(), 10);  // columns even without rows
  }

  void pastYearReadsThatYearsTable() {
    // Both years have tables with one purchase each, so the result shows which table was read.
    DocumentsFixture f({2019, 2018});
    f.Insert(2018, store::PurchasesSuffix, {"2018030509051", "H1", "甲", "2", "20", "2018年3月5日9时5分"});
    f.Insert(2019, store::PurchasesSuffix, {"2019030509051", "H2", "乙", "2", "20", "2019年3月5日9时5分"});
    const DocumentListing listing =
        ListDocuments(*f.db, DocumentKind::Purchases, DocumentSpan::Year, QDate(2018, 12, 1));
    QCOMPARE(Column(listing.rows, 0), QStringList{"2018030509051"});
  }

  // Each kind: its name for 标签4, its width key, its columns and where the cells come from.
  void kindLayouts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("widthKey");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("sales") << int(DocumentKind::Sales) << "销售单" << "表91"
                           << QStringList{"单号", "品类数", "总金额", "录入时间", "操作员",
                                          "项目数", "消费者", "获得积分", "优惠项目", "优惠额度"}
                           << QStringList{"20190305090001", "5", "33.5", "2019年3月5日9时", "甲",
                                          "2", "卡", "9", "优", "1"};
    QTest::newRow("purchases") << int(DocumentKind::Purchases) << "进货单" << "表92"
                               << QStringList{"自动单号", "货单号", "供货商", "品类数", "总金额",
                                              "录入时间", "操作员"}
                               << QStringList{"2019030509051", "H7", "甲商行", "2", "20",
                                              "2019年3月5日9时5分", "王"};
    QTest::newRow("price adjustments")
        << int(DocumentKind::Adjustments) << "调价单" << "表95"
        << QStringList{"单号", "时间", "条码", "商品名称", "批发价", "零售价", "新批发价",
                       "新零售价", "原因"}
        << QStringList{"1", "2019年3月5日", "690", "茶", "1", "2", "3", "4", "程序问题"};
  }
  // All three kinds are stored with the same day, and the row's kind picks one of them. A listing
  // that read the wrong table would show cells of another kind.
  void kindLayouts() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, widthKey);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, cells);
    DocumentsFixture f;
    // Eleven values are stored and ten shown: the sixth, 真, has no column in the listing, so the
    // later cells move up by one place.
    f.Insert(2019, store::SalesSuffix,
             {"20190305090001", "5", "33.5", "2019年3月5日9时", "甲", "真", "2", "卡", "9", "优", "1"});
    f.Insert(2019, store::PurchasesSuffix,
             {"2019030509051", "H7", "甲商行", "2", "20", "2019年3月5日9时5分", "王"});
    // The stored reason 1 is shown as 程序问题, and the last value, 王, is not shown.
    f.Insert(2019, store::AdjustmentsSuffix,
             {"1", "2019年3月5日", "690", "茶", "1", "2", "3", "4", "1", "王"});
    const DocumentListing listing =
        ListDocuments(*f.db, DocumentKind(kind), DocumentSpan::Day, QDate(2019, 3, 5));
    QCOMPARE(listing.name, name);
    QCOMPARE(listing.widthKey, widthKey);
    QCOMPARE(Titles(listing.columns), titles);
    QCOMPARE(listing.rows, store::Rows{cells});
    // Sales and purchases lead on to a line listing; price adjustments do not.
    QVERIFY(HasDocumentLines(name) == (kind != int(DocumentKind::Adjustments)));
  }

  void adjustmentReasonByPosition_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << "0" << "修正录入时的错误";
    QTest::newRow("1") << "1" << "程序问题";
    QTest::newRow("2") << "2" << "根据市场调整价格";
    QTest::newRow("empty reads as 0") << "" << "修正录入时的错误";
    QTest::newRow("past the list") << "7" << "";
    QTest::newRow("negative") << "-1" << "";
  }
  // The stored text is a position in the list of three reasons. Positions outside 0 to 2 give an
  // empty text, while an empty field counts as 0.
  void adjustmentReasonByPosition() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(AdjustmentReasonText(stored), shown);
  }

  // The lines of a document come from the line table of the year its number begins with.
  void saleLinesFromTheNumbersYear() {
    DocumentsFixture f({2019, 2018});
    f.SaleLine(2018, "20181231230009", "690", "4.5", "2");
    f.SaleLine(2018, "20181231230010", "691", "1", "1");
    f.SaleLine(2018, "20181231230009", "692", "3", "1");
    f.SaleLine(2019, "20181231230009", "693", "3", "1");  // a stray copy in another year
    // The number begins with 2018, so the 2018 line table is read. That leaves out 693, stored
    // under the same number in 2019, and 691, which belongs to another number.
    const DocumentListing listing = ListDocumentLines(*f.db, "销售单", "20181231230009");
    QCOMPARE(listing.name, QStringLiteral("销售详单"));
    QCOMPARE(listing.widthKey, QStringLiteral("表93"));
    QCOMPARE(Titles(listing.columns),
             (QStringList{"单号", "商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                          "主要参数", "参数", "单价", "数量", "单项合计", "自拆分"}));
    // The two lines keep their stored order although a line of another document was inserted
    // between them.
    QCOMPARE(Column(listing.rows, 3), (QStringList{"690", "692"}));
    QCOMPARE(listing.rows[0],
             (QStringList{"20181231230009", "类690", "牌690", "690", "品690", "个", "规690",
                          "主690", "参690", "4.5", "2", "", "假"}));  // 进价 not shown
  }

  void purchaseLinesShowTheSourceType_data() {
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QString>("sourceType");
    QTest::newRow("gift") << "1" << "赠品";
    QTest::newRow("normal") << "0" << "正常进货";
    QTest::newRow("empty") << "" << "正常进货";
  }
  void purchaseLinesShowTheSourceType() {
    QFETCH(QString, gift);
    QFETCH(QString, sourceType);
    DocumentsFixture f;
    f.PurchaseLine(2019, "2019030509051", "690", "2.5", "4", gift);
    const DocumentListing listing = ListDocumentLines(*f.db, "进货单", "2019030509051");
    QCOMPARE(listing.name, QStringLiteral("进货详单"));
    QCOMPARE(listing.widthKey, QStringLiteral("表94"));
    // Eighteen values are stored per purchase line and seventeen shown.
    QCOMPARE(listing.columns.size(), 17);
    // A column is a pair of title and width. This one has a width of its own, while the first
    // column takes the default.
    QCOMPARE(listing.columns.last(), (QPair<QString, int>{"货源类型", 65}));
    QCOMPARE(listing.columns.first().second, DefaultColumnWidth);
    QCOMPARE(listing.rows.size(), 1);
    QCOMPARE(listing.rows[0].size(), 17);
    // Quantity has index 13 both in the stored record and in the listing.
    QCOMPARE(listing.rows[0].value(13), QStringLiteral("4"));
    // The last cell is worked out from the gift mark: 1 reads as 赠品, while 0 and an empty mark
    // read as 正常进货.
    QCOMPARE(listing.rows[0].last(), sourceType);
  }

  void otherListingsHaveNoLines_data() {
    QTest::addColumn<QString>("shown");
    QTest::newRow("price adjustments") << "调价单";
    QTest::newRow("sale lines") << "销售详单";
    QTest::newRow("purchase lines") << "进货详单";
    QTest::newRow("nothing yet") << "";
  }
  void otherListingsHaveNoLines() {
    QFETCH(QString, shown);
    DocumentsFixture f;
    // Lines do exist under this number, so the empty result below comes from the listing name and
    // not from missing data.
    f.SaleLine(2019, "20190305090001", "690", "1", "1");
    QVERIFY(!HasDocumentLines(shown));
    const DocumentListing listing = ListDocumentLines(*f.db, shown, "20190305090001");
    QVERIFY(listing.name.isEmpty());
    QVERIFY(listing.rows.isEmpty());
  }

  // Read page by page, a listing holds what the whole listing holds, in the same order, for
  // every kind and span; pages are never longer than asked.
  void pagesGiveTheWholeListing_data() {
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<DocumentSpan>("span");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("pageRows");
    // Of the 2600 sales, 2376 have a readable time in 2019, so the reader needs at least five
    // pages of 500.
    QTest::newRow("sales of the year") << DocumentKind::Sales << DocumentSpan::Year << QDate(2019, 3, 5) << 500;
    QTest::newRow("sales of a day") << DocumentKind::Sales << DocumentSpan::Day << QDate(2019, 12, 12) << 7;
    QTest::newRow("purchases of a month") << DocumentKind::Purchases << DocumentSpan::Month << QDate(2019, 11, 1) << 30;
    QTest::newRow("adjustments of the year") << DocumentKind::Adjustments << DocumentSpan::Year << QDate(2019, 1, 1) << 100;
    QTest::newRow("a year without tables") << DocumentKind::Sales << DocumentSpan::Year << QDate(2017, 1, 1) << 10;
  }
  void pagesGiveTheWholeListing() {
    QFETCH(DocumentKind, kind);
    QFETCH(DocumentSpan, span);
    QFETCH(QDate, date);
    QFETCH(int, pageRows);
    DocumentsFixture f({2019, 2018});
    PutSpreadDocuments(f);
    // The expected rows come from ListDocuments on the same data, so this test checks that both
    // ways of reading agree; the rules of the spans are tested above.
    const DocumentListing whole = ListDocuments(*f.db, kind, span, date);
    DocumentPages pages(*f.db, kind, span, date);
    QCOMPARE(pages.Listing().columns, whole.columns);
    QCOMPARE(pages.Listing().name, whole.name);
    QCOMPARE(ReadAllPages(pages, pageRows), whole.rows);
  }

  // A column's cells come in the listed order; after a reorder the pages follow it, and the
  // cells of the next sort come in that new order.
  void reorderedPagesFollowTheOrder() {
    DocumentsFixture f({2019, 2018});
    PutSpreadDocuments(f);
    const DocumentListing whole =
        ListDocuments(*f.db, DocumentKind::Adjustments, DocumentSpan::Year, QDate(2019, 1, 1));
    DocumentPages pages(*f.db, DocumentKind::Adjustments, DocumentSpan::Year, QDate(2019, 1, 1));
    // One page is read first, so the reorder comes in the middle of reading. The last check still
    // expects all rows, which means that Reorder starts again from the first page.
    pages.Next(10);
    // The reason column reads as the shown captions.
    QCOMPARE(pages.ColumnCells(8), Column(whole.rows, 8));
    std::vector<int> reversed;
    // The order lists row positions of the current listing: three rows would give 2, 1, 0.
    for (int i = int(whole.rows.size()) - 1; i >= 0; --i) reversed.push_back(i);
    pages.Reorder(reversed);
    store::Rows expected = whole.rows;
    std::reverse(expected.begin(), expected.end());
    // Asked before any page is read in the new order, so the cells must follow the reorder itself
    // and not the pages.
    QCOMPARE(pages.ColumnCells(0), Column(expected, 0));
    QCOMPARE(ReadAllPages(pages, 64), expected);
  }
};

// Runs the tests under a QCoreApplication; nothing here needs a window or a display.
QTEST_GUILESS_MAIN(DocumentListingTest)
#include "tst_documents.moc"
