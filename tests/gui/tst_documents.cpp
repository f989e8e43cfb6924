#include <QCalendarWidget>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "app/list_sorting.h"
#include "gui_helper.h"
#include "reports/document_listing.h"
#include "reports/documents_fixture_helper.h"
#include "store/ini_file.h"
#include "store/value_text.h"

namespace {

ui::ListView *DocumentList(GuiHarness &h) { return h.Find<ui::ListView>("超级列表框9"); }

// The label names what the list shows at the moment, a kind of document or its lines, so tests use
// it to tell a replaced listing from one that stayed.
QString Shown(GuiHarness &h) { return h.Find<QLabel>("标签4")->text(); }

QStringList FirstColumn(GuiHarness &h) {
  QStringList cells;
  for (const QStringList &row : DocumentList(h)->Model()->Rows()) cells.append(row.value(0));
  return cells;
}

// Two sales on 5 March 2019 (the first with two lines), one in April; a purchase with a gift
// line; a price adjustment; and a sale of 2018 with its line in the 2018 table.
void PutDocuments(GuiHarness &h) {
  // The year's tables have to exist before anything is inserted, and each document goes into the
  // tables of the year passed with it.
  store::Database &db = h.Db();
  store::EnsureYearTables(db, 2019);
  store::EnsureYearTables(db, 2018);
  InsertDocument(db, 2019, store::SalesSuffix, {"20190305090001", "3", "12", "2019年3月5日9时"});
  InsertDocument(db, 2019, store::SalesSuffix, {"20190305100002", "1", "2", "2019年3月5日10时"});
  InsertDocument(db, 2019, store::SalesSuffix, {"20190402100003", "1", "2", "2019年4月2日10时"});
  // The line of the second sale is put between the two of the first, so a query for lines has to
  // pick them by sale number and not by neighbouring rows.
  InsertSaleLine(db, 2019, "20190305090001", "690", "4", "2");
  InsertSaleLine(db, 2019, "20190305100002", "691", "2", "1");
  InsertSaleLine(db, 2019, "20190305090001", "692", "4", "1");
  InsertDocument(db, 2019, store::PurchasesSuffix,
                 {"2019030509051", "H1", "甲商行", "2", "20", "2019年3月5日9时5分", ""});
  InsertPurchaseLine(db, 2019, "2019030509051", "690", "2", "8", "0");
  // The last value tells a gift from a normal purchase; the lines listing shows it in words, 赠品
  // for 1 and 正常进货 for 0.
  InsertPurchaseLine(db, 2019, "2019030509051", "690", "0", "2", "1");
  InsertDocument(db, 2019, store::AdjustmentsSuffix,
                 {"1", "2019年3月5日", "690", "品690", "1", "2", "3", "4", "2", ""});
  InsertDocument(db, 2018, store::SalesSuffix, {"20181231230009", "1", "5", "2018年12月31日23时"});
  InsertSaleLine(db, 2018, "20181231230009", "old", "5", "1");
}

// More sales of 2019 than the list reads at once: amounts and item counts repeat (so sorts
// meet equal keys), and every tenth sale's time lies in 2018, which a year's listing of 2019
// leaves out.
constexpr int ManySales = 1234;
// Sale i has i % 5 kinds, an amount of (i × 37) % 101 plus .5, and 1 + i % 7 items. For i = 3 the
// amount is 10.5, since 111 % 101 is 10. The amounts take 101 different values, so 1234 sales must
// repeat them.
void PutManySales(GuiHarness &h) {
  store::Database &db = h.Db();
  store::EnsureYearTables(db, 2019);
  // One transaction around all the inserts spares a commit for each of the 1234 rows.
  db.Begin();
  for (int i = 0; i < ManySales; ++i) {
    // The day comes out as 1, 8, 15 or 22, which exists in every month. The sale numbers begin
    // with 2019 even where the time lies in 2018, so a listing has to go by the time to leave
    // those out.
    const QDateTime moment(QDate(i % 10 == 9 ? 2018 : 2019, 1 + i % 12, 1 + (i * 7) % 28),
                           QTime(i % 24, 0));
    InsertDocument(db, 2019, store::SalesSuffix,
                   {QStringLiteral("2019%1").arg(i, 10, 10, QLatin1Char('0')),
                    QString::number(i % 5), QString::number((i * 37) % 101) + QStringLiteral(".5"),
                    store::DateTimeText(moment), QString(), QStringLiteral("真"),
                    QString::number(1 + i % 7)});
  }
  db.Commit();
}

// Scrolls the list to its end until it has read every row.
void ScrollToTheEnd(ui::ListView *list) {
  // Reaching the end makes the list read more rows, which moves the end further down, so the
  // scroll is repeated. The limit of 100 turns keeps a list that goes on promising more rows from
  // hanging the test.
  for (int guard = 0; guard < 100 && list->Model()->canFetchMore({}); ++guard) {
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
  }
}

// A click on a column title of the document list.
void ClickTitle(ui::ListView *list, int column) {
  // The click lands in the middle of the title, away from the edges where a press would start
  // resizing the column. It goes to the header's viewport because that is the widget which
  // receives the mouse.
  QHeaderView *header = list->header();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

// Reads what the model displays, so it covers the rows loaded so far; scroll to the end first to
// compare a whole listing.
QStringList CellTexts(const ui::ListView *list, int column) {
  QStringList cells;
  const QAbstractItemModel *model = list->model();
  for (int r = 0; r < model->rowCount(); ++r) cells.append(model->index(r, column).data().toString());
  return cells;
}

// The span is 单选框22 for the year, 单选框23 for the month or 单选框24 for the day around the date. The
// kind is 单选框17 for sales, 单选框18 for purchases or 单选框12 for price adjustments. All choices must be
// made before the last click, which runs the query.
void Fetch(GuiHarness &h, const QDate &date, const QString &span, const QString &kind) {
  h.Click("按钮8");
  h.Find<QCalendarWidget>("月历2")->setSelectedDate(date);
  h.Click(span);
  h.Click(kind);
  h.Click("按钮24");
}

// The started window listing the many sales of 2019.
void ListManySales(GuiHarness &h) {
  h.Start();
  PutManySales(h);
  Fetch(h, QDate(2019, 3, 5), "单选框22", "单选框17");
}

// Right-clicks the given row (-1: empty space below the rows).
void RightClick(GuiHarness &h, int row) {
  // For -1 the point is 5 pixels inside the lower left corner, which is empty only while the rows
  // do not fill the list.
  ui::ListView *list = DocumentList(h);
  const QPoint at = row >= 0 ? list->visualRect(list->Model()->index(row, 0)).center()
                             : QPoint(5, list->viewport()->height() - 5);
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
  QCoreApplication::processEvents();
}

// Queues an answer for a popup menu; true when one appeared (then it is dismissed).
std::shared_ptr<bool> WatchForMenu(GuiHarness &h) {
  // The flag is shared between the test and the queued answer, which may run long after this
  // function has returned or not at all.
  auto shown = std::make_shared<bool>(false);
  h.AnswerWith([shown](QWidget *w) {
    *shown = true;
    w->close();
  });
  return shown;
}

}  // namespace

class DocumentQueryTest : public QObject {
  Q_OBJECT
 private slots:
  void entryListsNothingAndStartStatesHold() {
    GuiHarness h;
    h.Start();
    h.Click("按钮8");
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), int(ui::DocumentPageIndex));
    QCOMPARE(h.StatusText(), QString());
    QVERIFY(h.Find<QRadioButton>("单选框24")->isChecked());  // 日
    QVERIFY(h.Find<QRadioButton>("单选框17")->isChecked());  // 销售单
    QVERIFY(!h.Find<QRadioButton>("单选框22")->isChecked());
    // Opening the page runs no query, so the list has no columns yet, not merely no rows.
    QCOMPARE(DocumentList(h)->ColumnCount(), 0);
    QVERIFY(Shown(h).isEmpty());
    QVERIFY(h.Find<QLabel>("标签4")->isHidden());
  }

  // All rows use 5 March 2019. The sale of 2 April therefore tells the year from the day, and the
  // key names the settings entry that holds the widths for that kind.
  void fetchesBySpanWithStoredWidths_data() {
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("sales of the year") << "单选框22" << "单选框17" << "销售单" << "表91"
                                       << QStringList{"20190305090001", "20190305100002",
                                                      "20190402100003"};
    QTest::newRow("sales of the day") << "单选框24" << "单选框17" << "销售单" << "表91"
                                      << QStringList{"20190305090001", "20190305100002"};
    QTest::newRow("purchases of the month") << "单选框23" << "单选框18" << "进货单" << "表92"
                                            << QStringList{"2019030509051"};
    QTest::newRow("price adjustments") << "单选框23" << "单选框12" << "调价单" << "表95"
                                       << QStringList{"1"};
  }
  void fetchesBySpanWithStoredWidths() {
    QFETCH(QString, span);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QFETCH(QStringList, numbers);
    GuiHarness h;
    // Written before the start, so the widths are in place whenever the window reads its settings.
    // Two widths are stored, for the first two columns, each closed by a full-width semicolon.
    store::WriteIni(h.FilePath("config.ini"), "列表间距", key, "71；62；");
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), span, kind);
    QCOMPARE(FirstColumn(h), numbers);
    QCOMPARE(Shown(h), shown);
    QCOMPARE(DocumentList(h)->columnWidth(0), 71);
    QCOMPARE(DocumentList(h)->columnWidth(1), 62);
  }

  void detailsMenuShowsTheLinesOfTheSelectedDocument() {
    GuiHarness h;
    // The lines of a purchase have their own key, 表94, apart from 表92 for the purchases
    // themselves.
    store::WriteIni(h.FilePath("config.ini"), "列表间距", "表94", "55；");
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框18");
    // The choice is queued before the right click, as the menu opens during that click.
    h.ChooseMenuItem("查询详单");
    RightClick(h, 0);
    QVERIFY(h.AllAnswered());
    QCOMPARE(Shown(h), QStringLiteral("进货详单"));
    ui::ListModel *model = DocumentList(h)->Model();
    QCOMPARE(model->RowCount(), 2);
    QCOMPARE(model->ColumnTitles().last(), QStringLiteral("货源类型"));
    QCOMPARE(model->Cell(0, 16), QStringLiteral("正常进货"));
    QCOMPARE(model->Cell(1, 16), QStringLiteral("赠品"));
    QCOMPARE(DocumentList(h)->columnWidth(0), 55);

    // A new fetch offers the menu again, now for a sale.
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    // Row 1 is selected but the click falls on row 0. The lines shown belong to the sale under the
    // pointer, so the right click has to move the selection first.
    DocumentList(h)->SelectRow(1);
    h.ChooseMenuItem("查询详单");
    RightClick(h, 0);
    QCOMPARE(Shown(h), QStringLiteral("销售详单"));
    // Both lines of the first sale are found, 690 and 692, and the 691 stored between them is left
    // out.
    QCOMPARE(FirstColumn(h), (QStringList{"20190305090001", "20190305090001"}));
    QCOMPARE(DocumentList(h)->Model()->Cell(1, 3), QStringLiteral("692"));
  }

  // The sales listing also offers the reprint of a sale's receipt and its return; purchases
  // only their lines.
  void menuNamedAsTheQuery_data() {
    QTest::addColumn<QString>("kindRadio");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("sales") << "单选框17" << "销售单" << QStringList{"查询详单", "重打小票", "退货"};
    QTest::newRow("purchases") << "单选框18" << "进货单" << QStringList{"查询详单"};
  }
  void menuNamedAsTheQuery() {
    QFETCH(QString, kindRadio);
    QFETCH(QString, kind);
    QFETCH(QStringList, items);
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", kindRadio);
    QString name;
    QStringList offered;
    // Capturing by reference works because the menu opens and closes inside RightClick, while name
    // and offered still exist.
    h.AnswerWith([&](QWidget *w) {
      name = w->objectName();
      for (QAction *action : static_cast<QMenu *>(w)->actions()) offered.append(action->text());
      w->close();
    });
    RightClick(h, 0);
    QCOMPARE(name, QStringLiteral("单据查询"));
    QCOMPARE(offered, items);
    QCOMPARE(Shown(h), kind);  // dismissed: the listing stays
  }

  void noMenuWhereThereAreNoLines_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("showLinesFirst");
    QTest::addColumn<int>("row");
    QTest::newRow("price adjustments") << "单选框12" << false << 0;
    QTest::newRow("a listing of lines") << "单选框17" << true << 0;
    // The row -1 makes RightClick hit the empty space below the two sales.
    QTest::newRow("no line selected") << "单选框17" << false << -1;
  }
  void noMenuWhereThereAreNoLines() {
    QFETCH(QString, kind);
    QFETCH(bool, showLinesFirst);
    QFETCH(int, row);
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", kind);
    // The lines are opened by a direct call instead of the menu, so that the menu watched for
    // below can only come from the second click.
    if (showLinesFirst) {
      DocumentList(h)->SelectRow(0);
      h.Window().Panels().documents->ShowDocumentLines();
      QCOMPARE(Shown(h), QStringLiteral("销售详单"));
    }
    const std::shared_ptr<bool> menuShown = WatchForMenu(h);
    RightClick(h, row);
    // That nothing appears can only be judged after some waiting, so a late menu gets 50 ms to
    // show up.
    QTest::qWait(50);
    QVERIFY(!*menuShown);
  }

  void pastYearListsAndDetailsFromThatYear() {
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    // Any day of 2018 will do for the year span; the sale itself is from 31 December. Its line
    // "old" exists in the 2018 table alone, so the details must come from the same year as the
    // listing.
    Fetch(h, QDate(2018, 6, 1), "单选框22", "单选框17");
    QCOMPARE(FirstColumn(h), QStringList{"20181231230009"});
    h.ChooseMenuItem("查询详单");
    RightClick(h, 0);
    QCOMPARE(DocumentList(h)->Model()->Cell(0, 3), QStringLiteral("old"));
  }

  // At exit the widths go under the key of what the list shows last.
  void exitStoresTheWidthsOfTheShownKind() {
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    // ShowDocumentLines works on the selected row, so one has to be selected before the call.
    DocumentList(h)->SelectRow(0);
    h.Window().Panels().documents->ShowDocumentLines();
    // The width is changed while the lines are shown, so closing must store it under 表93 and leave
    // the sales' own key 表91 empty.
    DocumentList(h)->setColumnWidth(0, 123);
    h.Close();
    const QString config = h.FilePath("config.ini");
    QVERIFY(store::ReadIni(config, "列表间距", "表93").startsWith(QStringLiteral("123；")));
    QVERIFY(store::ReadIni(config, "列表间距", "表91").isEmpty());
  }

  // A year table that cannot be read is reported, and the listing on the screen stays.
  void unreadableTableLeavesTheListing() {
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    // The view can be created, but reading it fails: the absolute value of the smallest 64-bit
    // integer does not fit into 64 bits. Its name is that of the 2016 sales table, so the next
    // fetch runs into the error.
    h.Db().Exec(QStringLiteral(
        "CREATE VIEW \"2016出库单\" AS SELECT abs(-9223372036854775807 - 1) AS \"自动单号\""));
    Fetch(h, QDate(2016, 3, 5), "单选框22", "单选框17");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    // The list still holds the two sales fetched before the error, and the label agrees with them.
    QCOMPARE(FirstColumn(h), (QStringList{"20190305090001", "20190305100002"}));
    QCOMPARE(Shown(h), QStringLiteral("销售单"));
  }

  void exportsTheListAsShown() {
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    QTemporaryDir exports;
    const QString path = exports.filePath("单据.csv");
    h.AnswerFileDialog(path);
    h.Click("单据导出按钮");
    QVERIFY(h.AllAnswered());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.value(0), QStringLiteral("单号,品类数,总金额,录入时间,操作员,项目数,消费者,获得积分,优惠项目,优惠额度"));
    QCOMPARE(lines.value(1), QStringLiteral("20190305090001,3,12,2019年3月5日9时,,,,,,"));
    QCOMPARE(lines.size(), 4);  // two rows and the empty rest after the last line end
    QVERIFY(h.StatusText().startsWith(QStringLiteral("提示：已导出 2 行")));
  }

  void exportFailuresAreReported_data() {
    QTest::addColumn<bool>("fetchFirst");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::newRow("nothing listed yet") << false << "a.csv" << "错误：没有可导出的内容。";
    // The folder "missing" does not exist. Only the start of the message is compared here.
    QTest::newRow("unwritable place") << true << "missing/a.csv" << "错误：";
  }
  void exportFailuresAreReported() {
    QFETCH(bool, fetchFirst);
    QFETCH(QString, file);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    if (fetchFirst) Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    // ExportList is called directly with a path, past the save dialog and the checks the dialog
    // makes on its own.
    QVERIFY(!h.Window().Panels().documents->ExportList(h.FilePath(file)));
    QVERIFY(h.StatusText().startsWith(status));
    QVERIFY(!QFileInfo::exists(h.FilePath(file)));
    // A failed export leaves the list alone: the two sales of the day, or nothing when nothing was
    // fetched.
    QCOMPARE(DocumentList(h)->RowCount(), fetchFirst ? 2 : 0);
  }

  // A save dialog can name any file: the shop's own are refused, whatever name reaches them,
  // and stay as they were.
  void exportNeverReplacesTheShopsFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("the database") << "data1.mdb" << "是商店的数据库文件";
    // The log may or may not exist at that moment; the comparison of bytes before and after holds
    // in either case.
    QTest::newRow("its write-ahead log") << "data1.mdb-wal" << "是商店的数据库文件";
    QTest::newRow("the till's settings") << "config.ini" << "在运行目录中";
    QTest::newRow("a new file beside them") << "单据.csv" << "在运行目录中";
    QTest::newRow("a daily copy") << "backup/data1-20190305.mdb" << "在备份目录中";
    // The path goes down into backup and up again, so comparing the text of the paths would miss
    // that it names the database.
    QTest::newRow("the database by a detour") << "backup/../data1.mdb" << "是商店的数据库文件";
  }
  void exportNeverReplacesTheShopsFiles() {
    QFETCH(QString, file);
    QFETCH(QString, said);
    // On a server data1.mdb is no database, but it is still a file of the run directory.
    if (TestOnServer() && said == QStringLiteral("是商店的数据库文件")) said = "在运行目录中";
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    // The folder has to exist, both to hold the daily copy and for the path through backup/.. to
    // lead anywhere.
    QVERIFY(QDir().mkpath(h.FilePath("backup")));
    QFile copy(h.FilePath("backup/data1-20190305.mdb"));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("copy") == 4);
    copy.close();
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    // A file that is not there reads as "(none)", so comparing before and after also catches a
    // refused export that created a new file.
    const auto bytesOf = [](const QString &path) {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QString path = h.FilePath(file);
    const QByteArray before = bytesOf(path);
    QVERIFY(!h.Window().Panels().documents->ExportList(path));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains(said),
             qPrintable(h.StatusText()));
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(DocumentList(h)->RowCount(), 2);
  }

  // Another name for the database, made elsewhere by a link, still names the database.
  void exportRefusesALinkToTheDatabase() {
    if (TestOnServer()) QSKIP("only a database file can be reached by a link");
    GuiHarness h;
    h.Start();
    PutDocuments(h);
    Fetch(h, QDate(2019, 3, 5), "单选框24", "单选框17");
    QTemporaryDir elsewhere;
    // The link lies outside the run and backup directories and has a harmless .csv name, so
    // following it is what reveals the database.
    const QString link = elsewhere.filePath("单据.csv");
    QVERIFY(QFile::link(h.FilePath("data1.mdb"), link));
    QFile database(h.FilePath("data1.mdb"));
    QVERIFY(database.open(QIODevice::ReadOnly));
    const QByteArray before = database.readAll();
    // The test closes its own handle before the export and opens the file anew to compare the
    // contents.
    database.close();
    QVERIFY(!h.Window().Panels().documents->ExportList(link));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) &&
                 h.StatusText().contains(QStringLiteral("是商店的数据库文件")),
             qPrintable(h.StatusText()));
    QVERIFY(database.open(QIODevice::ReadOnly));
    QCOMPARE(database.readAll(), before);
    // The link must still be a link: an export that put a new file in its place would leave the
    // database's bytes unchanged and pass the comparison above.
    QVERIFY(QFileInfo(link).isSymLink());
  }

  // A year of many sales shows its first page at once; scrolling down reads the rest, in
  // table order, and leaves out what belongs to another year.
  void aLongListingIsReadAsItIsScrolled() {
    GuiHarness h;
    ListManySales(h);
    ui::ListView *list = DocumentList(h);
    const int firstPage = list->model()->rowCount();
    // The bound is 1234 × 9 / 10 = 1110, one less than the 1111 sales that belong to 2019, so a
    // list that had read everything at once would fail.
    QVERIFY2(firstPage > 0 && firstPage < ManySales * 9 / 10, qPrintable(QString::number(firstPage)));
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("20190000000000"));
    QCOMPARE(list->model()->index(0, 2).data().toString(), QStringLiteral("0.5"));
    // Row 9 holds sale 10, because sale 9 has its time in 2018 and is left out.
    QCOMPARE(list->model()->index(9, 0).data().toString(), QStringLiteral("20190000000010"));
    ScrollToTheEnd(list);
    const reports::DocumentListing whole = reports::ListDocuments(
        h.Db(), reports::DocumentKind::Sales, reports::DocumentSpan::Year, QDate(2019, 3, 5));
    QCOMPARE(list->model()->rowCount(), int(whole.rows.size()));
    QCOMPARE(list->Model()->Rows(), whole.rows);
  }

  // A click on a column title gives the rows in the order the whole list sorted in memory
  // would have, equal keys included; a second click on another title sorts that order again.
  void titleClicksSortLikeTheWholeList_data() {
    // The two lists go together by position: each clicked column has an entry that says whether it
    // sorts as numbers or as text. As text, "100.5" would come before "20.5".
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<bool>>("asNumbers");
    QTest::newRow("total amount") << QList<int>{2} << QList<bool>{true};
    QTest::newRow("number, as text") << QList<int>{0} << QList<bool>{false};
    QTest::newRow("time, then item count") << QList<int>{3, 5} << QList<bool>{false, true};
    QTest::newRow("amount, then kinds") << QList<int>{2, 1} << QList<bool>{true, true};
  }
  void titleClicksSortLikeTheWholeList() {
    QFETCH(QList<int>, columns);
    QFETCH(QList<bool>, asNumbers);
    GuiHarness h;
    ListManySales(h);
    ui::ListView *list = DocumentList(h);
    // The whole listing, sorted in memory the way the short lists sort.
    ui::ListView whole;
    const reports::DocumentListing listing = reports::ListDocuments(
        h.Db(), reports::DocumentKind::Sales, reports::DocumentSpan::Year, QDate(2019, 3, 5));
    QList<QPair<QString, int>> titles;
    // The width of 60 has no bearing on the order of the rows.
    for (const auto &column : listing.columns) titles.append({column.first, 60});
    whole.SetColumns(titles);
    whole.Model()->SetRows(listing.rows);
    // Clicks and sorts in memory go step by step together, so the second sort starts from the
    // order the first one left. Item counts run from 1 to 7, so most of that order is decided by
    // the earlier click on the time.
    for (qsizetype i = 0; i < columns.size(); ++i) {
      ClickTitle(list, columns[i]);
      app::SortListByColumn(&whole, columns[i],
                            asNumbers[i] ? app::SortKeyKind::Number : app::SortKeyKind::Text);
    }
    // Checked before the scroll: the sorted list must still be read page by page, not loaded whole
    // for the sort.
    QVERIFY(list->model()->rowCount() < int(listing.rows.size()));
    ScrollToTheEnd(list);
    // The numbers are compared first, as they show a wrong order more readably than whole rows do.
    QCOMPARE(CellTexts(list, 0), CellTexts(&whole, 0));
    QCOMPARE(list->Model()->Rows(), whole.Model()->Rows());
  }

  // The selected sale stays selected where the sort puts it, and is read in if it lands
  // beyond the first page.
  void sortKeepsTheSelectedSale() {
    GuiHarness h;
    ListManySales(h);
    ui::ListView *list = DocumentList(h);
    // Row 3 is sale 3 with the amount 10.5. Many sales have smaller and many have larger amounts,
    // so sorting by the amount must move it away from row 3.
    list->SelectRow(3);
    const QString selected = list->model()->index(3, 0).data().toString();
    ClickTitle(list, 2);
    const int row = list->CurrentRow();
    // A current row below 0 would mean that the sort had dropped the selection.
    QVERIFY(row >= 0);
    QCOMPARE(list->model()->index(row, 0).data().toString(), selected);
  }

  // The export and its count take every row of the listing, also those not yet scrolled to.
  void exportTakesTheWholeListing() {
    GuiHarness h;
    ListManySales(h);
    ClickTitle(DocumentList(h), 2);
    // Every tenth sale belongs to 2018: 1234 / 10 gives 123 in whole numbers, which leaves 1111.
    const int expected = ManySales - ManySales / 10;
    // Makes sure that rows are still unread when the export starts; otherwise the test would prove
    // nothing.
    QVERIFY(DocumentList(h)->model()->rowCount() < expected);
    QTemporaryDir exports;
    const QString path = exports.filePath("年.csv");
    QVERIFY(h.Window().Panels().documents->ExportList(path));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已导出 %1 行到 %2")
                                 .arg(expected)
                                 .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 1111 rows, the line of titles and the empty rest after the last line end make 1113 parts.
    QCOMPARE(QString::fromUtf8(file.readAll()).split("\r\n").size(), expected + 2);
  }
};

// Supplies main() with a QApplication for the widgets; the include below brings in the moc output
// that a Q_OBJECT class declared in a .cpp needs.
QTEST_MAIN(DocumentQueryTest)
#include "tst_documents.moc"
