/*
 * Draws receipt lines into a picture at a fixed dot density, and prints by scaling that same
 * picture onto a printer page, so preview and paper share one layout. The height and the drawing
 * both measure with ReceiptFont; given different widths or dots, they would disagree and lines
 * could be cut off.
 */
#include "receipts/receipt_picture_view.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "receipts/receipt_options.h"

namespace receipts {

namespace {

constexpr int DotsPerMillimetre = 8;

// A fixed-pitch font where every Chinese character takes two columns, as on the printer.
QFont ReceiptFont(int paperWidth, int dotsPerMillimetre) {
  QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
  font.setStyleHint(QFont::Monospace);
  // On 58 mm paper 48 * 8 = 384 printable dots, and 384 * 2 / 32 gives a font of 24 pixels: 24 for
  // a Chinese character, 12 for a column.
  const int printable = (paperWidth == 80 ? 72 : 48) * dotsPerMillimetre;
  font.setPixelSize(qMax(8, printable * 2 / LineWidth(paperWidth)));
  return font;
}

void DrawLines(QPainter &painter, const QStringList &lines, int paperWidth, int dots) {
  const QFont font = ReceiptFont(paperWidth, dots);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Half of what the paper has beyond its printable width: (58 - 48) / 2 = 5 mm and (80 - 72) / 2
  // = 4 mm.
  const int margin = (paperWidth == 80 ? 4 : 5) * dots;
  const int pitch = QFontMetrics(font).lineSpacing();
  // drawText takes the baseline, so the ascent is added to the 2 mm left free at the top.
  int y = 2 * dots + QFontMetrics(font).ascent();
  for (const QString &line : lines) {
    painter.drawText(margin, y, line);
    y += pitch;
  }
}

int PictureHeight(const QStringList &lines, int paperWidth, int dots) {
  const int pitch = QFontMetrics(ReceiptFont(paperWidth, dots)).lineSpacing();
  // The extra 8 mm cover the 2 mm at the top and leave the rest as a bottom margin.
  return int(lines.size()) * pitch + 8 * dots;
}

}  // namespace

QImage ReceiptPicture(const QStringList &lines, int paperWidth) {
  QImage picture(paperWidth * DotsPerMillimetre,
                 PictureHeight(lines, paperWidth, DotsPerMillimetre), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  DrawLines(painter, lines, paperWidth, DotsPerMillimetre);
  return picture;
}

QString PrintLines(QPrinter &printer, const QStringList &lines, int paperWidth) {
  // The page as long as the receipt: roll paper in CUPS takes any length.
  const QImage picture = ReceiptPicture(lines, paperWidth);
  // Set before the painter begins. A picture 800 dots high makes a page 100 mm long.
  printer.setPageSize(QPageSize(QSizeF(paperWidth, double(picture.height()) / DotsPerMillimetre),
                                QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return SystemPrinterFailed.arg(printer.printerName());
  const QRect page = painter.viewport();
  // The viewport is in the printer's own pixels, so the picture is scaled to the page width and
  // its height follows in proportion.
  painter.drawImage(QRect(0, 0, page.width(), page.width() * picture.height() / picture.width()),
                    picture);
  return painter.end() ? QString() : SystemPrinterFailed.arg(printer.printerName());
}

QString PrintOnSystemPrinter(const QString &name, const QStringList &lines, int paperWidth) {
  const QPrinterInfo info =
      name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  if (info.isNull()) return SystemPrinterMissing.arg(name.isEmpty() ? QStringLiteral("（默认）") : name);
  QPrinter printer(info, QPrinter::HighResolution);
  return PrintLines(printer, lines, paperWidth);
}

}  // namespace receipts
