#include <zip.h>

#include <QCalendarWidget>
#include <QFileDialog>
#include <QRegularExpression>
#include <QtTest>

#include "gui_helper.h"
#include "list_row_helper.h"
#include "reports/documents_fixture_helper.h"
#include "spreadsheets/xlsx_reader.h"
#include "store/clock.h"
#include "store/value_text.h"

// Every place that exports a list writes an .xlsx workbook whose cells are the list's: texts
// as shown, figures as numbers, dates as dates.
namespace {

const QString Barcode = QStringLiteral("6901234567892");

// The first sheet's XML, to see how a cell is kept.
QString SheetXml(const QString &path) {
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) return QString();
  QByteArray bytes;
  zip_stat_t stat;
  if (zip_stat(archive, "xl/worksheets/sheet1.xml", 0, &stat) == 0) {
    zip_file_t *file = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
    bytes.resize(qsizetype(stat.size));
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
  }
  zip_discard(archive);
  return QString::fromUtf8(bytes);
}

QString CellXml(const QString &sheet, int column, int row) {
  const QString letter = QString(QChar(u'A' + column));
  const QRegularExpression cell(
      QStringLiteral("<c r=\"%1%2\"[^>]*(/>|>.*?</c>)").arg(letter).arg(row));
  return cell.match(sheet).captured(0);
}

// How a list's cell reads back from the file: a date as its ISO form, a percentage as the
// fraction it stands for, anything else as it was shown.
bool SameCell(const QString &shown, const QString &read) {
  if (shown == read) return true;
  const store::DateAndTime moment = store::ReadDateAndTime(shown);
  if (moment.date.isValid() && moment.date.year() > 1900) {
    const QString date = moment.date.toString(Qt::ISODate);
    if (read == date || read == date + u' ' + moment.time.toString(QStringLiteral("HH:mm:ss"))) {
      return true;
    }
  }
  if (shown.endsWith(u'%')) {
    return qAbs(read.toDouble() * 100 - shown.chopped(1).toDouble()) < 1e-9;
  }
  // A code with leading zeros (007) is text and comes back as it was.
  if (QRegularExpression(QStringLiteral("^-?0[0-9]")).match(shown).hasMatch()) return false;
  // Figures may have been shown with trailing zeros (1.50): the same number.
  bool shownIsNumber = false, readIsNumber = false;
  const double a = shown.toDouble(&shownIsNumber), b = read.toDouble(&readIsNumber);
  return shownIsNumber && readIsNumber && a == b;
}

// The file at path holds list as shown: the titles, then every row, cell by cell.
void VerifyFileHoldsList(const QString &path, const ui::ListModel *list) {
  QString error;
  const std::optional<spreadsheets::SheetRows> sheet = spreadsheets::ReadXlsx(path, &error);
  QVERIFY2(sheet.has_value(), qPrintable(error));
  QCOMPARE(sheet->rows.value(0), list->ColumnTitles());
  QCOMPARE(sheet->rows.size(), list->RowCount() + 1);
  for (int r = 0; r < list->RowCount(); ++r) {
    for (int c = 0; c < list->ColumnTitles().size(); ++c) {
      const QString shown = list->Cell(r, c);
      const QString read = sheet->rows[r + 1].value(c);
      QVERIFY2(SameCell(shown, read),
               qPrintable(QStringLiteral("row %1, %2: shown \"%3\", read \"%4\"")
                              .arg(r)
                              .arg(list->ColumnTitles()[c], shown, read)));
    }
  }
}

void AnswerSaveDialog(GuiHarness &h, const QString &path, const QString &filter = QString()) {
  h.AnswerWith([path, filter](QWidget *w) {
    auto *dialog = qobject_cast<QFileDialog *>(w);
    if (!dialog) qFatal("expected a file dialog, got %s", w->metaObject()->className());
    if (!filter.isEmpty()) dialog->selectNameFilter(filter);
    // The dialog reads its folders on a thread of its own, and a folder read to its end puts
    // the name the program proposed back into the box. So the folder is chosen once, and the
    // name alone typed again until the box has held it for two looks in a row.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    const QString name = QFileInfo(path).fileName();
    int steady = 0;
    for (int look = 0; look < 400 && steady < 2; ++look) {
      if (dialog->selectedFiles().value(0) != path) {
        // A file picked in the dialog's list would win over the name box.
        for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
          if (view->selectionModel()) view->selectionModel()->clearSelection();
        }
        if (auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) box->setText(name);
        steady = 0;
      } else {
        ++steady;
      }
      QTest::qWait(30);
    }
    if (steady < 2) {
      qFatal("the file dialog did not take %s: it holds %s", qPrintable(path),
             qPrintable(dialog->selectedFiles().join(QLatin1Char('|'))));
    }
    static_cast<QDialog *>(dialog)->accept();
  });
}

// A month of sales lines (a price of 0.1 three times is 0.3, to the cent).
void ShowSalesReport(GuiHarness &h) {
  store::Database &db = h.Db();
  store::EnsureYearTables(db, 2019);
  InsertSaleLine(db, 2019, "20190205090001", Barcode, "4.5", "2");
  InsertSaleLine(db, 2019, "20190206090002", Barcode, "0.1", "3");
  InsertSaleLine(db, 2019, "20190206090002", "691", "-1.25", "3");
  h.Click("按钮9");
  h.Find<QCalendarWidget>("月历1")->setSelectedDate(QDate(2019, 2, 1));
  h.Click("单选框14");
  h.Click("按钮20");
}

void ShowSales(GuiHarness &h) {
  store::Database &db = h.Db();
  store::EnsureYearTables(db, 2019);
  InsertDocument(db, 2019, store::SalesSuffix,
                 {"20190305090001", "3", "12.5", "2019年3月5日9时30分", "店主", "4", "8001"});
  InsertDocument(db, 2019, store::SalesSuffix, {"20190305100002", "1", "0.3", "2019年3月5日10时"});
  h.Click("按钮8");
  h.Find<QCalendarWidget>("月历2")->setSelectedDate(QDate(2019, 3, 5));
  h.Click("单选框24");
  h.Click("单选框17");
  h.Click("按钮24");
}

void ShowGoods(GuiHarness &h) {
  const QList<QStringList> goods = {
      {"饮料", "可乐牌", Barcode, "可口可乐 330ml", "瓶", "330ml", "某饮料厂", "杭州", "12个月",
       "冷藏", "糖分", "10g", "水", "0571-88886666", "", "", ""},
      {"零食", "", "6901234567893", "=不是公式", "袋", "", "", "", "", "", "", "", "", "", "12",
       "6901234567894", "单包"}};
  for (const QStringList &row : goods) {
    QVariantList values;
    for (const QString &text : row) values.append(text);
    h.Db().Exec(QStringLiteral("INSERT INTO \"商品基本信息\" VALUES "
                               "(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17)"),
                values);
  }
  h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
  h.Click(QStringLiteral("按钮17"));
}

void ShowStock(GuiHarness &h) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')"));
  for (const QStringList &line : QList<QStringList>{{Barcode, "可乐", "1.8", "3", "24"},
                                                    {"6901234567893", "雪碧", "2", "", "0.5"}}) {
    h.Db().Exec(
        QStringLiteral("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\","
                       "\"进价\",\"售价\",\"数量\",\"自拆分\") VALUES ('饮料',?1,?2,?3,?4,?5,'1')"),
        {line[0], line[1], line[2], line[3], line[4]});
  }
  h.Click("按钮6");
  if (!ClickItem(h.Find<QListWidget>("列表框2"), QStringLiteral("饮料"))) {
    qFatal("the category list shows no 饮料");
  }
}

void Show(GuiHarness &h, const QString &place) {
  if (place == "report") ShowSalesReport(h);
  if (place == "documents") ShowSales(h);
  if (place == "goods") ShowGoods(h);
  if (place == "stock") ShowStock(h);
}

}  // namespace

class XlsxExportsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each list page's export button, answered with an .xlsx name.
  void eachListExportsItsCells_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("numberTitle");  // a column whose cells are numbers in the file
    QTest::addColumn<QString>("textTitle");    // one whose digits stay text
    QTest::newRow("monthly sales report") << "report"
                                          << "超级列表框10"
                                          << "报表导出按钮"
                                          << "小计"
                                          << "条码";
    QTest::newRow("sales documents") << "documents"
                                     << "超级列表框9"
                                     << "单据导出按钮"
                                     << "总金额"
                                     << "单号";
    QTest::newRow("goods list") << "goods"
                                << "超级列表框7"
                                << "商品导出按钮"
                                << "拆分数量"
                                << "商品条码";
    QTest::newRow("stock view") << "stock"
                                << "超级列表框8"
                                << "库存导出按钮"
                                << "数量"
                                << "条码";
  }
  void eachListExportsItsCells() {
    QFETCH(QString, place);
    QFETCH(QString, listName);
    QFETCH(QString, buttonName);
    QFETCH(QString, numberTitle);
    QFETCH(QString, textTitle);
    GuiHarness h;
    h.Start();
    Show(h, place);
    const ui::ListModel *list = h.Find<ui::ListView>(listName)->Model();
    QVERIFY2(list->RowCount() >= 2, qPrintable(h.StatusText()));
    QTemporaryDir exports;
    const QString path = exports.filePath(QStringLiteral("导出.xlsx"));
    AnswerSaveDialog(h, path);
    h.Click(buttonName);
    QVERIFY(h.AllAnswered());
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已导出 %1 行到 %2")
                                 .arg(list->RowCount())
                                 .arg(QDir::toNativeSeparators(path)));
    VerifyFileHoldsList(path, list);
    const QString sheet = SheetXml(path);
    const int numberColumn = int(list->ColumnTitles().indexOf(numberTitle));
    const int textColumn = int(list->ColumnTitles().indexOf(textTitle));
    QVERIFY(numberColumn >= 0 && textColumn >= 0);
    for (int r = 0; r < list->RowCount(); ++r) {
      if (!list->Cell(r, numberColumn).isEmpty()) {
        QVERIFY2(!CellXml(sheet, numberColumn, r + 2).contains("t=\""),
                 qPrintable(CellXml(sheet, numberColumn, r + 2)));
      }
      if (!list->Cell(r, textColumn).isEmpty()) {
        QVERIFY2(CellXml(sheet, textColumn, r + 2).contains("t=\"inlineStr\""),
                 qPrintable(CellXml(sheet, textColumn, r + 2)));
      }
    }
  }

  // The name decides the kind when it ends in .xlsx or .csv; otherwise the chosen filter does.
  void theFilterOrTheSuffixDecides_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("workbook");
    const QString xlsx = QStringLiteral("Excel 工作簿 (*.xlsx)");
    const QString csv = QStringLiteral("CSV 文件 (*.csv)");
    QTest::newRow("no suffix, workbook filter") << "报表" << xlsx << "报表.xlsx" << true;
    QTest::newRow("no suffix, CSV filter") << "报表" << csv << "报表.csv" << false;
    QTest::newRow(".csv typed under the workbook filter")
        << "报表.csv" << xlsx << "报表.csv" << false;
    QTest::newRow(".XLSX typed under the CSV filter") << "报表.XLSX" << csv << "报表.XLSX" << true;
    QTest::newRow("a dot in the name") << "2019.02 报表" << xlsx << "2019.02 报表.xlsx" << true;
  }
  void theFilterOrTheSuffixDecides() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(bool, workbook);
    GuiHarness h;
    h.Start();
    ShowSalesReport(h);
    QTemporaryDir exports;
    AnswerSaveDialog(h, exports.filePath(typed), filter);
    h.Click("报表导出按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(QDir(exports.path()).entryList(QDir::Files), QStringList{written});
    QFile file(exports.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.startsWith("PK\x03\x04"), workbook);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), !workbook);
  }

  // The workbook is refused where a CSV is: the shop's own files and folders stay as they were.
  void aWorkbookNeverGoesWhereTheShopsFilesAre_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("beside the database") << "报表.xlsx"
                                         << "在运行目录中";
    QTest::newRow("a daily copy's folder") << "backup/报表.xlsx"
                                           << "在备份目录中";
    QTest::newRow("no such folder") << "missing/报表.xlsx"
                                    << "";
  }
  void aWorkbookNeverGoesWhereTheShopsFilesAre() {
    QFETCH(QString, file);
    QFETCH(QString, said);
    GuiHarness h;
    h.Start();
    ShowSalesReport(h);
    QVERIFY(QDir().mkpath(h.FilePath("backup")));
    QVERIFY(!h.Window().Panels().reports->ExportReport(h.FilePath(file)));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains(said),
             qPrintable(h.StatusText()));
    QVERIFY(!QFileInfo::exists(h.FilePath(file)));
  }

  // A database link elsewhere is the database still.
  void aWorkbookNeverReplacesTheDatabaseByALink() {
    if (TestOnServer()) QSKIP("only a database file can be reached by a link");
    GuiHarness h;
    h.Start();
    ShowSalesReport(h);
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath("报表.xlsx");
    QVERIFY(QFile::link(h.FilePath("data1.mdb"), link));
    QVERIFY(!h.Window().Panels().reports->ExportReport(link));
    QVERIFY2(h.StatusText().contains(QStringLiteral("是商店的数据库文件")),
             qPrintable(h.StatusText()));
    QVERIFY(QFileInfo(link).isSymLink());
  }

  // The cash-up's captions and values: the day as a date, counts and amounts as numbers.
  void cashUpExportsItsFigures() {
    GuiHarness h;
    h.Start();
    QTemporaryDir exports;
    const QString path = exports.filePath(QStringLiteral("日结.xlsx"));
    std::shared_ptr<QStringList> shown = std::make_shared<QStringList>();
    std::shared_ptr<QString> note = std::make_shared<QString>();
    h.AnswerWith([](QWidget *w) {
      // Clicked once this answer is over: the save dialog it opens is answered next.
      QTimer::singleShot(0, w->findChild<QPushButton *>("日结导出按钮"), &QPushButton::click);
    });
    AnswerSaveDialog(h, path);
    h.AnswerWith([path, shown, note](QWidget *w) {
      *note = w->findChild<QLabel *>("日结提示")->text();
      const ui::ListModel *list = w->findChild<ui::ListView *>("日结列表")->Model();
      VerifyFileHoldsList(path, list);
      for (int r = 0; r < list->RowCount(); ++r)
        shown->append(list->Cell(r, 0) + "=" + list->Cell(r, 1));
      QTest::mouseClick(w->findChild<QPushButton *>("日结关闭按钮"), Qt::LeftButton);
    });
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("日结按钮");
    QVERIFY(h.AllAnswered());
    QCOMPARE(*note, QStringLiteral("提示：日结已导出到%1。").arg(path));
    const QString sheet = SheetXml(path);
    const int dayRow = int(shown->indexOf(QRegularExpression("^日期=.*"))) + 2;
    const int countRow = int(shown->indexOf(QStringLiteral("销售笔数=0"))) + 2;
    const int tillRow = int(shown->indexOf(QRegularExpression("^收银台=.*"))) + 2;
    QVERIFY2(dayRow >= 2 && countRow >= 2 && tillRow >= 2, qPrintable(shown->join('|')));
    QVERIFY2(
        CellXml(sheet, 1, dayRow)
            .contains(
                QStringLiteral("<v>%1</v>").arg(QDate(1899, 12, 30).daysTo(store::Now().date()))),
        qPrintable(CellXml(sheet, 1, dayRow)));
    QVERIFY2(CellXml(sheet, 1, countRow).contains("<v>0</v>"),
             qPrintable(CellXml(sheet, 1, countRow)));
    QVERIFY2(CellXml(sheet, 1, tillRow).contains("t=\"inlineStr\""),
             qPrintable(CellXml(sheet, 1, tillRow)));
  }
};

QTEST_MAIN(XlsxExportsTest)
#include "tst_xlsx_exports.moc"
