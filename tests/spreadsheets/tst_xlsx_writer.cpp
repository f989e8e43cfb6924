/*
 * Tests how a SheetTable becomes .xlsx bytes, how wide its columns get and which kinds are guessed
 * from titles and cells. Written tables are checked in two ways: ReadBack goes through the
 * program's own reader, while CellXml, FormatCodeOf and IsBold look into the raw XML, because the
 * rows that come back do not show how a cell was stored or styled. Both ways start from
 * WriteTable, which saves into a temporary folder that must outlive the checks. WriteTable and
 * ReadBack stop the whole run on a failure, so tests of a refusal call XlsxBytes directly.
 */
#include <QRegularExpression>
#include <QtTest>

#include "spreadsheets/column_kinds.h"
#include "spreadsheets/xlsx_reader.h"
#include "spreadsheets/xlsx_writer.h"
#include "store/exact_money.h"
#include "xlsx_package_helper.h"

using namespace spreadsheets;

using Rows = QList<QStringList>;
using Kinds = QList<ColumnKind>;

namespace {

// The file object is destroyed on return, which flushes and closes it, so the caller can read the
// path at once. The folder belongs to the caller, and a second call with the same folder
// overwrites table.xlsx.
QString WriteTable(const QTemporaryDir &dir, const SheetTable &table) {
  QString error;
  const std::optional<QByteArray> bytes = XlsxBytes(table, &error);
  if (!bytes) qFatal("not written: %s", qPrintable(error));
  const QString path = dir.filePath("table.xlsx");
  QFile file(path);
  // A short write counts as a failure too, or a cut-off package would be read later.
  if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
    qFatal("write failed");
  return path;
}

// Row 0 of the result holds the titles, so the first row of the table is row 1.
Rows ReadBack(const QString &path) {
  QString error;
  const std::optional<SheetRows> sheet = ReadXlsx(path, &error);
  if (!sheet) qFatal("not read: %s", qPrintable(error));
  return sheet->rows;
}

// The XML of one cell of the sheet (<c r="B2" ...>...</c>), or empty when it is not there.
QString CellXml(const QString &path, const QString &reference) {
  const QString sheet = QString::fromUtf8(PartOf(path, "xl/worksheets/sheet1.xml"));
  // The quote after the reference keeps A1 from matching A10, and the lazy .*? ends at the first
  // closing tag instead of running on to the last cell.
  const QRegularExpression cell(
      QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(QRegularExpression::escape(reference)));
  return cell.match(sheet).captured(0);
}

// The number format code the cell's style gives it ("General" for none).
QString FormatCodeOf(const QString &path, const QString &reference) {
  // The number found here is the cell's style. A cell without one has the default style, which
  // counts as General.
  const QRegularExpression styleAttribute(QStringLiteral(" s=\"([0-9]+)\""));
  const QRegularExpressionMatch style = styleAttribute.match(CellXml(path, reference));
  if (!style.hasMatch()) return QStringLiteral("General");
  const QString styles = QString::fromUtf8(PartOf(path, "xl/styles.xml"));
  // The style number counts from 0 among the xf entries of cellXfs. The cellStyleXfs list before
  // it has xf entries as well, so without this cut the counting would start in the wrong list.
  const QString cellXfs = styles.mid(styles.indexOf(QLatin1String("<cellXfs")));
  QRegularExpressionMatchIterator xfs =
      QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"([0-9]+)\"")).globalMatch(cellXfs);
  int index = 0;
  QString id;
  while (xfs.hasNext()) {
    const QRegularExpressionMatch xf = xfs.next();
    // The index moves on at each xf, so style 2 takes its format id from the third entry.
    if (index++ == style.captured(1).toInt()) id = xf.captured(1);
  }
  // Custom formats are listed in the styles part as an id with its code; built-in ones have just
  // an id.
  const QRegularExpressionMatch code =
      QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
          .match(styles);
  // Quotes are escaped inside the attribute and turned back here. A built-in format comes back
  // with its id, so a failed comparison shows which one the cell has.
  return code.hasMatch() ? code.captured(1).replace(QLatin1String("&quot;"), QLatin1String("\""))
                         : QStringLiteral("builtin ") + id;
}

// Follows the cell's style number to its xf entry, from there to a font number, and looks for the
// bold mark in that font. A cell without a style counts as not bold.
bool IsBold(const QString &path, const QString &reference) {
  const QRegularExpressionMatch style =
      QRegularExpression(QStringLiteral(" s=\"([0-9]+)\"")).match(CellXml(path, reference));
  if (!style.hasMatch()) return false;
  const QString styles = QString::fromUtf8(PartOf(path, "xl/styles.xml"));
  const QString cellXfs = styles.mid(styles.indexOf(QLatin1String("<cellXfs")));
  QRegularExpressionMatchIterator xfs =
      QRegularExpression(QStringLiteral("<xf [^>]*fontId=\"([0-9]+)\"")).globalMatch(cellXfs);
  // Stays -1 when no xf has the style's number. The lookup at the end then takes the text before
  // the first font, which has no bold mark, and the answer is false.
  int font = -1;
  for (int index = 0; xfs.hasNext(); ++index) {
    const QRegularExpressionMatch xf = xfs.next();
    if (index == style.captured(1).toInt()) font = xf.captured(1).toInt();
  }
  const QString fonts = styles.mid(styles.indexOf(QLatin1String("<fonts")));
  // Splitting leaves the text before the first font as piece 0, so font 0 is piece 1 and font n is
  // piece n + 1. A number out of range gives an empty text.
  return fonts.split(QLatin1String("<font>")).value(font + 1).contains(QLatin1String("<b/>"));
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name then runs once for each row of it, fetching the values by column
// name.
class XlsxWriterTest : public QObject {
  Q_OBJECT
 private slots:
  // What goes in comes back: texts as they stand, numbers as the program's own exact texts
  // give them, dates as dates.
  void readsBackTheSameCells() {
    QTemporaryDir dir;
    SheetTable table;
    table.name = QStringLiteral("销售日报");
    table.titles = {"条码", "商品名称", "单价", "数量", "毛利率", "日期", "录入时间", "备注"};
    table.kinds = {ColumnKind::Text,    ColumnKind::Text, ColumnKind::Number,   ColumnKind::Number,
                   ColumnKind::Percent, ColumnKind::Date, ColumnKind::DateTime, ColumnKind::ByCell};
    // Money is added in whole thousandths: 100 + 200 = 300, written as 0.3. Adding 0.1 and 0.2 as
    // doubles would give 0.30000000000000004.
    const QString pointThree = store::ThousandthsText(100 + 200);
    // Among plain values stand the awkward ones: leading zeros, a text that looks like a formula,
    // a twenty-digit code that a double cannot hold exactly, a line break, outer spaces, and words
    // in number, percent and date columns.
    table.rows = {
        {"6901234567892", "可口可乐 330ml", pointThree, "3", "12.50%", "2019年1月5日",
         "2019年1月5日14时30分", "2026-03-01"},
        {"000123", "=SUM(A1:A9)", "-12.5", "0.001", "-5%", "2019-01-31", "2019-01-05 08:00:07",
         "12"},
        {"12345678901234567890", "第一行\n第二行", "1234567.89", "", "", "", "2019年1月5日",
         "现金 12.00（3笔）"},
        {"", "", "未定价", "-0.25", "—", "不详", "", ""},
        {"6901234567892", "  前后空格  ", "0", "100", "0.00%", "2019年12月31日",
         "2019年12月31日23时59分59秒", "3.5%"},
    };
    const QString path = WriteTable(dir, table);
    // Percentages come back as fractions (12.50% as 0.125), dates in ISO form, and a day alone in
    // the date-time column with midnight added. Empty cells between filled ones are kept, but the
    // fourth row ends at its sixth value because the two after it are empty.
    const Rows expected = {
        table.titles,
        {"6901234567892", "可口可乐 330ml", "0.3", "3", "0.125", "2019-01-05",
         "2019-01-05 14:30:00", "2026-03-01"},
        {"000123", "=SUM(A1:A9)", "-12.5", "0.001", "-0.05", "2019-01-31", "2019-01-05 08:00:07",
         "12"},
        {"12345678901234567890", "第一行\n第二行", "1234567.89", "", "", "", "2019-01-05 00:00:00",
         "现金 12.00（3笔）"},
        {"", "", "未定价", "-0.25", "—", "不详"},
        {"6901234567892", "  前后空格  ", "0", "100", "0", "2019-12-31", "2019-12-31 23:59:59",
         "0.035"},
    };
    QCOMPARE(ReadBack(path), expected);
    // ReadBack returns no sheet name, so it is looked up in the workbook part.
    QVERIFY(PartOf(path, "xl/workbook.xml").contains("name=\"销售日报\""));
  }

  // How each cell is kept in the file: a barcode as text (never 6.90123E+12), a figure as a
  // number with the decimals its text shows, a date as a date.
  void writesEachCellAsItsKind_data() {
    // Row 1 of the sheet holds the titles, so A2 is the first cell of the first row given. An
    // empty xmlPart means that the cell must not be in the file at all.
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("xmlPart");
    QTest::addColumn<QString>("formatCode");
    QTest::newRow("barcode text") << "A2"
                                  << "t=\"inlineStr\"><is><t>6901234567892</t>"
                                  << "General";
    QTest::newRow("code with leading zeros") << "A3"
                                             << "<t>000123</t>"
                                             << "General";
    QTest::newRow("formula-like text stays text") << "B3"
                                                  << "<t>=SUM(A1:A9)</t>"
                                                  << "General";
    // The format has as many decimals as the text shows: 0.3 gives 0.0, and the -12.50 in C3 gives
    // 0.00 although its stored value is -12.5.
    QTest::newRow("money") << "C2"
                           << "<v>0.3</v>"
                           << "0.0";
    QTest::newRow("money with two decimals") << "C3"
                                             << "<v>-12.5</v>"
                                             << "0.00";
    QTest::newRow("whole quantity") << "D2"
                                    << "<v>3</v>"
                                    << "0";
    QTest::newRow("quantity in thousandths") << "D3"
                                             << "<v>0.001</v>"
                                             << "0.000";
    QTest::newRow("price that is no number") << "C5"
                                             << "<t>未定价</t>"
                                             << "General";
    QTest::newRow("percent") << "E2"
                             << "<v>0.125</v>"
                             << "0.00%";
    // Dates are stored as day numbers: 2019-01-01 is 43466, so 2019-01-05 is 43470.
    QTest::newRow("date") << "F2"
                          << "<v>43470</v>"
                          << "yyyy-mm-dd";
    // 14:30 is 14.5 / 24 = 0.6041666... of a day. The expected piece stops early, so that the last
    // digits of the written double do not matter.
    QTest::newRow("date-time") << "G2"
                               << "<v>43470.6041666666"
                               << "yyyy-mm-dd hh:mm:ss";
    QTest::newRow("day alone in a date-time column") << "G4"
                                                     << "<v>43470</v>"
                                                     << "yyyy-mm-dd hh:mm:ss";
    // A ByCell column decides cell by cell, so H2, H3 and H4 are stored as a date, a number and a
    // text.
    QTest::newRow("value column: a date") << "H2"
                                          << "<v>46082</v>"
                                          << "yyyy-mm-dd";
    QTest::newRow("value column: a count") << "H3"
                                           << "<v>12</v>"
                                           << "0";
    QTest::newRow("value column: a text") << "H4"
                                          << "<t>现金 12.00（3笔）</t>"
                                          << "General";
    // The format code of this row is not compared, since there is no cell to take it from.
    QTest::newRow("empty cell left out") << "D4"
                                         << ""
                                         << "General";
  }
  void writesEachCellAsItsKind() {
    QFETCH(QString, reference);
    QFETCH(QString, xmlPart);
    QFETCH(QString, formatCode);
    QTemporaryDir dir;
    SheetTable table;
    table.titles = {"条码", "商品名称", "单价", "数量", "毛利率", "日期", "录入时间", "值"};
    table.kinds = {ColumnKind::Text,    ColumnKind::Text, ColumnKind::Number,   ColumnKind::Number,
                   ColumnKind::Percent, ColumnKind::Date, ColumnKind::DateTime, ColumnKind::ByCell};
    // The references in the data rows depend on this layout: D4 is the empty quantity in the third
    // row, and C5 is the last cell of a row shorter than the titles.
    table.rows = {{"6901234567892", "可乐", "0.3", "3", "12.50%", "2019年1月5日",
                   "2019年1月5日14时30分", "2026-03-01"},
                  {"000123", "=SUM(A1:A9)", "-12.50", "0.001", "", "", "", "12"},
                  {"", "", "", "", "", "", "2019-01-05", "现金 12.00（3笔）"},
                  {"", "", "未定价"}};
    const QString path = WriteTable(dir, table);
    const QString cell = CellXml(path, reference);
    // Every text contains the empty text, so a missing cell needs a comparison of its own.
    if (xmlPart.isEmpty()) {
      QCOMPARE(cell, QString());
    } else {
      QVERIFY2(cell.contains(xmlPart), qPrintable(cell));
      QCOMPARE(FormatCodeOf(path, reference), formatCode);
    }
  }

  // The header row stands out and stays in view; the columns are as wide as their content.
  void headerIsBoldAndFrozenAndColumnsFitted() {
    QTemporaryDir dir;
    SheetTable table;
    table.titles = {"商品名称", "数量", "备注"};
    table.kinds = {ColumnKind::Text, ColumnKind::Number, ColumnKind::Text};
    table.rows = {{"可口可乐 330ml", "3", QString(200, u'长')}};
    const QString path = WriteTable(dir, table);
    QVERIFY(IsBold(path, "A1"));
    QVERIFY(IsBold(path, "C1"));
    QVERIFY(!IsBold(path, "A2"));
    const QByteArray sheet = PartOf(path, "xl/worksheets/sheet1.xml");
    // One row is frozen, and A2 is the first cell of the part that scrolls.
    QVERIFY2(sheet.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                            "state=\"frozen\"/>"),
             sheet.constData());
    const QList<double> widths = FittedColumnWidths(table);
    // The first cell has four double-width characters, a space and 330ml: 8 + 1 + 5 = 14, plus a
    // margin of 2 is 16. The second title is 4, plus 1 for bold and 2 for the margin, 7. The third
    // column would need 402 and is capped at 60.
    QCOMPARE(widths, (QList<double>{16, 7, 60}));
    // Columns count from 1 in the file. The pattern wants min and max to be equal, so it relies on
    // a separate col entry for each column.
    for (int c = 0; c < 3; ++c) {
      const QRegularExpressionMatch col =
          QRegularExpression(
              QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(c + 1))
              .match(QString::fromUtf8(sheet));
      QVERIFY2(col.hasMatch(), sheet.constData());
      // The file keeps the width with the font's padding added.
      QVERIFY2(
          col.captured(1).toDouble() >= widths[c] && col.captured(1).toDouble() < widths[c] + 1,
          qPrintable(col.captured(1)));
    }
  }

  void fitsColumnsToTheirWidestCell_data() {
    // Below the cap of 60, the expected widths are the widest line plus a margin of 2. The first
    // row is 4 double-width characters, 8, plus 1 for bold and 2 for the margin: 11.
    QTest::addColumn<QString>("title");
    QTest::addColumn<ColumnKind>("kind");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<double>("width");
    // Titles are bold: one more column than their text.
    QTest::newRow("title wider than the cells")
        << "商品名称" << ColumnKind::Text << QStringList{"可乐"} << 11.0;
    // The Chinese name takes 8 and Coca-Cola 9, so the Latin text sets the width here: 9 + 2 = 11.
    QTest::newRow("Chinese counts double")
        << "名" << ColumnKind::Text << QStringList{"可口可乐", "Coca-Cola"} << 11.0;
    QTest::newRow("full-width signs count double")
        << "x" << ColumnKind::Text << QStringList{"１２（３）"} << 12.0;
    QTest::newRow("longest line of several")
        << "x" << ColumnKind::Text << QStringList{"短\n长长长长长长"} << 14.0;
    QTest::newRow("narrow column kept readable")
        << "a" << ColumnKind::Number << QStringList{"1"} << 4.0;
    QTest::newRow("very long text capped")
        << "a" << ColumnKind::Text << QStringList{QString(500, u'x')} << 60.0;
    // The width follows the text the cell displays, not the one passed in: 2019-01-05 has 10
    // characters, which gives 12, and the date-time below has 19, which gives 21.
    QTest::newRow("date as shown")
        << "d" << ColumnKind::Date << QStringList{"2019年1月5日"} << 12.0;
    QTest::newRow("date-time as shown")
        << "d" << ColumnKind::DateTime << QStringList{"2019年1月5日14时30分"} << 21.0;
  }
  void fitsColumnsToTheirWidestCell() {
    QFETCH(QString, title);
    QFETCH(ColumnKind, kind);
    QFETCH(QStringList, cells);
    QFETCH(double, width);
    SheetTable table;
    table.titles = {title};
    table.kinds = {kind};
    for (const QString &cell : cells) table.rows.append({cell});
    QCOMPARE(FittedColumnWidths(table), QList<double>{width});
  }

  // Lists made for the screen say nothing of their columns: their titles and cells do.
  void guessesWhatAListsColumnsHold_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Kinds>("expected");
    // The codes 12 and 13 look like numbers yet must stay text, so the title has a say. Blank
    // cells do not spoil a column: the price and the margin are each missing once.
    QTest::newRow("stock line")
        << QStringList{"品牌商标", "条码", "代码", "商品名称", "售价", "数量", "毛利率"}
        << Rows{{"可口", "6901234567892", "12", "可乐", "2.5", "10", "20.00%"},
                {"", "6901234567893", "13", "雪碧", "", "-1", ""}}
        << Kinds{ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Text,
                 ColumnKind::Number, ColumnKind::Number, ColumnKind::Percent};
    // One cell with a time is enough to make the column date-time, though the other has a day
    // alone. Customer 8001 and the original numbers 1 and 2 stay text.
    QTest::newRow("documents") << QStringList{"单号", "总金额", "录入时间", "消费者", "原单号"}
                               << Rows{{"20260105000001", "12.5", "2026年1月5日14时30分", "8001",
                                        "1"},
                                       {"20260105000002", "3", "2026年1月5日", "", "2"}}
                               << Kinds{ColumnKind::Text, ColumnKind::Number, ColumnKind::DateTime,
                                        ColumnKind::Text, ColumnKind::Text};
    QTest::newRow("dates without a time")
        << QStringList{"生产日期", "日期"} << Rows{{"2026-01-05", "2026年1月5日"}}
        << Kinds{ColumnKind::Date, ColumnKind::Date};
    // Twelve digits are expected as text, eleven still as a number.
    QTest::newRow("a long number is an identifier wherever it stands")
        << QStringList{"商品", "数"} << Rows{{"690123456789", "12345678901"}}
        << Kinds{ColumnKind::Text, ColumnKind::Number};
    // One cell that does not fit turns the whole column to text, as 500ml does after 500.
    QTest::newRow("a mixed column is text")
        << QStringList{"规格型号", "参数", "x"}
        << Rows{{"500", "1.5", "2026-01-05"}, {"500ml", "1.5%", "5"}}
        << Kinds{ColumnKind::Text, ColumnKind::Text, ColumnKind::Text};
    QTest::newRow("what a number is not")
        << QStringList{"a", "b", "c", "d", "e", "f", "g"}
        << Rows{{"007", "1e5", "1,000", "12.", ".5", "+3", "12345678901234.56"}}
        << Kinds{ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text,
                 ColumnKind::Text, ColumnKind::Text, ColumnKind::Text};
    // The shape of a date is not enough: February 30 and month 13 must leave the column as text.
    QTest::newRow("no date that never was")
        << QStringList{"a", "b"} << Rows{{"2019年2月30日", "2019-13-01"}}
        << Kinds{ColumnKind::Text, ColumnKind::Text};
    // Covers both an empty cell and a row with no cells at all.
    QTest::newRow("empty column") << QStringList{"a"} << Rows{{""}, {}} << Kinds{ColumnKind::Text};
  }
  void guessesWhatAListsColumnsHold() {
    QFETCH(QStringList, titles);
    QFETCH(Rows, rows);
    QFETCH(Kinds, expected);
    QCOMPARE(GuessColumnKinds(titles, rows), expected);
  }

  void refusesWhatASheetCannotHold() {
    SheetTable table;
    table.titles = {"a"};
    // The titles take one of the sheet's 1048576 rows, so this many rows of data is one too many.
    table.rows = Rows(1048576, QStringList{"x"});
    QString error;
    QVERIFY(!XlsxBytes(table, &error));
    QCOMPARE(error, QStringLiteral("共 1048576 行，超过 .xlsx 工作表的上限 1048575 行"));
    table.rows.removeLast();
    // One column over the limit, with no rows, so that the width alone causes the refusal.
    table.titles = QStringList(16385, QStringLiteral("t"));
    table.rows = {};
    QVERIFY(!XlsxBytes(table, &error));
    QCOMPARE(error, QStringLiteral("共 16385 列，超过 .xlsx 工作表的上限 16384 列"));
  }

  // A text longer than a cell holds is cut to what it holds, not lost with the file.
  void cutsATextLongerThanACellHolds() {
    QTemporaryDir dir;
    SheetTable table;
    table.titles = {"备忘"};
    table.rows = {{QString(40000, u'记')}};
    const Rows rows = ReadBack(WriteTable(dir, table));
    // Row 0 is the title. With value, a missing row or cell would fail the comparison instead of
    // crashing.
    QCOMPARE(rows.value(1).value(0), QString(32767, u'记'));
  }

  void saysWhyWhenTheTemporaryFileCannotBeMade() {
    // An unset variable and an empty one look the same here, which is why an empty value is unset
    // again below.
    const QByteArray kept = qgetenv("TMPDIR");
    QTemporaryDir dir;
    // Qt takes its temporary folder from TMPDIR on Unix. The folder named here does not exist, and
    // dir itself must be made before this line, while the variable is still good.
    qputenv("TMPDIR", QFile::encodeName(dir.filePath("missing/folder")));
    SheetTable table;
    table.titles = {"a"};
    QString error;
    const bool written = XlsxBytes(table, &error).has_value();
    // Restored before the checks, because a failing QVERIFY leaves the function at once and later
    // tests would then run with the broken folder.
    qputenv("TMPDIR", kept);
    if (kept.isEmpty()) qunsetenv("TMPDIR");
    QVERIFY(!written);
    QVERIFY2(error.startsWith(QStringLiteral("无法创建临时文件（")), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(XlsxWriterTest)
#include "tst_xlsx_writer.moc"
