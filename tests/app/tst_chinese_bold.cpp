#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include "app/application.h"

// In the program's application, bold Chinese comes from the regular face, emboldened: it still
// reads bold, no bold CJK face is offered, and Latin bold keeps its own face.
class ChineseBoldTest : public QObject {
  Q_OBJECT

  static QFont Font(bool bold) {
    QFont font;
    font.setPixelSize(24);
    font.setBold(bold);
    return font;
  }

  // How much ink the text leaves: emboldened strokes leave more.
  static int InkOf(const QString &text, const QFont &font) {
    QImage image(200, 40, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      const uchar *line = image.constScanLine(y);
      for (int x = 0; x < image.width(); ++x) ink += 255 - line[x];
    }
    return ink;
  }

 private slots:
  void initTestCase() {
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
      QFAIL("no Chinese font installed (fonts-noto-cjk)");
    }
  }

  void chineseFontsOfferNoBoldFace() {
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
      if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) continue;
      for (const QString &style : QFontDatabase::styles(family)) {
        QVERIFY2(QFontDatabase::weight(family, style) < QFont::Bold,
                 qPrintable(family + QLatin1Char(' ') + style));
      }
    }
  }

  void boldChineseComesFromTheRegularFaceAndStillReadsBold() {
    const QRawFont bold = QRawFont::fromFont(Font(true), QFontDatabase::SimplifiedChinese);
    const QRawFont regular = QRawFont::fromFont(Font(false), QFontDatabase::SimplifiedChinese);
    QVERIFY(bold.isValid() && regular.isValid());
    QCOMPARE(bold.familyName(), regular.familyName());
    QCOMPARE(bold.fontTable("OS/2").mid(4, 2), regular.fontTable("OS/2").mid(4, 2));
    const QString caption = QStringLiteral("结算商品");
    QVERIFY2(InkOf(caption, Font(true)) > InkOf(caption, Font(false)) * 11 / 10,
             "bold Chinese is drawn no bolder than regular");
  }

  void latinBoldKeepsItsBoldFace() {
    const QRawFont bold = QRawFont::fromFont(Font(true), QFontDatabase::Latin);
    QVERIFY(bold.isValid());
    const QByteArray os2 = bold.fontTable("OS/2");
    QVERIFY(os2.size() > 6);
    // usWeightClass, big-endian, at offset 4.
    const int weightClass = (uchar(os2[4]) << 8) | uchar(os2[5]);
    QVERIFY2(weightClass >= 600, qPrintable(QString::number(weightClass)));
  }
};

int main(int argc, char **argv) {
  // The program's application object sets the fonts up as it starts.
  app::Application application(argc, argv);
  ChineseBoldTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_chinese_bold.moc"
