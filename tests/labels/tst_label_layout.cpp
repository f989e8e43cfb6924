/*
 * Checks the path from goods to printer bytes without a database or a printer. Sample goods become
 * label content, the content is laid out in dots for a label size and resolution, and the layout
 * is written as a TSPL document. Barcodes are compared with an encoder kept in this test, layouts
 * by the rectangles of their parts, and documents by their exact bytes or lines. The remaining
 * tests cover label templates, refusal of labels that do not fit and the meaning of status bytes.
 */
#include <QRect>
#include <QtTest>

#include "label_samples_helper.h"
#include "labels/barcode_symbol.h"
#include "labels/label_batch.h"
#include "labels/label_content.h"
#include "labels/label_layout.h"
#include "labels/label_template.h"
#include "labels/tspl.h"
#include "receipts/printer_send.h"
#include "store/text_encoding.h"

using namespace labels;

namespace {

// EAN-13 as the standard writes it, independent of zint: the first digit picks the parity of
// the left six digits (odd L, even G), the right six are R; guards 101, 01010, 101.
QString Ean13Modules(const QString &digits) {
  // Only the L codes are tabled, indexed by digit; R and G are derived from them below. A whole
  // symbol is 3 + 42 + 5 + 42 + 3 = 95 modules.
  static const char *const l[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
  static const char *const parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                       "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  // R is L with bars and spaces swapped: 0 is 0001101 in L and 1110010 in R.
  auto r = [](int d) {
    QString code = QString::fromLatin1(l[d]);
    for (QChar &c : code) c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return code;
  };
  // G is R read backwards, so 0 becomes 0100111.
  auto g = [&](int d) {
    QString code = r(d);
    std::reverse(code.begin(), code.end());
    return code;
  };
  QString modules = QStringLiteral("101");
  // The first digit has no bars of its own. For 6901234567892 the 6 picks LGGGLL, so the 9 is
  // written in L and the following 0 in G.
  const char *p = parity[digits[0].digitValue()];
  for (int i = 1; i <= 6; ++i) {
    const int d = digits[i].digitValue();
    modules += p[i - 1] == 'L' ? QString::fromLatin1(l[d]) : g(d);
  }
  modules += QStringLiteral("01010");
  for (int i = 7; i <= 12; ++i) modules += r(digits[i].digitValue());
  return modules + QStringLiteral("101");
}

// The symbol's modules from its first bar to its last, as 1 (bar) and 0 (space).
QString DrawnModules(const BarcodeSymbol &symbol) {
  // Bar positions count from the start of the quiet zone, so quietLeft is taken off to put the
  // first bar at index 0. The symbol must have at least one bar, since last() needs an entry.
  const int end = symbol.bars.last().x + symbol.bars.last().width;
  QString modules(end - symbol.quietLeft, QLatin1Char('0'));
  for (const Bar &bar : symbol.bars) {
    for (int m = bar.x; m < bar.x + bar.width; ++m)
      modules[m - symbol.quietLeft] = QLatin1Char('1');
  }
  return modules;
}

// The area a text covers in dots, from its cell count and scale. The overlap and margin checks
// depend on this matching the size the printer gives the font.
QRect TextRect(const LabelText &t) {
  return QRect(t.x, t.y, TextCells(t.text) * CellWidth * t.scale, CellHeight * t.scale);
}

}  // namespace

// Lets the data tables carry LabelGoods in a column and QFETCH read it back.
Q_DECLARE_METATYPE(labels::LabelGoods)

// The label's rules without a database: the barcode symbol, the texts, where each part goes,
// a template too small, and the TSPL bytes.
class LabelLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void barcodeSymbology_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<int>("symbology");  // -1: cannot be drawn
    QTest::newRow("EAN-13") << "6901234567892" << int(Symbology::Ean13);
    QTest::newRow("EAN-13 starting 0") << "0012345678905" << int(Symbology::Ean13);
    QTest::newRow("in-store 20 prefix") << "2000001000007" << int(Symbology::Ean13);
    // The weighted sum of 690123456789 is 26 + 3 × 34 = 128, so the check digit must be 2. With a
    // 3 the code is still drawn, as Code 128 with its digits unchanged.
    QTest::newRow("wrong check digit") << "6901234567893" << int(Symbology::Code128);
    // Twelve digits are not completed with a check digit: the symbol has to carry exactly the
    // stored text.
    QTest::newRow("twelve digits") << "690123456789" << int(Symbology::Code128);
    QTest::newRow("fourteen digits") << "69012345678920" << int(Symbology::Code128);
    QTest::newRow("letters") << "PEN-07" << int(Symbology::Code128);
    QTest::newRow("Chinese") << "可乐01" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void barcodeSymbology() {
    QFETCH(QString, barcode);
    QFETCH(int, symbology);
    const std::optional<BarcodeSymbol> symbol = EncodeBarcode(barcode);
    // An undrawable barcode has no symbol, so the test must return before reading one.
    if (symbology < 0) {
      QVERIFY(!symbol);
      return;
    }
    QVERIFY(symbol);
    QCOMPARE(int(symbol->symbology), symbology);
    QCOMPARE(symbol->data, barcode);
    const QString modules = DrawnModules(*symbol);
    const int end = symbol->bars.last().x + symbol->bars.last().width;
    if (symbology == int(Symbology::Ean13)) {
      QCOMPARE(modules, Ean13Modules(barcode));
      // The standard's quiet zones: 11 modules before, 7 after.
      QCOMPARE(symbol->quietLeft, 11);
      // `modules` counts the quiet zones too: 11 + 95 + 7 = 113 for an EAN-13.
      QCOMPARE(symbol->modules - end, 7);
    } else {
      // Start A, B or C (zint picks the shortest), and the stop.
      QVERIFY(modules.startsWith(QStringLiteral("11010000100")) ||
              modules.startsWith(QStringLiteral("11010010000")) ||
              modules.startsWith(QStringLiteral("11010011100")));
      QVERIFY(modules.endsWith(QStringLiteral("1100011101011")));  // stop
      QCOMPARE(symbol->quietLeft, 10);
      QCOMPARE(symbol->modules - end, 10);
    }
  }

  void priceText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one decimal") << "3.5"
                                 << "3.50";
    QTest::newRow("whole") << "89"
                           << "89.00";
    QTest::newRow("cents") << "12.34"
                           << "12.34";
    QTest::newRow("thousandths") << "3.704"
                                 << "3.704";
    // At least two decimals are shown. A real third decimal stays, as in 3.704, while the stray
    // 0.00001 of this value goes.
    QTest::newRow("single precision of old") << "199.99001"
                                             << "199.99";
  }
  void priceText() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(LabelPriceText(stored), shown);
  }

  void content() {
    const QList<LabelGoods> shelf = SampleShelf();
    const MemberPriceRule none;
    const MemberPriceRule regular{QStringLiteral("会员价"), 95};
    const LabelContent cola = ContentOf(shelf[0], regular, QDate(2026, 3, 5));
    QCOMPARE(cola.name, QStringLiteral("可口可乐"));
    QCOMPARE(cola.facts, QStringList({"产地：上海", "规格：500ml", "单位：瓶"}));
    QCOMPARE(cola.priceCaption, QStringLiteral("零售价（元）"));
    QCOMPARE(cola.price, QStringLiteral("3.50"));
    // 95% of 3.50 is 3.325, which is rounded up to the cent.
    QCOMPARE(cola.memberLine, QStringLiteral("会员价：3.33"));
    QCOMPARE(cola.barcode, QStringLiteral("6901234567892"));
    QCOMPARE(cola.date, QStringLiteral("2026-03-05"));
    QCOMPARE(ContentOf(shelf[0], none, QDate(2026, 3, 5)).memberLine, QString());
    // A grade where kept; goods by weight are priced per unit of weight.
    QCOMPARE(ContentOf(shelf[1], none, {}).facts.last(), QStringLiteral("等级：一级"));
    QCOMPARE(ContentOf(shelf[2], none, {}).priceCaption, QStringLiteral("零售价（元/kg）"));
    // A member price the rate does not lower is no member price.
    LabelGoods cheap = SampleGoods("6901234567892", "糖", "0.01");
    // 95% of 0.01 is 0.0095, which rounds back to 0.01, so there is no lower price to show.
    QCOMPARE(ContentOf(cheap, regular, {}).memberLine, QString());
    const MemberPriceRule silver{QStringLiteral("银卡会员价"), 90};
    QCOMPARE(ContentOf(shelf[1], silver, {}).memberLine, QStringLiteral("银卡会员价：80.10"));
  }

  // A stored name with line breaks stays one line: nothing can start a printer command.
  void storedTextsStayOnOneLine() {
    LabelGoods g = SampleGoods("6901234567892", "可乐\r\nPRINT 99\t\"特价\"", "3");
    g.origin = QStringLiteral("上海\n");
    const LabelContent c = ContentOf(g, {}, QDate(2026, 3, 5));
    // CR and LF each become one space, hence the two before PRINT, and the tab becomes one. The
    // quotes stay, and are dealt with only when the TSPL is written. The line break at the end of
    // the origin leaves no space behind.
    QCOMPARE(c.name, QStringLiteral("可乐  PRINT 99 \"特价\""));
    QCOMPARE(c.facts, QStringList({"产地：上海"}));
    QString problem;
    const std::optional<LabelLayout> layout = LayOutLabel(c, 70, 38, 8, &problem);
    QVERIFY2(layout, qPrintable(problem));
    const QByteArray tspl = TsplDocument({*layout}, 70, 38);
    // Each command ends in CR LF, so splitting at LF leaves a CR on each line and an empty piece
    // after the last. A line break let through from the name would produce a line that begins with
    // none of the listed commands.
    const QList<QByteArray> lines = tspl.split('\n');
    QCOMPARE(lines.last(), QByteArray());
    for (const QByteArray &line : lines.mid(0, lines.size() - 1)) {
      QVERIFY2(line.endsWith('\r'), line.constData());
      QVERIFY2(line.startsWith("SIZE ") || line.startsWith("GAP ") ||
                   line.startsWith("DIRECTION ") || line == "CLS\r" || line.startsWith("TEXT ") ||
                   line.startsWith("BARCODE ") || line == "PRINT 1,1\r",
               line.constData());
    }
    QCOMPARE(tspl.count("PRINT"), 2);  // the command, and the name's text
    // A quote inside a TSPL string is written as \["], since a bare one would end the text
    // parameter early.
    QVERIFY(tspl.contains(store::ToGb18030(QStringLiteral("\"可乐  PRINT 99 \\[\"]特价\\[\"]\""))));
  }

  // Every template and both printer resolutions: each part inside the label's blank margin of
  // 2 mm, no two parts over each other, the price the largest text.
  void layoutStaysInsideTheLabel_data() {
    QTest::addColumn<LabelGoods>("goods");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("dotsPerMm");
    for (const LabelTemplate &t : LabelTemplates()) {
      // 8 and 12 dots per millimetre stand for 203 and 300 dpi. With four templates and four
      // sample goods this gives 32 rows, each laid out with and without a member price.
      for (const int dots : {8, 12}) {
        for (const LabelGoods &g : SampleShelf()) {
          QTest::addRow("%s %d %s", qPrintable(t.name), dots, qPrintable(g.barcode))
              << g << t.labelWidth << t.labelHeight << dots;
        }
      }
    }
  }
  void layoutStaysInsideTheLabel() {
    QFETCH(LabelGoods, goods);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, dotsPerMm);
    for (const MemberPriceRule &member : {MemberPriceRule{}, MemberPriceRule{"会员价", 95}}) {
      const LabelContent c = ContentOf(goods, member, QDate(2026, 3, 5));
      QString problem;
      const std::optional<LabelLayout> layout = LayOutLabel(c, width, height, dotsPerMm, &problem);
      QVERIFY2(layout, qPrintable(problem));
      const int margin = 2 * dotsPerMm;
      const QRect inside(margin, margin, layout->width - 2 * margin, layout->height - 2 * margin);
      QCOMPARE(layout->width, qRound(width * dotsPerMm));
      // `parts` and `texts` share their indexes, and the barcode's rectangle is appended last
      // without a text. That is why texts.value() falls back to 条码 in the messages below; keep the
      // barcode last when adding parts.
      QList<QRect> parts;
      QStringList texts;
      int priceScale = 0;
      int largest = 0;
      for (const LabelText &t : layout->texts) {
        parts.append(TextRect(t));
        texts.append(t.text);
        largest = qMax(largest, t.scale);
        if (t.text == c.price) priceScale = t.scale;
      }
      QVERIFY(layout->bars);
      const LabelBars &bars = *layout->bars;
      // The rectangle covers the quiet zones as well as the bars, so a text standing in a quiet
      // zone counts as an overlap.
      parts.append(QRect(bars.x, bars.y, bars.symbol.modules * bars.module, bars.height));
      for (int i = 0; i < parts.size(); ++i) {
        QVERIFY2(inside.contains(parts[i]), qPrintable(texts.value(i, QStringLiteral("条码"))));
        for (int j = i + 1; j < parts.size(); ++j) {
          QVERIFY2(!parts[i].intersects(parts[j]),
                   qPrintable(texts.value(i) + " / " + texts.value(j, QStringLiteral("条码"))));
        }
      }
      // What the law asks for is all there.
      QCOMPARE(priceScale, largest);
      QVERIFY(priceScale >= 2);
      for (const QString &fact : c.facts) QVERIFY2(texts.contains(fact), qPrintable(fact));
      // A long name may be broken over several texts, so they are joined before the search. Spaces
      // are removed from the joined texts but not from c.name, so this works for sample names
      // without spaces.
      QVERIFY(texts.join(QString()).remove(QLatin1Char(' ')).contains(c.name));
      QVERIFY(texts.contains(c.priceCaption));
      QVERIFY(texts.contains(c.date));
      QVERIFY(texts.contains(c.barcode));
      // Works both ways: a member line must be present when there is one, and when it is empty no
      // empty text may have been laid out.
      QCOMPARE(texts.contains(c.memberLine), !c.memberLine.isEmpty());
      // Bars of a quarter millimetre a module, at least 5 mm high.
      QCOMPARE(bars.module, dotsPerMm == 8 ? 2 : 3);
      // That is 40 dots at 203 dpi and 60 at 300 dpi.
      QVERIFY(bars.height >= 5 * dotsPerMm);
    }
  }

  // What does not fit is named; the whole batch is refused, not printed in part.
  void tooSmall_data() {
    QTest::addColumn<LabelGoods>("goods");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("what");
    const LabelGoods cola = SampleShelf()[0];
    LabelGoods longName = cola;
    // On a 70 mm label 560 - 2 × 16 = 528 dots lie between the margins. At 24 dots a character
    // that is 22 characters a line, so 50 need three lines.
    longName.name = QString(50, QChar(0x6C34));  // 水 × 50: three lines at the small size
    QTest::newRow("name of three lines") << longName << 70.0 << 38.0 << "商品名称";
    LabelGoods longOrigin = cola;
    longOrigin.origin = QString(30, QChar(0x5C71));
    QTest::newRow("origin wider than the label") << longOrigin << 70.0 << 38.0 << "产地";
    LabelGoods dear = cola;
    // Shown with two decimals this is 15 characters, 180 dots wide even at scale 1. The 55 mm
    // label has 408 dots between its margins, and an EAN-13 at two dots a module takes 226 of
    // them.
    dear.price = QStringLiteral("999999999999");
    QTest::newRow("price wider than its column") << dear << 55.0 << 40.0 << "售价";
    // Here the caption is the obstacle, not the price: its six characters need 144 dots, while 352
    // - 226 leaves 126 beside the barcode. The problem still names 售价.
    QTest::newRow("price column too narrow for its caption") << cola << 48.0 << 40.0 << "售价";
    LabelGoods longCode = cola;
    // The 26 letters alone take 26 × 11 = 286 modules, or 572 dots, against 448 between the
    // margins of a 60 mm label.
    longCode.barcode = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    QTest::newRow("barcode wider than the label") << longCode << 60.0 << 40.0 << "条码";
    QTest::newRow("a label too low") << cola << 70.0 << 20.0 << "条码";
    // 240 - 32 = 208 dots are fewer than the 226 of the EAN-13 with its quiet zones.
    QTest::newRow("a label too narrow") << cola << 30.0 << 40.0 << "条码";
  }
  void tooSmall() {
    QFETCH(LabelGoods, goods);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, what);
    QString problem;
    QVERIFY(!LayOutLabel(ContentOf(goods, {}, QDate(2026, 3, 5)), width, height, 8, &problem));
    QCOMPARE(problem, what);
    LabelTemplate t;
    t.name = QStringLiteral("试验");
    t.labelWidth = width;
    t.labelHeight = height;
    // A second goods follows the one that does not fit, to show that the batch returns no layouts
    // at all and that its message names the template, the goods and the part at fault.
    const LabelBatch batch = LayOutLabels({goods, SampleShelf()[3]}, t, {}, QDate(2026, 3, 5), 8);
    QVERIFY(batch.layouts.isEmpty());
    QCOMPARE(
        batch.problem,
        QStringLiteral("错误：试验的价签放不下“%1”的%2，请换用更大的模板。").arg(goods.name, what));
  }

  void templates() {
    const QList<LabelTemplate> &all = LabelTemplates();
    QCOMPARE(all.size(), 4);
    QCOMPARE(all[0].name, QStringLiteral("70×38毫米"));
    QCOMPARE(all[1].name, QStringLiteral("60×40毫米"));
    for (const LabelTemplate &t : all) {
      // Without a sheet each label is a page of its own, so five labels make five pages.
      if (!t.sheet) {
        QCOMPARE(t.LabelsPerPage(), 1);
        QCOMPARE(PageCount(t, 5), 5);
        continue;
      }
      QVERIFY(t.LabelsPerPage() >= 21);
      // One label more than a full page must open a second page, and no labels must give no page.
      QCOMPARE(PageCount(t, t.LabelsPerPage() + 1), 2);
      QCOMPARE(PageCount(t, 0), 0);
      // Every label on the A4 page, none over another.
      const QRectF page(0, 0, 210, 297);
      QList<QRectF> places;
      for (int i = 0; i < t.LabelsPerPage(); ++i) {
        // Labels may touch: rectangles that share only an edge have an empty intersection. Three
        // columns of 70 mm fill the 210 mm page width exactly.
        const QRectF r(t.LabelOrigin(i), QSizeF(t.labelWidth, t.labelHeight));
        QVERIFY2(page.contains(r), qPrintable(t.name));
        for (const QRectF &other : places) QVERIFY(r.intersected(other).isEmpty());
        places.append(r);
      }
    }
    QCOMPARE(LabelTemplateNamed(QStringLiteral("A4 3×8（70×37毫米）")).LabelsPerPage(), 24);
    // An unknown name gives the first template, so the order of the list decides the fallback.
    QCOMPARE(LabelTemplateNamed(QStringLiteral("nonsense")).name, all[0].name);
  }

  // The bytes a label printer gets for one bottle on a 70×38 label at 203 dpi.
  void tsplDocument() {
    LabelGoods cola = SampleShelf()[0];
    QString problem;
    const std::optional<LabelLayout> layout =
        LayOutLabel(ContentOf(cola, {}, QDate(2026, 3, 5)), 70, 38, 8, &problem);
    QVERIFY2(layout, qPrintable(problem));
    // The positions can be checked by hand. The margin is 16 dots and the name is 48 high, so with
    // a gap of 4 the facts start at 68. The bars start at 16 + 11 × 2 = 38, after the quiet zone.
    // The 13 digits below take 156 of the symbol's 226 dots and are centred at 16 + 35 = 51. Their
    // row ends at 264 + 24 = 288, the bottom margin of a label 304 dots high. The EAN13 command
    // gets twelve digits, without the check digit.
    const QString expected = QStringLiteral(
        "SIZE 70 mm,38 mm\r\n"
        "GAP 2 mm,0 mm\r\n"
        "DIRECTION 1\r\n"
        "CLS\r\n"
        "TEXT 16,16,\"TSS24.BF2\",0,2,2,\"可口可乐\"\r\n"
        "TEXT 16,68,\"TSS24.BF2\",0,1,1,\"产地：上海\"\r\n"
        "TEXT 282,68,\"TSS24.BF2\",0,1,1,\"规格：500ml\"\r\n"
        "TEXT 16,96,\"TSS24.BF2\",0,1,1,\"单位：瓶\"\r\n"
        "TEXT 51,264,\"TSS24.BF2\",0,1,1,\"6901234567892\"\r\n"
        "TEXT 250,124,\"TSS24.BF2\",0,1,1,\"零售价（元）\"\r\n"
        "TEXT 250,152,\"TSS24.BF2\",0,4,4,\"3.50\"\r\n"
        "TEXT 250,264,\"TSS24.BF2\",0,1,1,\"2026-03-05\"\r\n"
        "BARCODE 38,142,\"EAN13\",120,0,0,2,2,\"690123456789\"\r\n"
        "PRINT 1,1\r\n");
    // The whole document is compared in GB18030, so a change in the encoding fails here as well as
    // a moved part.
    QCOMPARE(TsplDocument({*layout}, 70, 38), store::ToGb18030(expected));
  }

  // Several labels: the size once, each label cleared and printed; Code 128 with all its text.
  void tsplSeveralLabels() {
    const LabelTemplate &t = LabelTemplates()[1];
    const LabelBatch batch = LayOutLabels(SampleShelf(), t, {}, QDate(2026, 3, 5), 12);
    QVERIFY2(batch.problem.isEmpty(), qPrintable(batch.problem));
    const QByteArray tspl = TsplDocument(batch.layouts, t.labelWidth, t.labelHeight);
    QVERIFY(tspl.startsWith("SIZE 60 mm,40 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 1\r\nCLS\r\n"));
    QCOMPARE(tspl.count("SIZE "), 1);
    QCOMPARE(tspl.count("CLS\r\n"), 4);
    QCOMPARE(tspl.count("PRINT 1,1\r\n"), 4);
    QVERIFY(tspl.endsWith("PRINT 1,1\r\n"));
    // The cola and the rice have valid EAN-13 codes; 2000123 and PEN-07 go out as Code 128.
    QCOMPARE(tspl.count(",\"EAN13\","), 2);
    QVERIFY(tspl.contains(",\"128\","));
    // The 3,3 is the bar width in dots at 300 dpi, where 203 dpi uses 2,2.
    QVERIFY(tspl.contains(",0,0,3,3,\"PEN-07\"\r\n"));
    // At 300 dpi the margin is 24 dots.
    QVERIFY(tspl.contains("TEXT 24,24,\"TSS24.BF2\""));
  }

  void tsplStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ready") << 0x00 << QString();
    // Busy is no refusal: a printer still working on earlier labels may be sent more.
    QTest::newRow("printing the labels before") << 0x20 << QString();
    QTest::newRow("head open") << 0x01 << LabelPrinterHeadOpen;
    QTest::newRow("paper jam") << 0x02 << LabelPrinterJammed;
    QTest::newRow("out of paper") << 0x04 << receipts::PrinterOutOfPaper;
    QTest::newRow("out of ribbon") << 0x08 << LabelPrinterOutOfRibbon;
    QTest::newRow("paused") << 0x10 << LabelPrinterPaused;
    QTest::newRow("other fault") << 0x80 << LabelPrinterFault;
    // 0x05 is 0x01 and 0x04 together. One message is given, and the open head comes before the
    // missing paper.
    QTest::newRow("head open and out of paper") << 0x05 << LabelPrinterHeadOpen;
  }
  void tsplStatus() {
    QFETCH(int, status);
    QFETCH(QString, refusal);
    const receipts::PrinterDialect &dialect = TsplDialect();
    QCOMPARE(dialect.readyRequest, QByteArray("\x1b!?"));
    QCOMPARE(dialect.doneRequest, QByteArray("\x1b!?"));
    // 0x80 turns negative where char is signed, so the refusal has to recognise the bit in a
    // negative value too.
    QCOMPARE(dialect.refusal(char(status)), refusal);
  }
};

// No QGuiApplication is created, so code tested here must not need screen fonts or pixmaps.
QTEST_GUILESS_MAIN(LabelLayoutTest)
#include "tst_label_layout.moc"
