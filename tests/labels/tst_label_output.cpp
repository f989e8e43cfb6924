#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_label_printer_helper.h"
#include "label_samples_helper.h"
#include "labels/label_batch.h"
#include "labels/label_drawing_view.h"
#include "labels/tspl.h"
#include "receipts/printer_address.h"
#include "receipts/printer_send.h"

using namespace labels;

namespace {

const QDate Day(2026, 3, 5);

// What the PDF says on page (from 1), or inside the rectangle mm of it: poppler's pdftotext
// (poppler-utils). Compared in the NFKC form without blanks: the PDF maps a few characters to
// the radical that looks the same (山 to ⼭), which NFKC takes back.
QString PdfText(const QString &path, int page, const QRectF &mm = QRectF()) {
  QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page)};
  if (!mm.isNull()) {
    // At the default 72 dpi the crop is in points.
    const double k = 72 / 25.4;
    arguments << QStringLiteral("-x") << QString::number(qRound(mm.x() * k)) << QStringLiteral("-y")
              << QString::number(qRound(mm.y() * k)) << QStringLiteral("-W")
              << QString::number(qRound(mm.width() * k)) << QStringLiteral("-H")
              << QString::number(qRound(mm.height() * k));
  }
  arguments << path << QStringLiteral("-");
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), arguments);
  if (!tool.waitForFinished(20000) || tool.exitCode() != 0)
    return QStringLiteral("<pdftotext failed>");
  QString text =
      QString::fromUtf8(tool.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  // The simplified radicals NFKC leaves as they are, back to the characters drawn.
  static const QList<QPair<QChar, QChar>> radicals = {
      {QChar(0x2EF0), QChar(0x9F99)},  // 龙
      {QChar(0x2EDA), QChar(0x9875)},  // 页
      {QChar(0x2ED3), QChar(0x957F)},  // 长
      {QChar(0x2ED4), QChar(0x95E8)},  // 门
      {QChar(0x2EC5), QChar(0x89C1)},  // 见
      {QChar(0x2EE2), QChar(0x9A6C)},  // 马
  };
  for (const auto &[radical, character] : radicals) text.replace(radical, character);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

QString Plain(const QString &text) {
  QString plain = text.normalized(QString::NormalizationForm_KC);
  plain.remove(QRegularExpression(QStringLiteral("\\s")));
  return plain;
}

int PdfPages(const QString &path) {
  QProcess tool;
  tool.start(QStringLiteral("pdfinfo"), {path});
  tool.waitForFinished(20000);
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                        .match(QString::fromUtf8(tool.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page (from 1) drawn by pdftoppm at dpi, in grey.
QImage PdfPicture(const QString &path, int page, int dpi, const QString &prefix) {
  QProcess tool;
  tool.start(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
       QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
       QStringLiteral("-singlefile"), path, prefix});
  tool.waitForFinished(20000);
  return QImage(prefix + QStringLiteral(".png"));
}

// The modules of a bar code read across row y between x0 and x1 of the picture, as 1 (dark)
// and 0 (light), for a symbol of count modules.
QString ReadModules(const QImage &picture, int y, int x0, int x1, int count) {
  int first = -1;
  int last = -1;
  for (int x = x0; x < x1; ++x) {
    if (qGray(picture.pixel(x, y)) < 128) {
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first < 0) return {};
  const double module = double(last - first + 1) / count;
  QString modules;
  bool dark = true;
  int run = 0;
  for (int x = first; x <= last + 1; ++x) {
    const bool here = x <= last && qGray(picture.pixel(x, y)) < 128;
    if (here == dark) {
      ++run;
      continue;
    }
    modules += QString(qMax(1, qRound(run / module)), dark ? QLatin1Char('1') : QLatin1Char('0'));
    dark = here;
    run = 1;
  }
  return modules;
}

// The digits an EAN-13 of 95 modules stands for, by the standard's tables; empty when it is
// no EAN-13.
QString DecodeEan13(const QString &modules) {
  static const QStringList l = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                "0110001", "0101111", "0111011", "0110111", "0001011"};
  static const QStringList parity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                     "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  auto r = [](QString code) {
    for (QChar &c : code) c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return code;
  };
  auto g = [&](const QString &code) {
    QString reversed = r(code);
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
  };
  if (modules.size() != 95 || !modules.startsWith(QStringLiteral("101")) ||
      modules.mid(45, 5) != QStringLiteral("01010") || !modules.endsWith(QStringLiteral("101"))) {
    return {};
  }
  QString digits;
  QString kinds;
  for (int i = 0; i < 6; ++i) {
    const QString code = modules.mid(3 + 7 * i, 7);
    int found = -1;
    for (int d = 0; d < 10; ++d) {
      if (l[d] == code) {
        found = d;
        kinds += QLatin1Char('L');
      } else if (g(l[d]) == code) {
        found = d;
        kinds += QLatin1Char('G');
      }
    }
    if (found < 0) return {};
    digits += QString::number(found);
  }
  const int first = int(parity.indexOf(kinds));
  if (first < 0) return {};
  for (int i = 0; i < 6; ++i) {
    const int d = int(l.indexOf(r(modules.mid(50 + 7 * i, 7))));
    if (d < 0) return {};
    digits += QString::number(d);
  }
  return QString::number(first) + digits;
}

// 30 different goods with valid EAN-13 barcodes.
QList<LabelGoods> ManyGoods() {
  QList<LabelGoods> goods;
  for (int i = 1; i <= 30; ++i) {
    const QString twelve = QStringLiteral("6950000000%1").arg(i, 2, 10, QLatin1Char('0'));
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += twelve[k].digitValue() * (k % 2 == 0 ? 1 : 3);
    goods.append(SampleGoods(twelve + QString::number((10 - sum % 10) % 10),
                             QStringLiteral("商品%1号").arg(i),
                             QString::number(i) + QStringLiteral(".5")));
  }
  return goods;
}

void MakeRaw(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

// Labels out of the program: the PDF (its text and its drawn bar codes, read back with
// poppler's tools), the system printer, and the TSPL bytes to a label printer on 127.0.0.1 or
// on a device.
class LabelOutputTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private slots:
  void initTestCase() {
    for (const QString &tool : {"pdftotext", "pdftoppm", "pdfinfo"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        QFAIL(qPrintable(
            tool + QStringLiteral(" is missing: scripts/install-deps.sh installs poppler-utils")));
      }
    }
  }

  // One single label a page, each with its goods' texts.
  void pdfHasOneLabelPerGoods() {
    const LabelTemplate &t = LabelTemplates()[0];
    const QList<LabelGoods> goods = SampleShelf();
    const LabelBatch batch = LayOutLabels(goods, t, {QStringLiteral("会员价"), 95}, Day, 8);
    QVERIFY2(batch.problem.isEmpty(), qPrintable(batch.problem));
    const QString path = m_dir.filePath("single.pdf");
    QCOMPARE(WriteLabelsPdf(path, batch.layouts, t), QString());
    QCOMPARE(PdfPages(path), goods.size());
    for (int i = 0; i < goods.size(); ++i) {
      const QString text = PdfText(path, i + 1);
      const LabelContent c = ContentOf(goods[i], {QStringLiteral("会员价"), 95}, Day);
      QVERIFY2(text.contains(Plain(c.name)), qPrintable(text));
      QVERIFY2(text.contains(Plain(c.price)), qPrintable(text));
      QVERIFY2(text.contains(Plain(c.priceCaption)), qPrintable(text));
      QVERIFY2(text.contains(Plain(c.memberLine)), qPrintable(text));
      QVERIFY2(text.contains(c.barcode), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("2026-03-05")), qPrintable(text));
      for (const QString &fact : c.facts)
        QVERIFY2(text.contains(Plain(fact)), qPrintable(text + " " + fact));
      // No other goods' label on the page.
      for (int j = 0; j < goods.size(); ++j) {
        if (j != i) QVERIFY(!text.contains(goods[j].barcode));
      }
    }
  }

  // An A4 sheet of 3 × 8: 30 labels take two pages, each label in its own place.
  void pdfSheetPlacesEachLabel() {
    const LabelTemplate &t = LabelTemplateNamed(QStringLiteral("A4 3×8（70×37毫米）"));
    const QList<LabelGoods> goods = ManyGoods();
    const LabelBatch batch = LayOutLabels(goods, t, {}, Day, 8);
    QVERIFY2(batch.problem.isEmpty(), qPrintable(batch.problem));
    const QString path = m_dir.filePath("sheet.pdf");
    QCOMPARE(WriteLabelsPdf(path, batch.layouts, t), QString());
    QCOMPARE(PdfPages(path), 2);
    for (int i = 0; i < 2 * t.LabelsPerPage(); ++i) {
      const int page = i / t.LabelsPerPage();
      const QRectF place(t.LabelOrigin(i % t.LabelsPerPage()), QSizeF(t.labelWidth, t.labelHeight));
      const QString text = PdfText(path, page + 1, place.adjusted(0.5, 0.5, -0.5, -0.5));
      if (i >= goods.size()) {
        QCOMPARE(text, QString());
        continue;
      }
      // Its five texts and nothing else (these goods keep no origin, unit or packing size).
      const QStringList parts{Plain(goods[i].name), Plain(QStringLiteral("零售价（元）")),
                              goods[i].barcode, LabelPriceText(goods[i].price),
                              QStringLiteral("2026-03-05")};
      for (const QString &part : parts)
        QVERIFY2(text.contains(part), qPrintable(text + " " + part));
      QCOMPARE(text.size(), parts.join(QString()).size());
    }
  }

  // The bars in the PDF, drawn by poppler and read back by the standard's tables, are the
  // goods' EAN-13; a Code 128 shows zint's modules.
  void barcodesDrawnAsEncoded() {
    const LabelTemplate &t = LabelTemplates()[1];
    const QList<LabelGoods> goods = SampleShelf();
    const LabelBatch batch = LayOutLabels(goods, t, {}, Day, 8);
    QVERIFY2(batch.problem.isEmpty(), qPrintable(batch.problem));
    const QString path = m_dir.filePath("bars.pdf");
    QCOMPARE(WriteLabelsPdf(path, batch.layouts, t), QString());
    const int dpi = 600;
    const double pixelsPerDot = dpi / 25.4 / 8;
    for (int i = 0; i < goods.size(); ++i) {
      const QImage picture =
          PdfPicture(path, i + 1, dpi, m_dir.filePath(QStringLiteral("bars%1").arg(i)));
      QVERIFY(!picture.isNull());
      const LabelBars &bars = *batch.layouts[i].bars;
      const int y = qRound((bars.y + bars.height / 2.0) * pixelsPerDot);
      const int x0 = qRound(bars.x * pixelsPerDot) - 2;
      const int x1 = qRound((bars.x + bars.symbol.modules * bars.module) * pixelsPerDot) + 2;
      const int end = bars.symbol.bars.last().x + bars.symbol.bars.last().width;
      const QString modules = ReadModules(picture, y, x0, x1, end - bars.symbol.quietLeft);
      if (bars.symbol.symbology == Symbology::Ean13) {
        QCOMPARE(DecodeEan13(modules), goods[i].barcode);
      } else {
        QString expected(end - bars.symbol.quietLeft, QLatin1Char('0'));
        for (const Bar &bar : bars.symbol.bars) {
          for (int m = bar.x; m < bar.x + bar.width; ++m)
            expected[m - bars.symbol.quietLeft] = QLatin1Char('1');
        }
        QCOMPARE(modules, expected);
      }
    }
    // "2000123" is seven digits: no EAN-13, drawn as Code 128.
    QCOMPARE(batch.layouts[2].bars->symbol.symbology, Symbology::Code128);
  }

  // The system printer's path, on Qt's own PDF printer: the pages of the template, the texts.
  void systemPrinterPrintsThePages() {
    const LabelTemplate &t = LabelTemplates()[0];
    const QList<LabelGoods> goods = SampleShelf().mid(0, 2);
    const LabelBatch batch = LayOutLabels(goods, t, {}, Day, 8);
    const QString path = m_dir.filePath("printer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    UseTemplatePage(printer, t);
    QCOMPARE(PrintLabelPages(printer, batch.layouts, t), QString());
    QCOMPARE(PdfPages(path), 2);
    QVERIFY(PdfText(path, 1).contains(Plain(goods[0].name)));
    QVERIFY(PdfText(path, 2).contains(Plain(goods[1].name)));
    QVERIFY(PdfText(path, 2).contains(QStringLiteral("89.00")));
  }

  // A PDF that cannot be written says why and leaves no file.
  void unwritablePdf() {
    const LabelTemplate &t = LabelTemplates()[0];
    const LabelBatch batch = LayOutLabels(SampleShelf(), t, {}, Day, 8);
    const QString path = m_dir.filePath("missing/folder/labels.pdf");
    const QString failure = WriteLabelsPdf(path, batch.layouts, t);
    QVERIFY2(failure.startsWith(QStringLiteral("无法写入文件%1（").arg(path)), qPrintable(failure));
    QVERIFY(!QFile::exists(path));
  }

  // A healthy label printer is asked first, gets exactly the document, and is asked again.
  void labelPrinterGetsTheDocument() {
    FakeLabelPrinter printer(FakeLabelPrinter::Ready);
    const LabelTemplate &t = LabelTemplates()[0];
    const LabelBatch batch = LayOutLabels(SampleShelf(), t, {}, Day, 8);
    const QByteArray document = TsplDocument(batch.layouts, t.labelWidth, t.labelHeight);
    const receipts::PrinterAddress address{true, {}, QStringLiteral("127.0.0.1"), printer.Port()};
    QCOMPARE(receipts::SendToPrinter(address, document, 2000, TsplDialect()), QString());
    QTRY_COMPARE(printer.Bytes(), TsplStatusRequest + document + TsplStatusRequest);
    QCOMPARE(printer.Connections(), 1);
  }

  // A printer still printing the labels before takes the next ones.
  void busyPrinterTakesTheDocument() {
    FakeLabelPrinter printer(FakeLabelPrinter::Printing);
    const receipts::PrinterAddress address{true, {}, QStringLiteral("127.0.0.1"), printer.Port()};
    QCOMPARE(receipts::SendToPrinter(address, "CLS\r\nPRINT 1,1\r\n", 2000, TsplDialect()),
             QString());
    QTRY_COMPARE(printer.Bytes(), TsplStatusRequest + "CLS\r\nPRINT 1,1\r\n" + TsplStatusRequest);
  }

  // Printers that cannot print: each says why within the bounded wait, and a printer that
  // said it is not ready got no label.
  void printerNotReady_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("failure");
    QTest::newRow("head open") << int(FakeLabelPrinter::HeadOpen) << false << LabelPrinterHeadOpen;
    QTest::newRow("out of paper") << int(FakeLabelPrinter::OutOfPaper) << false
                                  << receipts::PrinterOutOfPaper;
    QTest::newRow("never answers") << 0 << true << receipts::PrinterSilent;
  }
  void printerNotReady() {
    QFETCH(int, status);
    QFETCH(bool, silent);
    QFETCH(QString, failure);
    FakeLabelPrinter printer(char(status), silent);
    const receipts::PrinterAddress address{true, {}, QStringLiteral("127.0.0.1"), printer.Port()};
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(receipts::SendToPrinter(address, "CLS\r\nPRINT 1,1\r\n", 500, TsplDialect()),
             failure.arg(printer.Address()));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(printer.Bytes(), TsplStatusRequest);
  }

  void unreachablePrinter() {
    quint16 port = 0;
    {
      FakeLabelPrinter gone(FakeLabelPrinter::Ready);
      port = gone.Port();
    }
    const receipts::PrinterAddress address{true, {}, QStringLiteral("127.0.0.1"), port};
    const QString failure = receipts::SendToPrinter(address, "CLS\r\n", 500, TsplDialect());
    QVERIFY2(failure.startsWith(QStringLiteral("无法连接打印机127.0.0.1:%1（").arg(port)),
             qPrintable(failure));
  }

  // A USB label printer is a character device: a pseudo-terminal stands in for it and gets
  // the document byte for byte.
  void devicePrinterGetsTheDocument() {
    int master = -1;
    int slave = -1;
    char name[128] = {};
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    MakeRaw(slave);
    const LabelTemplate &t = LabelTemplates()[1];
    const LabelBatch batch = LayOutLabels(SampleShelf(), t, {}, Day, 8);
    const QByteArray document = TsplDocument(batch.layouts, t.labelWidth, t.labelHeight);
    QString problem;
    const std::optional<receipts::PrinterAddress> address =
        receipts::ParsePrinterAddress(QString::fromLocal8Bit(name), &problem);
    QVERIFY2(address, qPrintable(problem));
    QCOMPARE(receipts::SendToPrinter(*address, document, 2000, TsplDialect()), QString());
    QByteArray got;
    fcntl(master, F_SETFL, O_NONBLOCK);
    QElapsedTimer clock;
    clock.start();
    while (got.size() < document.size() && clock.elapsed() < 5000) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0)
        got.append(buffer, n);
      else
        QTest::qWait(5);
    }
    ::close(slave);
    ::close(master);
    QCOMPARE(got, document);
  }

  // Only character devices under /dev are written: a path elsewhere is refused as it is
  // typed, an ordinary file under /dev when it is opened, and neither is touched.
  void deviceNotAllowed() {
    QString problem;
    QVERIFY(!receipts::ParsePrinterAddress(QStringLiteral("/etc/passwd"), &problem));
    QCOMPARE(problem, receipts::PrinterAddressInvalid.arg(QStringLiteral("/etc/passwd")));
    QVERIFY(!receipts::ParsePrinterAddress(QStringLiteral("/dev/../etc/passwd"), &problem));
    const QString file =
        QStringLiteral("/dev/shm/kassimo-label-test-%1").arg(QCoreApplication::applicationPid());
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("keep");
    }
    const std::optional<receipts::PrinterAddress> address =
        receipts::ParsePrinterAddress(file, &problem);
    QVERIFY(address);
    QCOMPARE(receipts::SendToPrinter(*address, "CLS\r\n", 500, TsplDialect()),
             receipts::NotAPrinterDevice.arg(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep"));
    f.remove();
  }
};

QTEST_MAIN(LabelOutputTest)
#include "tst_label_output.moc"
