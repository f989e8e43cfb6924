/*
 * Takes the import apart stage by stage and checks each one: a file read into a header, rows and
 * row numbers, header names turned into fields, single cells parsed, and finally whole rows sorted
 * into goods and refusals. Most checks are pairs of slots: Qt Test runs the one ending in _data
 * first to fill a table, then runs its partner once for each table row. Files go into one
 * temporary directory that lives as long as the test object, so paths stored in a table still work
 * when its rows run. The later checks need no files and hand strings or a hand-built sheet
 * straight to the parsers.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "import_files_helper.h"
#include "imports/goods_rows.h"
#include "imports/import_cells.h"
#include "imports/import_fields.h"
#include "imports/import_sheet.h"
#include "spreadsheets/read_faults.h"
#include "spreadsheets/xlsx_package_helper.h"

using imports::Field;

// A table column can only hold a type that Qt's meta-type system knows; the "fields" column
// further down holds a QList<Field>.
Q_DECLARE_METATYPE(Encoding)
Q_DECLARE_METATYPE(QList<QStringList>)
Q_DECLARE_METATYPE(QList<Field>)

// Reading a goods file before anything touches the shop: the encodings and the workbook,
// every kind of bad file, the columns guessed from the header, the cells read exactly and the
// rows the file alone refuses.
class ImportSheetTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // On failure the reason goes to the log and the caller gets a default-constructed sheet, so the
  // caller's comparison fails with the cause printed beside it instead of dereferencing an empty
  // optional.
  imports::ImportSheet Read(const QString &path) {
    QString error;
    std::optional<imports::ImportSheet> sheet = imports::ReadImportSheet(path, &error);
    if (!sheet) qWarning("%s", qPrintable(error));
    return sheet.value_or(imports::ImportSheet());
  }
  // A file that was read after all gives "(read)", which no expected message equals, so a missing
  // refusal shows up plainly as a mismatch.
  QString Refusal(const QString &path) {
    QString error;
    const std::optional<imports::ImportSheet> sheet = imports::ReadImportSheet(path, &error);
    return sheet ? QStringLiteral("(read)") : error;
  }

 private slots:
  // Quoted cells keep their commas, quotes and line breaks in every encoding; a workbook's
  // numbers read as they are shown, a long barcode without an exponent.
  void readsEveryEncodingAndTheWorkbook_data() {
    QTest::addColumn<QString>("path");
    // A doubled quote inside a quoted cell stands for one quote, so the remark must come back as
    // 说"好"的. The line break inside the last cell is a bare \n while rows end in \r\n, and it must
    // not start a new row.
    const QString text = QStringLiteral(
        "条码,商品名称,售价,备注\r\n"
        "6901234567892,\"可乐,大瓶\",3.5,\"说\"\"好\"\"的\"\r\n"
        "4006381333931,雪碧,2,\"两行\n说明\"\r\n");
    // The name serves both as the row's title and as the file name, so each encoding gets its own
    // file and none replaces another before the rows run.
    for (const auto &[name, encoding] :
         {std::pair{"UTF-8", Encoding::Utf8}, std::pair{"UTF-8 with BOM", Encoding::Utf8Bom},
          std::pair{"GB18030", Encoding::Gb18030}}) {
      QTest::newRow(name) << WriteBytes(m_dir.path(), QStringLiteral("%1.csv").arg(name),
                                        Encoded(text, encoding));
    }
    QString tabbed = text;
    // The first replace also turns the comma inside the quoted cell into a tab, so the second puts
    // that one back. Their order matters: the header ends up with tabs only, while the cell still
    // reads 可乐,大瓶.
    tabbed.replace(u',', u'\t').replace(QStringLiteral("可乐\t大瓶"), QStringLiteral("可乐,大瓶"));
    QTest::newRow("UTF-16 tab-separated text")
        << WriteBytes(m_dir.path(), "unicode.txt", Encoded(tabbed, Encoding::Utf16Le));
    // One barcode is stored as a number and the other as text, and the prices as 3.5 and 2; all
    // must end as the same strings the text files give, so 2 may not turn into "2.0".
    QTest::newRow("xlsx") << WriteXlsx(
        m_dir.path(), "goods.xlsx",
        {{"条码", "商品名称", "售价", "备注"},
         {6901234567892.0, "可乐,大瓶", 3.5, "说\"好\"的"},
         {"4006381333931", "雪碧", 2, "两行\n说明"}});
  }
  void readsEveryEncodingAndTheWorkbook() {
    QFETCH(QString, path);
    const imports::ImportSheet sheet = Read(path);
    QCOMPARE(sheet.header, QStringList({"条码", "商品名称", "售价", "备注"}));
    QCOMPARE(sheet.rows, QList<QStringList>({{"6901234567892", "可乐,大瓶", "3.5", "说\"好\"的"},
                                             {"4006381333931", "雪碧", "2", "两行\n说明"}}));
    // Row numbers count from 1 and include the header, so the first goods row is 2, the number a
    // user sees in a spreadsheet program.
    QCOMPARE(sheet.rowNumbers, QList<int>({2, 3}));
  }

  // Empty rows are no goods but keep the place of the rows after them; every row is as wide
  // as the widest, and a cell the program's own export escaped reads as the text it was.
  void rowsKeepTheirPlaceInTheFile() {
    // Counted through the file: row 1 is blank, 2 the header, 3 holds 1001, 4 only a comma, 5 is
    // blank and 6 holds 1002. That gives row numbers 3 and 6, and the third cell of row 6 widens
    // the header and the first row with an empty cell.
    const imports::ImportSheet sheet = Read(WriteBytes(
        m_dir.path(), "gaps.csv",
        "\r\n条码,名称\r\n1001,a\r\n,\r\n\r\n1002,'=b,extra\r\n"));
    QCOMPARE(sheet.header, QStringList({"条码", "名称", ""}));
    QCOMPARE(sheet.rows, QList<QStringList>({{"1001", "a", ""}, {"1002", "=b", "extra"}}));
    QCOMPARE(sheet.rowNumbers, QList<int>({3, 6}));
  }

  // Tabs split the cells only where the header holds tabs and no comma outside its quotes.
  void tellsTabsFromCommas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("header");
    // The comma in "a,b" sits below the header and has no say in the choice, so it stays part of
    // the cell.
    QTest::newRow("tabs") << QByteArray("条码\t名称\r\n1001\ta,b\r\n") << QStringList{"条码", "名称"};
    QTest::newRow("a quoted comma between tabs")
        << QByteArray("\"条码,编号\"\t名称\r\n1001\ta\r\n") << QStringList{"条码,编号", "名称"};
    // One comma outside quotes is enough to make the file comma-separated, and the tab then
    // remains inside the second header cell.
    QTest::newRow("commas, a tab inside a cell")
        << QByteArray("条码,名称\t备注\r\n1001,a\r\n") << QStringList{"条码", "名称\t备注"};
  }
  void tellsTabsFromCommas() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, header);
    // The file is written here and not in the data slot because the rows share one file name, and
    // the data slot runs to its end before the first row is tested.
    QCOMPARE(Read(WriteBytes(m_dir.path(), "split.csv", bytes)).header, header);
  }

  void refusesBadFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString dir = m_dir.path();
    // Puts the bare file name into the expected text, since these messages name the file without
    // its directory.
    const auto named = [&](const QString &name, const QString &message) {
      return message.arg(name);
    };
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The name says .csv, so the refusal has to come from the content.
    QTest::newRow("a picture") << WriteBytes(dir, "photo.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
                               << named("photo.csv", "错误：文件“%1”不是表格文件，只能导入 .xlsx 工作簿或 .csv 文本文件。");
    QTest::newRow("an empty file") << WriteBytes(dir, "empty.csv", {})
                                   << named("empty.csv", "错误：文件“%1”中没有任何内容（工作表是空的）。");
    // Cells holding only spaces count as empty, so this file gets the same message as one of zero
    // bytes.
    QTest::newRow("blank lines and commas only")
        << WriteBytes(dir, "blank.csv", " , ,\r\n\r\n,\r\n")
        << named("blank.csv", "错误：文件“%1”中没有任何内容（工作表是空的）。");
    QTest::newRow("an empty sheet") << WriteXlsx(dir, "empty.xlsx", {})
                                    << named("empty.xlsx", "错误：文件“%1”中没有任何内容（工作表是空的）。");
    // The blank line after the header does not count as a goods row.
    QTest::newRow("header only, CSV") << WriteBytes(dir, "header.csv", "条码,商品名称,售价\r\n\r\n")
                                      << named("header.csv", "错误：文件“%1”只有标题行，没有可导入的商品。");
    QTest::newRow("header only, xlsx") << WriteXlsx(dir, "header.xlsx", {{"条码", "商品名称"}})
                                       << named("header.xlsx", "错误：文件“%1”只有标题行，没有可导入的商品。");
    // The place is given as file row and column letter: the third cell of the second line is row
    // 2, column C. Without the leading apostrophe that gaps.csv has, text starting with = is taken
    // as a formula.
    QTest::newRow("a formula in a CSV cell")
        << WriteBytes(dir, "formula.csv", "条码,进价,售价\r\n1001,2,=B2*1.2\r\n")
        << named("formula.csv",
                 "错误：文件“%1”第2行C列是公式（=B2*1.2），请先在表格软件中把公式转为数值再导入。");
    // The open quote swallows everything after it, the 1002 line included, so the message must
    // name row 2, where the quote began, and not the row where the file ends.
    QTest::newRow("a quote that never closes")
        << WriteBytes(dir, "quote.csv", "条码,商品名称\r\n1001,\"可乐\r\n1002,雪碧\r\n")
        << named("quote.csv", "错误：文件“%1”第2行的引号没有结束，文件不完整或格式不正确。");
    // An encrypted workbook is an OLE file holding the sealed package.
    QByteArray sealed("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The eight signature bytes and 504 zeros fill the 512-byte header. The stream name follows
    // with a zero after every letter, which makes it UTF-16LE, the form in which OLE directory
    // entries keep names.
    sealed.append(504, '\0');
    for (const char c : QByteArray("EncryptedPackage")) sealed.append(c).append('\0');
    sealed.append(2, '\0');
    const QString protectedPath = WriteBytes(dir, "locked.xlsx", sealed);
    // The expected text comes from the reader's own message function, so this checks that the
    // import passes the fault on unchanged and does not tie the test to its wording.
    QTest::newRow("password-protected")
        << protectedPath
        << spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::PasswordProtected, protectedPath);
    // A workbook formula whose value the file does not hold: the reader names the cell.
    const QString uncached = QDir(dir).filePath("uncached.xlsx");
    WritePackage(uncached, OneSheetPackage("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>条码</t></is></c></row>"
                                           "<row r=\"2\"><c r=\"A2\"><f>1000+1</f></c></row>"));
    QTest::newRow("a workbook formula without its value")
        << uncached << spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::UncachedFormula, uncached, "A2");
    // With its value the formula is refused too: a worked-out price is not one typed in.
    const QString cached = QDir(dir).filePath("cached.xlsx");
    // The stored value would pass as a price, since ReadPriceCell takes 0.30000000000000004 as 300
    // thousandths; only the presence of the formula can cause this refusal.
    WritePackage(cached, OneSheetPackage("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>售价</t></is></c></row>"
                                         "<row r=\"2\"><c r=\"A2\"><f>0.1+0.2</f><v>0.30000000000000004</v></c></row>"));
    QTest::newRow("a workbook formula with its value")
        << cached << QStringLiteral("错误：文件“cached.xlsx”的A2单元格是公式，请先在表格软件中把公式转为数值再导入。");
    const QString missing = QDir(dir).filePath("gone.csv");
    QTest::newRow("a file that is not there")
        << missing
        << spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::CannotOpen, missing, "文件不存在");
    // 200 MB without writing them: the size alone refuses the file before it is read.
    const QString large = QDir(dir).filePath("large.csv");
    {
      // The inner block closes the file before anything tries to read it. If it can't be created
      // at full size, QVERIFY leaves the slot and the row below is not added.
      QFile file(large);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(200LL * 1024 * 1024));
    }
    // The detail in the message is the size in bytes, 209715200.
    QTest::newRow("200 MB") << large
                            << spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::FileTooLarge,
                                                              large, QString::number(200LL * 1024 * 1024));
  }
  void refusesBadFiles() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    QCOMPARE(Refusal(path), message);
  }

  // A damaged workbook is the reader's to name; the import says it and reads nothing.
  void refusesADamagedWorkbook() {
    const QString good = WriteXlsx(m_dir.path(), "whole.xlsx", {{"条码"}, {"1001"}});
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A zip package keeps its directory at the end, so the first half still begins like a workbook
    // but can't be opened as one.
    const QString damaged = WriteBytes(m_dir.path(), "damaged.xlsx", bytes.left(bytes.size() / 2));
    const QString message = Refusal(damaged);
    // Only the opening with the file name is compared, because the rest depends on which fault the
    // reader finds.
    QVERIFY2(message.startsWith(QStringLiteral("错误：文件“damaged.xlsx”")), qPrintable(message));
  }

  void guessesFieldsFromHeaderNames_data() {
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<Field>>("fields");
    QTest::newRow("the program's own names")
        << QStringList{"条码", "商品名称", "商品类别", "品牌", "单位", "规格型号", "进价", "售价",
                       "批发价", "数量", "供货商", "PLU", "计重"}
        << QList<Field>{Field::Barcode, Field::Name, Field::Category, Field::Brand, Field::Unit,
                        Field::PackingSize, Field::PurchasePrice, Field::SellingPrice,
                        Field::WholesalePrice, Field::Quantity, Field::Supplier, Field::Plu,
                        Field::Weighed};
    // Each field goes to one column, the first that names it. 商品条码 takes Barcode, so *条形码 and the
    // full-width ＢＡＲＣＯＤＥ get None, and 成本价: leaves None for 进货价.
    QTest::newRow("other names, blanks, brackets, stars")
        << QStringList{" 商品条码 ", "品名", "零售价（元）", "成本价:", "*条形码", "进货价", "供应商",
                       "库存数量", "ＢＡＲＣＯＤＥ"}
        << QList<Field>{Field::Barcode, Field::Name, Field::SellingPrice, Field::PurchasePrice,
                        Field::None, Field::None, Field::Supplier, Field::Quantity, Field::None};
    // The result has one entry per column, so unmatched names and the empty header still hold
    // their places as None. 会员价 must not pass for a selling price merely because it is a price.
    QTest::newRow("English, and what names no field")
        << QStringList{"Barcode", "Name", "Price", "Cost", "会员价", "备注", ""}
        << QList<Field>{Field::Barcode, Field::Name, Field::SellingPrice, Field::PurchasePrice,
                        Field::None, Field::None, Field::None};
  }
  void guessesFieldsFromHeaderNames() {
    QFETCH(QStringList, header);
    QFETCH(QList<Field>, fields);
    QCOMPARE(imports::GuessMapping(header), fields);
  }

  void readsPriceCellsExactly_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("zeroAllowed");
    // Prices are whole thousandths, so 12.50 becomes 12500 and no binary fraction is left in the
    // result.
    QTest::addColumn<qint64>("thousandths");  // -1: no price
    QTest::addColumn<QString>("problem");
    QTest::newRow("whole") << "12" << false << qint64(12000) << "";
    QTest::newRow("cents") << "12.50" << false << qint64(12500) << "";
    QTest::newRow("thousandths") << "0.125" << false << qint64(125) << "";
    QTest::newRow("currency and groups") << "¥1,299.00" << false << qint64(1299000) << "";
    QTest::newRow("full-width digits") << "１２.５" << false << qint64(12500) << "";
    // Long tails are accepted only when they are the rounding noise of a stored double: this one
    // lies next to 12.3 and gives 12300, whereas 1.2345 below really has four decimals and is
    // refused.
    QTest::newRow("binary noise below") << "12.299999999999999" << false << qint64(12300) << "";
    QTest::newRow("binary noise above") << "0.30000000000000004" << false << qint64(300) << "";
    // An empty cell yields neither a price nor a problem, which lets a caller tell "nothing given"
    // from "given wrongly".
    QTest::newRow("empty") << "  " << false << qint64(-1) << "";
    QTest::newRow("zero purchase price") << "0" << true << qint64(0) << "";
    QTest::newRow("zero selling price") << "0.00" << false << qint64(-1) << "售价不能为0";
    QTest::newRow("not a number") << "三元" << false << qint64(-1) << "售价“三元”不是数字";
    QTest::newRow("a number and a word") << "3元" << false << qint64(-1) << "售价“3元”不是数字";
    // zeroAllowed is true here to show that it admits zero and nothing below it.
    QTest::newRow("negative") << "-3" << true << qint64(-1) << "售价不能为负数（-3）";
    QTest::newRow("four decimals") << "1.2345" << false << qint64(-1) << "售价“1.2345”的小数超过三位";
    QTest::newRow("too large") << "1000000000" << false << qint64(-1) << "售价“1000000000”超出可记录的范围";
    // This number doesn't even fit in 64 bits, so it must be caught as out of range before it can
    // wrap into a plausible price.
    QTest::newRow("far too large") << "99999999999999999999" << false << qint64(-1)
                                   << "售价“99999999999999999999”超出可记录的范围";
  }
  void readsPriceCellsExactly() {
    QFETCH(QString, cell);
    QFETCH(bool, zeroAllowed);
    QFETCH(qint64, thousandths);
    QFETCH(QString, problem);
    const imports::PriceCell price = imports::ReadPriceCell(cell, QStringLiteral("售价"), zeroAllowed);
    // -1 can stand for "no price" because negative prices are refused and so never come back as a
    // value.
    QCOMPARE(price.thousandths.value_or(-1), thousandths);
    QCOMPARE(price.problem, problem);
  }

  void readsQuantityCells_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("weighed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("problem");
    QTest::newRow("pieces") << "12" << false << "12" << "";
    // The quantity is returned as text without needless zeros: 12.0 becomes "12", and 1.250 by
    // weight becomes "1.25".
    QTest::newRow("pieces written with decimals") << "12.0" << false << "12" << "";
    // Zero gives an empty quantity and no problem, so it does not count against the row.
    QTest::newRow("zero takes nothing in") << "0" << false << "" << "";
    QTest::newRow("a weight") << "1.250" << true << "1.25" << "";
    // The weighed flag decides: a fraction is fine for a weight but refused for goods sold by the
    // piece.
    QTest::newRow("part of a piece") << "2.5" << false << ""
                                     << "数量“2.5”不是整数（按件卖的商品只能按整数入库）";
    QTest::newRow("negative") << "-4" << false << "" << "数量不能为负数（-4）";
    QTest::newRow("not a number") << "十" << false << "" << "数量“十”不是数字";
    QTest::newRow("too much to weigh") << "1000" << true << "" << "重量不能超过999.999";
    QTest::newRow("weighed to a tenth of a gram") << "1.2345" << true << "" << "重量最多保留三位小数";
  }
  void readsQuantityCells() {
    QFETCH(QString, cell);
    QFETCH(bool, weighed);
    QFETCH(QString, quantity);
    QFETCH(QString, problem);
    const imports::QuantityCell read = imports::ReadQuantityCell(cell, weighed);
    QCOMPARE(read.quantity, quantity);
    QCOMPARE(read.problem, problem);
  }

  void readsTheWeighedCell_data() {
    QTest::addColumn<QString>("cell");
    // Kind and unit travel as int, which spares registering the two enums as column types.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("unit");  // -1: none named
    QTest::newRow("empty keeps") << "" << int(imports::WeighedCell::Keep) << -1;
    QTest::newRow("是") << "是" << int(imports::WeighedCell::Weighed) << -1;
    QTest::newRow("Y") << "Y" << int(imports::WeighedCell::Weighed) << -1;
    QTest::newRow("否") << "否" << int(imports::WeighedCell::ByThePiece) << -1;
    QTest::newRow("0") << "0" << int(imports::WeighedCell::ByThePiece) << -1;
    QTest::newRow("公斤") << "公斤" << int(imports::WeighedCell::Weighed) << int(weighed::WeightUnit::Kilogram);
    QTest::newRow("斤") << "斤" << int(imports::WeighedCell::Weighed) << int(weighed::WeightUnit::Jin);
    // The cell holds a capital G, so unit names are matched without regard to case.
    QTest::newRow("g") << "G" << int(imports::WeighedCell::Weighed) << int(weighed::WeightUnit::Gram);
  }
  void readsTheWeighedCell() {
    QFETCH(QString, cell);
    QFETCH(int, kind);
    QFETCH(int, unit);
    const imports::WeighedCell read = imports::ReadWeighedCell(cell);
    QCOMPARE(int(read.kind), kind);
    QCOMPARE(read.unit ? int(*read.unit) : -1, unit);
    QCOMPARE(read.problem, QString());
    // 半斤 ends in a valid unit but is still refused, so the whole cell has to match and not just a
    // part of it.
    QCOMPARE(imports::ReadWeighedCell(QStringLiteral("半斤")).problem,
             QStringLiteral("计重一栏应为“是”、“否”或计价单位kg、斤、g（现为“半斤”）"));
  }

  // What the file alone shows: each refused row with its reason, the good rows kept.
  void refusesRowsTheFileItselfGetsWrong_data() {
    QTest::addColumn<QStringList>("cells");  // 条码, 商品名称, 进价, 售价, 批发价, PLU, 计重
    QTest::addColumn<QString>("reason");
    QTest::newRow("no barcode") << QStringList{"", "可乐", "2", "3", "", "", ""} << "缺少条码";
    // For 690123456789 the weights 1 and 3 in turn give 26 + 3 × 34 = 128, so the last digit must
    // be 2, not 0. Short codes such as 1001 carry no check digit and pass.
    QTest::newRow("EAN-13 check digit")
        << QStringList{"6901234567890", "可乐", "2", "3", "", "", ""}
        << "条码6901234567890的校验位不正确（13位商品条码的最后一位不符）";
    // 9638507 with weights 3 and 1 in turn sums to 86, so the valid code ends in 4; that one is
    // the good third row below.
    QTest::newRow("EAN-8 check digit") << QStringList{"96385075", "可乐", "2", "3", "", "", ""}
                                       << "条码96385075的校验位不正确（8位商品条码的最后一位不符）";
    QTest::newRow("purchase price not a number")
        << QStringList{"1001", "可乐", "二", "3", "", "", ""} << "进价“二”不是数字";
    QTest::newRow("selling price negative")
        << QStringList{"1001", "可乐", "2", "-3", "", "", ""} << "售价不能为负数（-3）";
    QTest::newRow("wholesale price zero") << QStringList{"1001", "可乐", "2", "3", "0", "", ""}
                                          << "批发价不能为0";
    QTest::newRow("weighed cell unreadable") << QStringList{"1001", "苹果", "2", "3", "", "", "按重量"}
                                             << "计重一栏应为“是”、“否”或计价单位kg、斤、g（现为“按重量”）";
    QTest::newRow("barcode twice") << QStringList{"4006381333931", "另一个", "2", "3", "", "", ""}
                                   << "条码与第2行重复";
    // 007 clashes with the 7 in row 2, so leading zeros do not make a PLU different.
    QTest::newRow("PLU twice") << QStringList{"1002", "梨", "2", "3", "", "007", "是"}
                               << "PLU与第2行重复";
  }
  void refusesRowsTheFileItselfGetsWrong() {
    QFETCH(QStringList, cells);
    QFETCH(QString, reason);
    imports::ImportSheet sheet;
    sheet.header = {"条码", "商品名称", "进价", "售价", "批发价", "PLU", "计重"};
    // The row under test stands between two good ones. The first gives the duplicates something to
    // clash with, and the last shows that reading goes on after a refusal.
    sheet.rows = {{"4006381333931", "苹果", "5", "8", "", "7", "是"}, cells,
                  {"96385074", "香蕉", "3", "5", "", "", ""}};
    sheet.rowNumbers = {2, 3, 4};
    QString error;
    const imports::SheetGoods goods =
        imports::ReadGoodsRows(sheet, imports::GuessMapping(sheet.header), &error);
    // A refused row is no error of the sheet: error stays empty and the reason is kept with the
    // row.
    QCOMPARE(error, QString());
    QCOMPARE(goods.refused.size(), 1);
    QCOMPARE(goods.refused[0].rowNumber, 3);
    // The barcode is reported as it stood in the file, even when it is empty or is itself the
    // reason for the refusal.
    QCOMPARE(goods.refused[0].barcode, cells[0]);
    QCOMPARE(goods.refused[0].reason, reason);
    QCOMPARE(goods.rows.size(), 2);
    // The selling price "8" arrives as 8000 thousandths, which also shows that the guessed mapping
    // led to the right column.
    QCOMPARE(goods.rows[0].sellingPrice, std::optional<qint64>(8000));
    QCOMPARE(goods.rows[0].pluText, QStringLiteral("7"));
    QCOMPARE(goods.rows[1].rowNumber, 4);
  }

  void needsABarcodeColumn() {
    imports::ImportSheet sheet;
    sheet.header = {"名称", "售价"};
    sheet.rows = {{"可乐", "3"}};
    sheet.rowNumbers = {2};
    QString error;
    const imports::SheetGoods goods =
        imports::ReadGoodsRows(sheet, imports::GuessMapping(sheet.header), &error);
    // Without a barcode column the sheet as a whole is refused through error, and neither list
    // receives a row, unlike a single row that lacks its barcode.
    QCOMPARE(error, QStringLiteral("错误：请在列对应中指定哪一列是条码。"));
    QVERIFY(goods.rows.isEmpty() && goods.refused.isEmpty());
  }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(ImportSheetTest)
#include "tst_import_sheet.moc"
