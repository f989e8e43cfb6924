#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "labels/label_layout.h"
#include "labels/label_template.h"

class QPainter;
class QPrinter;

// Labels drawn with QPainter: on a preview image, into a PDF and on a system printer. The
// texts go in a monospaced Chinese font whose half-width characters are exactly a layout
// cell wide, the bars as zint encoded them.
namespace labels {

// The family asked for first: Noto Sans Mono CJK SC (fonts-noto-cjk).
inline const QString LabelFontFamily = QStringLiteral("Noto Sans Mono CJK SC");

// Draws one label with its top left corner at the painter's origin, one unit a dot.
void PaintLabel(QPainter &painter, const LabelLayout &layout);

// Draws page (from 0) of layouts on the template's page, devicePerMm device units a
// millimetre from the painter's origin. outlines marks each label's edge (for the preview:
// sheets and rolls are cut already).
void PaintLabelPage(QPainter &painter, const QList<LabelLayout> &layouts,
                    const LabelTemplate &labelTemplate, int page, double devicePerMm,
                    bool outlines = false);

// The page as a picture, pixelsPerMm pixels a millimetre.
QImage RenderLabelPage(const QList<LabelLayout> &layouts, const LabelTemplate &labelTemplate,
                       int page, double pixelsPerMm);

// Writes every page into the PDF file at path, whole or not at all: the empty text, or why.
QString WriteLabelsPdf(const QString &path, const QList<LabelLayout> &layouts,
                       const LabelTemplate &labelTemplate);

// Sets the printer's page to the template's (a label, or A4) with no margins.
void UseTemplatePage(QPrinter &printer, const LabelTemplate &labelTemplate);
// Prints every page on printer: the empty text, or why it could not.
QString PrintLabelPages(QPrinter &printer, const QList<LabelLayout> &layouts,
                        const LabelTemplate &labelTemplate);

}  // namespace labels
