/*
 * Checks ReadXlsx from the file on disk to the rows or the exact message it gives back. The files
 * come from three sources: workbooks written by libxlsxwriter, packages put together part by part
 * with the package helpers, and raw or deliberately damaged bytes. The Read helper folds both
 * outcomes into one string, empty on success, so a test compares that string first and looks at
 * the rows afterwards. A test with a companion function ending in _data runs once for each row
 * added there. The messages quote the file name, so the name a test writes to and the name in its
 * expected text must change together.
 */
#include <xlsxwriter.h>

#include <QtTest>

#include "spreadsheets/xlsx_reader.h"
#include "xlsx_package_helper.h"

using namespace spreadsheets;

using Rows = QList<QStringList>;

namespace {

// A workbook written by the library every export uses, with each kind of cell it can write.
void WriteLibraryWorkbook(const QString &path, bool inlineStrings) {
  lxw_workbook_options options = {};
  // Constant-memory mode stores strings inside their cells instead of in a shared table. It also
  // flushes a row as soon as a later one is begun, so the writes below must go from the top row
  // down; a cell added to an earlier row afterwards would be lost.
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "商品");
  lxw_format *date = workbook_add_format(workbook);
  format_set_num_format(date, "yyyy-mm-dd");
  lxw_format *dateTime = workbook_add_format(workbook);
  format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
  lxw_format *builtInDate = workbook_add_format(workbook);
  // Number format 14 is built into the file format: the file holds only the index and no format
  // text, so the reader has to know by itself that it means a date.
  format_set_num_format_index(builtInDate, 14);
  lxw_format *clock = workbook_add_format(workbook);
  format_set_num_format(clock, "hh:mm");
  lxw_format *twoDecimals = workbook_add_format(workbook);
  format_set_num_format(twoDecimals, "0.00");
  worksheet_write_string(sheet, 0, 0, "条码", nullptr);
  worksheet_write_string(sheet, 0, 1, "商品名称", nullptr);
  worksheet_write_string(sheet, 0, 2, "售价", nullptr);
  worksheet_write_string(sheet, 0, 3, "日期", nullptr);
  // Written as a number, not as text: all 13 digits must come back, with no exponent.
  worksheet_write_number(sheet, 1, 0, 6901234567892.0, nullptr);
  worksheet_write_string(sheet, 1, 1, "可口可乐 330ml", nullptr);
  // In binary this sum is 0.30000000000000004, while the expected text is "0.3".
  worksheet_write_number(sheet, 1, 2, 0.1 + 0.2, nullptr);
  lxw_datetime day = {2027, 1, 3, 0, 0, 0};
  worksheet_write_datetime(sheet, 1, 3, &day, date);
  worksheet_write_number(sheet, 2, 0, -12.5, nullptr);
  // The 3 is the stored result that goes into the file beside the formula, and it is what the
  // reader is expected to return. Zero-based row 2, column 2 is C3, the first formula in the
  // sheet.
  worksheet_write_formula_num(sheet, 2, 2, "=1+2", nullptr, 3);
  lxw_datetime moment = {2027, 1, 3, 14, 30, 5};
  worksheet_write_datetime(sheet, 2, 3, &moment, dateTime);
  // Row 4 stays empty; row 5 skips its first cell.
  worksheet_write_boolean(sheet, 4, 1, 1, nullptr);
  // This format would display 1234.57, yet the expected text is 1234.5678: a number format decides
  // whether a value is a date, not how many decimals are kept.
  worksheet_write_number(sheet, 4, 2, 1234.5678, twoDecimals);
  // The same day as the date in D2, given directly as its serial number; 46390 counts days in the
  // 1900 system and stands for 2027-01-03.
  worksheet_write_number(sheet, 4, 3, 46390, builtInDate);
  // Stored through the string call, so the leading equals sign is plain text and must not make
  // this cell count as a formula.
  worksheet_write_string(sheet, 5, 0, "=不是公式", nullptr);
  // XML parsers turn a raw carriage return and line feed into a line feed alone, so the \r comes
  // back only if it was written as an escape and the reader undid it.
  worksheet_write_string(sheet, 5, 1, "第一行\r\n第二行", nullptr);
  worksheet_write_formula_str(sheet, 5, 2, "=\"甲\"&\"乙\"", nullptr, "甲乙");
  // Half a day. The format shows only hours and minutes, but times are read with seconds:
  // 12:00:00.
  worksheet_write_number(sheet, 5, 3, 0.5, clock);
  // A second sheet is never read.
  lxw_worksheet *other = workbook_add_worksheet(workbook, "其他");
  worksheet_write_string(other, 0, 0, "别处", nullptr);
  // Closing is what writes the finished file, and it frees the workbook with its sheets and
  // formats, so none of the pointers above may be used after it.
  if (workbook_close(workbook) != LXW_NO_ERROR)
    qFatal("the library could not write %s", qPrintable(path));
}

// Replaces the whole content of the file. A short write ends the run, since a test on half a file
// would report a misleading result.
void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("write failed");
}

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray BytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The start of an OLE compound file, with a directory naming the stream given (UTF-16).
QByteArray OleFile(const QString &streamName) {
  QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Padding that puts the stream name at byte 8 + 2048 = 2056. findsThePasswordMarkAcrossBlocks
  // cuts at that offset, so the two must change together.
  bytes += QByteArray(2048, '\0');
  // Low byte first, as UTF-16 is stored in these files: "W" becomes 57 00.
  for (QChar c : streamName) {
    bytes += char(c.unicode() & 0xFF);
    bytes += char(c.unicode() >> 8);
  }
  bytes += QByteArray(2, '\0');
  bytes += QByteArray(1024, '\x01');
  return bytes;
}

// Returns an empty string on success and the reader's message on failure. It also checks the
// contract about the error text: success must clear it, failure must fill it. Rows are assigned
// only on success, so after a failure they still hold what the caller put there.
QString Read(const QString &path, Rows *rows, const XlsxReadLimits &limits = XlsxReadLimits()) {
  // A marker the reader has to overwrite. If it survives, it shows up in the returned text, and
  // the comparison fails whether the test expected success or a message.
  QString error = QStringLiteral("(not cleared)");
  const std::optional<SheetRows> sheet = ReadXlsx(path, &error, limits);
  if (sheet) {
    *rows = sheet->rows;
    if (!error.isEmpty()) return QStringLiteral("error left set: ") + error;
  } else if (error.isEmpty()) {
    return QStringLiteral("failed without a reason");
  }
  return error;
}

// A cell's style number is a position in cellXfs, counted from 0: style 1 is format 14, style 2 is
// 164, and so on to style 8, which is 170. The entry in cellStyleXfs and the format in dxfs are
// decoys: counting the first would shift each style by one, and the second belongs to no cell.
// Insert new formats at the end of cellXfs, or the style numbers in the tests will point
// elsewhere.
const QByteArray DateStyles =
    "<numFmts count=\"7\">"
    "<numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"[h]:mm:ss\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"0.00 &quot;元&quot;\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"mm:ss\"/>"
    "<numFmt numFmtId=\"168\" formatCode=\"[Red]#,##0.00;[Blue]-#,##0.00\"/>"
    "<numFmt numFmtId=\"169\" formatCode=\"h:mm AM/PM\"/>"
    "<numFmt numFmtId=\"170\" formatCode=\"[$-804]yyyy/m/d h:mm\"/>"
    "</numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"9\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/>"
    "<xf numFmtId=\"169\"/><xf numFmtId=\"170\"/></cellXfs>"
    "<dxfs count=\"1\"><dxf><numFmt numFmtId=\"171\" formatCode=\"yyyy\"/></dxf></dxfs>";

// A cell without a type attribute, hence a number. The value goes into the XML as it stands, so
// blanks and exponents reach the reader unchanged, but markup characters would have to be escaped
// by the caller.
QByteArray Cell(const QByteArray &reference, const QByteArray &value, int style = 0) {
  return "<c r=\"" + reference + "\" s=\"" + QByteArray::number(style) + "\"><v>" + value +
         "</v></c>";
}

}  // namespace

// Qt Test runs the private slots as tests, in the order they are declared, and feeds them from the
// _data functions. The column names given there must match the names used in QFETCH, as they are
// looked up by text at run time.
class XlsxReaderTest : public QObject {
  Q_OBJECT
 private slots:
  // Both ways the library keeps strings (a shared table, or in the cell in constant-memory
  // mode) read the same: numbers in full, dates by their formats, the first sheet only.
  void readsWhatTheWriterLibraryWrote_data() {
    QTest::addColumn<bool>("inlineStrings");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
  }
  void readsWhatTheWriterLibraryWrote() {
    QFETCH(bool, inlineStrings);
    QTemporaryDir dir;
    const QString path = dir.filePath("商品.xlsx");
    WriteLibraryWorkbook(path, inlineStrings);
    // Makes sure that the two data rows really cover two ways of storage: the shared table must be
    // absent exactly when strings are written into the cells. Without this, both rows could pass
    // on the same kind of file.
    QVERIFY(PartOf(path, "xl/sharedStrings.xml").startsWith("(none)") == inlineStrings);
    Rows rows;
    QCOMPARE(Read(path, &rows), QString());
    const Rows expected = {
        {"条码", "商品名称", "售价", "日期"},
        {"6901234567892", "可口可乐 330ml", "0.3", "2027-01-03"},
        {"-12.5", "", "3", "2027-01-03 14:30:05"},
        {},
        {"", "TRUE", "1234.5678", "2027-01-03"},
        {"=不是公式", "第一行\r\n第二行", "甲乙", "12:00:00"},
    };
    // The skipped row comes back as an empty list, and a skipped cell before a filled one as an
    // empty string, so positions in the result match those in the sheet.
    QCOMPARE(rows, expected);
    // A text that only looks like one is no formula; the first real one is named.
    QCOMPARE(ReadXlsx(path, nullptr)->firstFormulaCell, QStringLiteral("C3"));
  }

  // The parts no writer library makes on purpose, each read as a spreadsheet program shows it.
  void readsEachKindOfCell_data() {
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<QByteArray>("styles");
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<Rows>("expected");
    QTest::newRow("cached string of a formula")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"str\"><f>B1&amp;\"x\"</f><v>甲x</v></c></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{"甲x"}};
    // Spreadsheet programs store the full binary value, 17 digits here. The reader gives 15
    // significant digits, which turns it into 0.3.
    QTest::newRow("cached number of a formula")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><f>0.1+0.2</f><v>0.30000000000000004</v></c></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{"0.3"}};
    // A formula element may be empty when it refers to a shared formula defined elsewhere; the
    // stored value alone is enough to read the cell.
    QTest::newRow("shared formula with its value")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><f t=\"shared\" si=\"0\"/><v>7</v></c></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{"7"}};
    QTest::newRow("error value")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{"#DIV/0!"}};
    QTest::newRow("boolean false")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>0</v></c></row>") << QByteArray()
        << QByteArray() << QByteArray() << Rows{{"FALSE"}};
    // Zone marks are dropped, not applied: 08:00 at +08:00 stays 08:00:00 instead of becoming
    // midnight. A value without a time part stays a bare date.
    QTest::newRow("ISO date cells")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2027-01-03T14:30:05Z</v></c>"
               "<c r=\"B1\" t=\"d\"><v>2027-01-03</v></c>"
               "<c r=\"C1\" t=\"d\"><v>2027-01-03T08:00:00+08:00</v></c></row>")
        << QByteArray() << QByteArray() << QByteArray()
        << Rows{{"2027-01-03 14:30:05", "2027-01-03", "2027-01-03 08:00:00"}};
    // The blank before the second character must survive, as it belongs to the text of its run.
    // The phonetic guide also holds a t element, so collecting the text of all t elements would
    // wrongly add it.
    QTest::newRow("rich text joined, phonetic guide left out")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
               "t=\"s\"><v>1</v></c></row>")
        << QByteArray(
               "<si><r><rPr><b/></rPr><t>东</t></r><r><t xml:space=\"preserve\"> 京</t></r>"
               "<rPh sb=\"0\" eb=\"2\"><t>とうきょう</t></rPh></si>"
               "<si><t>第二</t></si>")
        << QByteArray() << QByteArray() << Rows{{"东 京", "第二"}};
    // The text is decoded once, from left to right. _x005F_ stands for an underscore, so
    // _x005F_x0041_ gives the literal _x0041_; a second pass would turn that into "A". _xZZZZ_
    // holds no hexadecimal digits and stays as it is.
    QTest::newRow("escaped characters put back")
        << QByteArray(
               "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
               "<c r=\"B1\" t=\"inlineStr\"><is><t>x_x0009_y</t></is></c></row>")
        << QByteArray("<si><t>a_x000D_b_x005F_x0041_ _xZZZZ_</t></si>") << QByteArray()
        << QByteArray() << Rows{{"a\rb_x0041_ _xZZZZ_", "x\ty"}};
    // References are optional: a row or cell without one takes the place after the one before it,
    // starting from the first.
    QTest::newRow("cells and rows without references")
        << QByteArray(
               "<row><c><v>1</v></c><c><v>2</v></c></row><row><c t=\"inlineStr\"><is>"
               "<t>x</t></is></c></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{"1", "2"}, {"x"}};
    // Row 1 is absent from the XML but keeps its place as an empty list, and A2 and B2 come back
    // as empty strings before C2. The styled but empty D2 and the whole of row 3 lie after the
    // last value and are dropped.
    QTest::newRow("gaps keep their places, trailing blanks dropped")
        << QByteArray(
               "<row r=\"2\"><c r=\"C2\"><v>5</v></c><c r=\"D2\" s=\"0\"/></row>"
               "<row r=\"3\"><c r=\"A3\" s=\"0\"/></row>")
        << QByteArray() << QByteArray() << QByteArray() << Rows{{}, {"", "", "5"}};
    // Values are rounded to 15 significant digits and then written out plainly. So
    // 123456789012345678 becomes 123456789012346000, 9007199254740993 ends in 990, and
    // 2.9999999999999996 becomes 3. Negative zero loses its sign, and blanks around the number are
    // ignored.
    QTest::newRow("numbers in full, without exponents")
        << QByteArray("<row r=\"1\">" + Cell("A1", "6.9012345678920E+12") + Cell("B1", "1E-3") +
                      Cell("C1", "123456789012345678") + Cell("D1", "-0") +
                      Cell("E1", "2.9999999999999996") + Cell("F1", "-1.5E-7") +
                      Cell("G1", " 12.50 ") + Cell("H1", "9007199254740993") + "</row>")
        << QByteArray() << QByteArray() << QByteArray()
        << Rows{{"6901234567892", "0.001", "123456789012346000", "0", "3", "-0.00000015", "12.5",
                 "9007199254740990"}};
    // Looking for date letters alone is not enough: the "d" in [Red] must not make 46390.75 a
    // date, and the quoted text of style 4 leaves 12.5 a number. An elapsed-hours format runs past
    // a day, so 1.5 gives 36:00:00. Style 9 is one past the end of the table, and its value is
    // read as a plain number.
    QTest::newRow("number formats decide dates and times")
        << QByteArray("<row r=\"1\">" + Cell("A1", "46390", 1) + Cell("B1", "46390", 2) +
                      Cell("C1", "1.5", 3) + Cell("D1", "12.5", 4) + Cell("E1", "0.25", 5) +
                      Cell("F1", "46390.75", 6) + Cell("G1", "0.75", 7) + Cell("H1", "46390.5", 8) +
                      Cell("I1", "46390", 9) + "</row>")
        << QByteArray() << DateStyles << QByteArray()
        << Rows{{"2027-01-03", "2027-01-03", "36:00:00", "12.5", "06:00:00", "46390.75", "18:00:00",
                 "2027-01-03 12:00:00", "46390"}};
    // The 1900 system counts a February 29 that the calendar never had, as serial 60. Days before
    // it and after it therefore need different offsets from a real calendar: 59 is February 28 and
    // 61 is March 1. A negative serial has no date and stays a number.
    QTest::newRow("the 1900 system's leap day")
        << QByteArray("<row r=\"1\">" + Cell("A1", "59", 1) + Cell("B1", "60", 1) +
                      Cell("C1", "61", 1) + Cell("D1", "1", 1) + Cell("E1", "-1", 1) + "</row>")
        << QByteArray() << DateStyles << QByteArray()
        << Rows{{"1900-02-28", "1900-02-29", "1900-03-01", "1900-01-01", "-1"}};
    // Day 0 is 1904-01-01 here, 1462 days later than the same serial in the 1900 system. So 45000
    // equals 46462 there, which is 72 days after 2027-01-03: 2027-03-16.
    QTest::newRow("the 1904 system")
        << QByteArray("<row r=\"1\">" + Cell("A1", "0", 1) + Cell("B1", "45000.5", 8) + "</row>")
        << QByteArray() << DateStyles << QByteArray("<workbookPr date1904=\"1\"/>")
        << Rows{{"1904-01-01", "2027-03-16 12:00:00"}};
    // The value is less than a millisecond short of midnight. Rounding to whole seconds has to
    // carry into the date; otherwise the result would be 24:00:00 or midnight of the wrong day.
    QTest::newRow("a time rounding up to the next day")
        << QByteArray("<row r=\"1\">" + Cell("A1", "46390.999999999", 8) + "</row>") << QByteArray()
        << DateStyles << QByteArray() << Rows{{"2027-01-04 00:00:00"}};
  }
  void readsEachKindOfCell() {
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(QByteArray, styles);
    QFETCH(QByteArray, properties);
    QFETCH(Rows, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("cells.xlsx");
    WritePackage(path, OneSheetPackage(sheetData, sharedStrings, styles, properties));
    Rows rows;
    QCOMPARE(Read(path, &rows), QString());
    QCOMPARE(rows, expected);
  }

  // The sheet is the first one the shop sees, found through the relationships.
  void findsTheFirstWorksheet_data() {
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<Rows>("expected");
    // The two sheets differ only in their value, 1 or 2, so the expected rows tell which part was
    // read.
    const QByteArray first = SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    const QByteArray second = SheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>");
    QTest::newRow("by the workbook's order, not the file names")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"B", "rId2"}, {"A", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                         {"rId2", "worksheet", "worksheets/sheet2.xml"}})},
                 {"xl/worksheets/sheet1.xml", first},
                 {"xl/worksheets/sheet2.xml", second}}
        << Rows{{"2"}};
    QTest::newRow("a hidden first sheet passed over")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"A", "rId1", "hidden"}, {"B", "rId2"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                         {"rId2", "worksheet", "worksheets/sheet2.xml"}})},
                 {"xl/worksheets/sheet1.xml", first},
                 {"xl/worksheets/sheet2.xml", second}}
        << Rows{{"2"}};
    // With no visible sheet, the order in the workbook decides again; how deeply a sheet is hidden
    // makes no difference.
    QTest::newRow("only hidden sheets: the first of them")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml",
                  WorkbookXml({{"A", "rId1", "veryHidden"}, {"B", "rId2", "hidden"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                         {"rId2", "worksheet", "worksheets/sheet2.xml"}})},
                 {"xl/worksheets/sheet1.xml", first},
                 {"xl/worksheets/sheet2.xml", second}}
        << Rows{{"1"}};
    // The chart sheet is listed first in the workbook but has no cells. Only the type of its
    // relationship tells it from a worksheet.
    QTest::newRow("a chart sheet first")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"图", "rId1"}, {"数据", "rId2"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "chartsheet", "chartsheets/sheet1.xml"},
                                         {"rId2", "worksheet", "worksheets/sheet2.xml"}})},
                 {"xl/chartsheets/sheet1.xml", "<chartsheet/>"},
                 {"xl/worksheets/sheet2.xml", second}}
        << Rows{{"2"}};
    // The workbook's own relationships are found from its path: book/Main.xml leads to
    // book/_rels/Main.xml.rels. The sheet target is relative to book, so it has to be
    // percent-decoded and its ".." resolved, giving data/表1.xml, which then matches the DATA entry
    // only if case is ignored.
    QTest::newRow("absolute targets, odd folders, names in another case")
        << Parts{{"_rels/.rels", PackageRelationships("/book/Main.xml")},
                 {"book/Main.xml", WorkbookXml({{"A", "rId7"}})},
                 {"book/_rels/Main.xml.rels",
                  WorkbookRelationships({{"rId7", "worksheet", "../data/%E8%A1%A81.xml"}})},
                 {"DATA/表1.xml", first}}
        << Rows{{"1"}};
    QTest::newRow("no package relationships: the usual place")
        << Parts{{"xl/workbook.xml", WorkbookXml({{"A", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"}})},
                 {"xl/worksheets/sheet1.xml", first}}
        << Rows{{"1"}};
    Parts strict = {{"_rels/.rels", PackageRelationships()},
                    {"xl/workbook.xml", WorkbookXml({{"A", "rId1"}})},
                    {"xl/_rels/workbook.xml.rels",
                     WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"}})},
                    {"xl/worksheets/sheet1.xml", first}};
    // Rewrites the namespaces inside the finished parts. A longer URI that begins with the first
    // text, as relationship types do, changes with it. If the helpers ever wrote other namespaces,
    // nothing would be replaced and this case would merely repeat the ordinary one.
    for (auto &part : strict) {
      part.second.replace("http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                          "http://purl.oclc.org/ooxml/officeDocument/relationships");
      part.second.replace("http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                          "http://purl.oclc.org/ooxml/spreadsheetml/main");
    }
    QTest::newRow("strict namespaces") << strict << Rows{{"1"}};
  }
  void findsTheFirstWorksheet() {
    QFETCH(Parts, parts);
    QFETCH(Rows, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    WritePackage(path, parts);
    Rows rows;
    QCOMPARE(Read(path, &rows), QString());
    QCOMPARE(rows, expected);
  }

  // A sheet with nothing in it is no error here: the caller says what an empty sheet means.
  void readsAnEmptySheetAsNoRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.xlsx");
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    workbook_add_worksheet(workbook, nullptr);
    QCOMPARE(int(workbook_close(workbook)), int(LXW_NO_ERROR));
    // Filled beforehand, so the test passes only if a successful read really replaces the rows
    // with none.
    Rows rows = {{"left over"}};
    QCOMPARE(Read(path, &rows), QString());
    QCOMPARE(rows, Rows());
  }

  // Packages that open as zips but cannot be read as a workbook: each says why.
  void refusesBrokenPackages_data() {
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("expected");
    // Points at a sheet part that each case using it supplies or leaves out as it needs.
    const QByteArray rels = WorkbookRelationships({{"rId1", "worksheet", "worksheets/sheet1.xml"}});
    auto sheet = [&](const QByteArray &data, const QByteArray &strings = QByteArray()) {
      return OneSheetPackage(data, strings);
    };
    // The reader calculates nothing, so a formula without a stored result cannot be shown as a
    // blank or a zero; the message names the cell instead.
    QTest::newRow("formula without its value")
        << sheet("<row r=\"7\"><c r=\"B7\"><f>SUM(A1:A6)</f></c></row>")
        << QStringLiteral(
               "错误：文件“bad.xlsx”的单元格 B7 是公式，文件中没有它的计算结果；"
               "请在表格程序中打开并保存后再试。");
    QTest::newRow("workbook without sheets")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({})},
                 {"xl/_rels/workbook.xml.rels", WorkbookRelationships({})}}
        << QStringLiteral("错误：文件“bad.xlsx”中没有工作表。");
    QTest::newRow("chart sheets only")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"图", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels",
                  WorkbookRelationships({{"rId1", "chartsheet", "chartsheets/sheet1.xml"}})},
                 {"xl/chartsheets/sheet1.xml", "<chartsheet/>"}}
        << QStringLiteral("错误：文件“bad.xlsx”中没有工作表。");
    QTest::newRow("sheet part missing")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"A", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels", rels}}
        << QStringLiteral("错误：文件“bad.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml）。");
    // The table has one entry, so index 0 is the only valid one and index 1 is just past the end.
    QTest::newRow("shared string beyond the table")
        << sheet("<row r=\"1\"><c r=\"C1\" t=\"s\"><v>1</v></c></row>", "<si><t>a</t></si>")
        << QStringLiteral("错误：文件“bad.xlsx”已损坏，无法读取（C1）。");
    // The line break after sheetData is deliberate: it puts the cut on the second line, which
    // shows that the message reports the line where reading stopped.
    QTest::newRow("sheet XML cut short")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"A", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels", rels},
                 {"xl/worksheets/sheet1.xml",
                  "<worksheet><sheetData>\n<row r=\"1\"><c r=\"A1\"><v>1"}}
        << QStringLiteral(
               "错误：文件“bad.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 第 2 行）。");
    // Entities that refer to each other can grow a small text enormously: here b is ten times a,
    // 100 characters, and more levels would multiply it further. The whole part is refused because
    // of the declaration, not because of the size reached.
    QTest::newRow("document type declared")
        << Parts{{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"A", "rId1"}})},
                 {"xl/_rels/workbook.xml.rels", rels},
                 {"xl/worksheets/sheet1.xml",
                  "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                  "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><worksheet><sheetData>"
                  "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row>"
                  "</sheetData></worksheet>"}}
        << QStringLiteral("错误：文件“bad.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml）。");
    QTest::newRow("row zero") << sheet("<row r=\"0\"><c><v>1</v></c></row>")
                              << QStringLiteral(
                                     "错误：文件“bad.xlsx”已损坏，无法读取（单元格位置“0”无效）。");
    // XFD is the last column of the format, number 16384 (24 × 676 + 6 × 26 + 4), so XFE is the
    // first one outside it.
    QTest::newRow("column past the last")
        << sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")
        << QStringLiteral("错误：文件“bad.xlsx”已损坏，无法读取（单元格位置“XFE1”无效）。");
    QTest::newRow("reference without a row")
        << sheet("<row r=\"1\"><c r=\"AB\"><v>1</v></c></row>")
        << QStringLiteral("错误：文件“bad.xlsx”已损坏，无法读取（单元格位置“AB”无效）。");
    QTest::newRow("a word document")
        << Parts{{"_rels/.rels", PackageRelationships("word/document.xml")},
                 {"word/document.xml", "<document/>"}}
        << QStringLiteral("错误：文件“bad.xlsx”是压缩包，但不是 .xlsx 工作簿。");
    // The part stands in the usual place and the relationship leads to it, so only its root
    // element shows that it is no workbook.
    QTest::newRow("a main part that is no workbook")
        << Parts{{"_rels/.rels", PackageRelationships()}, {"xl/workbook.xml", "<document/>"}}
        << QStringLiteral("错误：文件“bad.xlsx”是压缩包，但不是 .xlsx 工作簿。");
    QTest::newRow("a zip of other files")
        << Parts{{"readme.txt", "hello"}}
        << QStringLiteral("错误：文件“bad.xlsx”是压缩包，但不是 .xlsx 工作簿。");
    QTest::newRow("a binary workbook")
        << Parts{{"_rels/.rels", PackageRelationships("xl/workbook.bin")},
                 {"xl/workbook.bin", "\x83\x01"}}
        << QStringLiteral(
               "错误：文件“bad.xlsx”是二进制工作簿（.xlsb），请在表格程序中另存为 .xlsx 后再试。");
  }
  void refusesBrokenPackages() {
    QFETCH(Parts, parts);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xlsx");
    WritePackage(path, parts);
    Rows rows;
    QCOMPARE(Read(path, &rows), expected);
  }

  // Files that are no .xlsx at all are told apart by their first bytes, before any unpacking.
  void refusesFilesThatAreNoWorkbook_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("password-protected workbook")
        << OleFile("EncryptedPackage")
        << QStringLiteral(
               "错误：文件“goods.xlsx”受密码保护，无法读取；请在表格程序中取消密码并"
               "另存为 .xlsx 后再试。");
    QTest::newRow("old .xls under a new name")
        << OleFile("Workbook")
        << QStringLiteral(
               "错误：文件“goods.xlsx”是旧版 Excel（.xls）或其他 Office 文件，不是 "
               ".xlsx；请在表格程序中另存为 .xlsx 后再试。");
    QTest::newRow("CSV text") << QByteArray("条码,名称\r\n6901234567892,可乐\r\n")
                              << QStringLiteral("错误：文件“goods.xlsx”不是 .xlsx 表格文件。");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("错误：文件“goods.xlsx”不是 .xlsx 表格文件。");
    // The four bytes are enough to be taken for a zip, so this counts as a damaged file and not as
    // another kind of file. The length is given explicitly to keep the array to exactly these
    // bytes.
    QTest::newRow("zip signature and nothing after")
        << QByteArray("PK\x03\x04", 4)
        << QStringLiteral("错误：文件“goods.xlsx”已损坏，无法读取。");
  }
  void refusesFilesThatAreNoWorkbook() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("goods.xlsx");
    WriteBytes(path, bytes);
    Rows rows;
    QCOMPARE(Read(path, &rows), expected);
  }

  // The encryption's directory entry may stand anywhere, even across the reader's blocks.
  void findsThePasswordMarkAcrossBlocks() {
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.xlsx");
    QByteArray bytes = OleFile("Workbook");
    // Fills up to 10 bytes before 1 MiB. The 32 bytes of the name then start there, with five
    // characters before the 1 MiB offset and eleven after it, so a search that looks at each block
    // by itself would miss it if a block ends at that offset.
    bytes += QByteArray(1024 * 1024 - bytes.size() - 10, '\0');
    // Leaves out the signature and the padding, so the added bytes begin with the stream name.
    bytes += OleFile("EncryptedPackage").mid(8 + 2048);
    WriteBytes(path, bytes);
    Rows rows;
    QVERIFY(Read(path, &rows).contains(QStringLiteral("受密码保护")));
  }

  void refusesAZipWithAPassword() {
    // Support depends on how libzip was built; the second argument asks about encrypting, not
    // decrypting.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
      QSKIP("this libzip encrypts nothing");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.xlsx");
    WritePackage(path, OneSheetPackage("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
    QVERIFY(archive != nullptr);
    const zip_int64_t index = zip_name_locate(archive, "xl/worksheets/sheet1.xml", 0);
    // Only the sheet is encrypted and the other parts stay readable, so the password shows up only
    // when the sheet itself is opened. A name that was not found gives -1, which becomes an index
    // far out of range, and this check fails.
    QCOMPARE(zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "secret"), 0);
    // libzip applies the change on closing; until then the file on disk is still the unencrypted
    // one.
    QCOMPARE(zip_close(archive), 0);
    Rows rows;
    QCOMPARE(Read(path, &rows),
             QStringLiteral("错误：文件“locked.xlsx”受密码保护，无法读取；请在表格程序中取消密码并"
                            "另存为 .xlsx 后再试。"));
  }

  void refusesDamagedZips_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in half") << "cut";
    QTest::newRow("bytes changed inside the sheet") << "flip";
    QTest::newRow("end record lost") << "tail";
  }
  void refusesDamagedZips() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.xlsx");
    // A sheet large enough that its compressed data fills the middle of the file.
    QByteArray data;
    for (int r = 1; r <= 3000; ++r) {
      // The multiplier scatters the values, all different for these 3000 rows, so the data does
      // not shrink to almost nothing as a repeated value would.
      data += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
              "\"><v>" + QByteArray::number(r * 7919 % 100003) + "</v></c></row>";
    }
    Parts parts = OneSheetPackage(data);
    // Relies on the sheet being the fourth part of the package. Moving it to the front puts its
    // compressed data across the first quarter of the file, where the "flip" damage is done.
    std::rotate(parts.begin(), parts.begin() + 3, parts.begin() + 4);  // the sheet first
    WritePackage(path, parts);
    QByteArray bytes = BytesOf(path);
    if (damage == "cut") bytes.truncate(bytes.size() / 2);
    if (damage == "flip") {
      // XOR with a value other than zero changes each of the 64 bytes for certain. The zip's
      // directory stays intact, so the archive still opens and the damage is met only on unpacking
      // the sheet.
      for (int i = 0; i < 64; ++i)
        bytes[bytes.size() / 4 + i] = char(bytes[bytes.size() / 4 + i] ^ 0x5A);
    }
    // The end record of a zip without a comment is 22 bytes long, and a reader needs it to find
    // the directory.
    if (damage == "tail") bytes.chop(22);
    WriteBytes(path, bytes);
    Rows rows;
    // Only the beginning is compared, since the detail after it may differ with the kind of
    // damage.
    QVERIFY2(
        Read(path, &rows).startsWith(QStringLiteral("错误：文件“damaged.xlsx”已损坏，无法读取")),
        qPrintable(Read(path, &rows)));
  }

  // The size is judged before the file is opened: a sparse file of 200 MB costs nothing.
  void refusesAFileAboveTheLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.xlsx");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(200LL * 1024 * 1024));
    file.close();
    Rows rows;
    QCOMPARE(
        Read(path, &rows),
        QStringLiteral("错误：文件“huge.xlsx”太大（200 MB），表格文件最大 100 MB，没有读取。"));
    // Right at the limit it is looked at (and found to be no spreadsheet).
    QVERIFY(file.resize(MaxSpreadsheetBytes));
    QCOMPARE(Read(path, &rows), QStringLiteral("错误：文件“huge.xlsx”不是 .xlsx 表格文件。"));
  }

  // Each cause has its own message. The folder carries the .xlsx ending, so its name alone cannot
  // give it away.
  void refusesWhatCannotBeOpened() {
    QTemporaryDir dir;
    Rows rows;
    QCOMPARE(Read(dir.filePath("gone.xlsx"), &rows),
             QStringLiteral("错误：无法打开文件“gone.xlsx”：文件不存在。"));
    QVERIFY(QDir(dir.path()).mkdir("folder.xlsx"));
    QCOMPARE(Read(dir.filePath("folder.xlsx"), &rows),
             QStringLiteral("错误：无法打开文件“folder.xlsx”：这是一个文件夹。"));
  }

  // A few kilobytes of zip that would unpack to far more than any shop's sheet.
  void stopsUnpackingAtTheLimit_data() {
    QTest::addColumn<bool>("sizeDeclaredHonestly");
    QTest::newRow("size declared") << true;
    QTest::newRow("size understated") << false;
  }
  void stopsUnpackingAtTheLimit() {
    QFETCH(bool, sizeDeclaredHonestly);
    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.xlsx");
    // One real cell followed by 4 MiB of blanks, which mean nothing inside the sheet data but
    // compress extremely well.
    const QByteArray data =
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + QByteArray(4 * 1024 * 1024, ' ');
    WritePackage(path, OneSheetPackage(data));
    QVERIFY(QFileInfo(path).size() < 64 * 1024);
    if (!sizeDeclaredHonestly) {
      // Both headers of the sheet claim 1 KB unpacked.
      QByteArray bytes = BytesOf(path);
      // The size must be that of the whole sheet part, not only of the row data, because that is
      // what the zip headers record.
      const quint32 declared = quint32(SheetXml(data).size());
      // Views the number's own bytes without copying them, so the number has to outlive the array.
      // The search works on a little-endian machine, as zip headers store sizes low byte first.
      const QByteArray little =
          QByteArray::fromRawData(reinterpret_cast<const char *>(&declared), 4);
      const quint32 claimed = 1024;
      int patched = 0;
      for (qsizetype at = bytes.indexOf(little); at >= 0; at = bytes.indexOf(little, at + 4)) {
        memcpy(bytes.data() + at, &claimed, 4);
        ++patched;
      }
      // The size stands once in the local header and once in the central directory. Another count
      // would mean that the bytes also occur elsewhere or that the layout has changed, and the
      // patched file would not test what it claims to.
      QCOMPARE(patched, 2);
      WriteBytes(path, bytes);
    }
    XlsxReadLimits limits;
    // Both cases exceed this budget of 1 MiB, but the understated one claims 1024 bytes, so a
    // check of the declared size alone would let it through.
    limits.unpackedBytes = 1024 * 1024;
    Rows rows;
    // A part that understates its size is caught by the count of what was unpacked.
    QCOMPARE(Read(path, &rows, limits),
             QStringLiteral("错误：文件“bomb.xlsx”解压后超过 1 MB，没有读取。"));
    // The honest file within a larger budget is read.
    if (sizeDeclaredHonestly) QCOMPARE(Read(path, &rows), QString());
  }

  // One cell far down and to the right would make the reader hold every empty cell and row
  // before it: each counts.
  void stopsHoldingCellsAtTheLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath("far.xlsx");
    WritePackage(path, OneSheetPackage("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                       "<row r=\"1000\"><c r=\"Z1000\"><v>2</v></c></row>"));
    XlsxReadLimits limits;
    limits.cells = 1000;
    Rows rows;
    // The 1000 rows use up the whole budget by themselves, so the 27 cells held within them go
    // over it.
    QCOMPARE(Read(path, &rows, limits),
             QStringLiteral("错误：文件“far.xlsx”的工作表超过 1000 个单元格，没有读取。"));
    // 1000 + 1 + 26 = 1027, exactly what the sheet needs, so this also shows that reaching the
    // limit is allowed and only passing it is refused.
    limits.cells = 1027;  // rows 1 to 1000, A1, A1000 to Z1000
    QCOMPARE(Read(path, &rows, limits), QString());
    QCOMPARE(rows.size(), 1000);
    QCOMPARE(rows.last().size(), 26);
    QCOMPARE(rows.last().last(), QStringLiteral("2"));
  }
};

// Starts the tests with a core application only, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(XlsxReaderTest)
#include "tst_xlsx_reader.moc"
