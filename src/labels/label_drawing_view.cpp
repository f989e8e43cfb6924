/*
 * Paints laid-out labels with QPainter, keeping label coordinates in the layout's printer dots
 * until a whole page is drawn. PaintLabelPage picks a page's labels, moves and scales the painter
 * for them, and leaves the drawing to PaintLabel. The preview image calls it directly, while the
 * PDF and the system printer reach it through PaintAllPages, which adds the page breaks. The PDF
 * and printer functions return an empty text on success, so callers must test the result for
 * emptiness.
 */
#include "labels/label_drawing_view.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <functional>

namespace labels {

namespace {

// The top of a Chinese character stands this part of the font size above the baseline.
constexpr double IdeographicAscent = 0.88;
// In dpi: 1200 / 25.4 is about 47.2 units a millimetre, so a dot of 1/8 mm is about 5.9 units
// wide.
constexpr int PdfResolution = 1200;

// The size is in pixels, which follow the painter's scale; a point size would also depend on the
// device's resolution.
QFont LabelFont(int pixelSize) {
  QFont font;
  font.setFamilies(
      {LabelFontFamily, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("monospace")});
  font.setPixelSize(pixelSize);
  return font;
}

QPageSize TemplatePageSize(const LabelTemplate &t) {
  // ExactMatch keeps a label size from being replaced by a standard size close to it.
  return QPageSize(QSizeF(t.PageWidth(), t.PageHeight()), QPageSize::Millimeter, t.name,
                   QPageSize::ExactMatch);
}

// Paints every page, starting a new one between them: the empty text, or why it failed.
QString PaintAllPages(QPaintDevice &device, const std::function<bool()> &newPage,
                      const QList<LabelLayout> &layouts, const LabelTemplate &t,
                      double devicePerMm) {
  QPainter painter;
  if (!painter.begin(&device)) return QStringLiteral("无法开始绘制");
  const int pages = PageCount(t, int(layouts.size()));
  for (int page = 0; page < pages; ++page) {
    // begin() has already opened the first page, so three pages need two calls of newPage.
    if (page > 0 && !newPage()) {
      painter.end();
      return QStringLiteral("无法开始新的一页");
    }
    PaintLabelPage(painter, layouts, t, page, devicePerMm);
  }
  return painter.end() ? QString() : QStringLiteral("无法完成绘制");
}

}  // namespace

void PaintLabel(QPainter &painter, const LabelLayout &layout) {
  painter.save();
  painter.setPen(Qt::black);
  for (const LabelText &text : layout.texts) {
    const int size = CellHeight * text.scale;
    painter.setFont(LabelFont(size));
    // drawText wants the baseline, the layout gives the top: at scale 2 the size is 48 and the
    // baseline lies 42.24 dots below y.
    painter.drawText(QPointF(text.x, text.y + IdeographicAscent * size), text.text);
  }
  if (layout.bars) {
    const LabelBars &bars = *layout.bars;
    for (const Bar &bar : bars.symbol.bars) {
      painter.fillRect(
          QRectF(bars.x + bar.x * bars.module, bars.y, bar.width * bars.module, bars.height),
          Qt::black);
    }
  }
  painter.restore();
}

void PaintLabelPage(QPainter &painter, const QList<LabelLayout> &layouts, const LabelTemplate &t,
                    int page, double devicePerMm, bool outlines) {
  const int first = page * t.LabelsPerPage();
  for (int place = 0; place < t.LabelsPerPage() && first + place < layouts.size(); ++place) {
    const LabelLayout &layout = layouts[first + place];
    const QPointF origin = t.LabelOrigin(place) * devicePerMm;
    painter.save();
    // The origin is already in device units, so the move must come before the scaling, or it would
    // be scaled too.
    painter.translate(origin);
    const double scale = devicePerMm / layout.dotsPerMm;
    painter.scale(scale, scale);
    if (outlines) {
      // A pen of width 0 stays one pixel wide whatever the scale.
      painter.setPen(QPen(QColor(190, 190, 190), 0));
      painter.drawRect(QRectF(0, 0, layout.width, layout.height));
    }
    PaintLabel(painter, layout);
    painter.restore();
  }
}

QImage RenderLabelPage(const QList<LabelLayout> &layouts, const LabelTemplate &t, int page,
                       double pixelsPerMm) {
  // At least one pixel each way, since a painter cannot begin on an empty image.
  QImage image(qMax(1, qRound(t.PageWidth() * pixelsPerMm)),
               qMax(1, qRound(t.PageHeight() * pixelsPerMm)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintLabelPage(painter, layouts, t, page, pixelsPerMm, true);
  return image;
}

QString WriteLabelsPdf(const QString &path, const QList<LabelLayout> &layouts,
                       const LabelTemplate &t) {
  // QSaveFile writes to a temporary file and replaces path at commit(); after a failure a file
  // already there stays as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("无法写入文件%1（%2）").arg(path, file.errorString());
  }
  QString failure;
  {
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("价签"));
    writer.setCreator(QStringLiteral("Kassimo"));
    writer.setResolution(PdfResolution);
    writer.setPageLayout(QPageLayout(TemplatePageSize(t), QPageLayout::Portrait, QMarginsF()));
    failure = PaintAllPages(
        writer, [&] { return writer.newPage(); }, layouts, t, PdfResolution / 25.4);
  }
  if (failure.isEmpty() && !file.commit()) {
    failure = QStringLiteral("无法写入文件%1（%2）").arg(path, file.errorString());
  }
  return failure;
}

void UseTemplatePage(QPrinter &printer, const LabelTemplate &t) {
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(TemplatePageSize(t), QPageLayout::Portrait, QMarginsF()));
}

QString PrintLabelPages(QPrinter &printer, const QList<LabelLayout> &layouts,
                        const LabelTemplate &t) {
  // The page size is left as the printer has it, so it must be set beforehand, as UseTemplatePage
  // does.
  printer.setFullPage(true);
  const QString failure = PaintAllPages(
      printer, [&] { return printer.newPage(); }, layouts, t, printer.resolution() / 25.4);
  if (!failure.isEmpty()) {
    const QString name =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    return QStringLiteral("打印机“%1”%2").arg(name, failure);
  }
  return {};
}

}  // namespace labels
