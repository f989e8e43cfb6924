#pragma once

#include <QList>
#include <QPointF>
#include <QString>

// The sizes labels are printed in: single labels on a roll (one label a page, what a label
// printer takes) and A4 sheets of labels in rows and columns. Sizes in millimetres.
namespace labels {

struct LabelTemplate {
  QString name;  // as the template box offers it
  double labelWidth = 0;
  double labelHeight = 0;
  // A sheet: pageWidth × pageHeight with columns × rows labels, the first at (left, top)
  // and each next one a label plus the gap further. A single label is its own page.
  bool sheet = false;
  double pageWidth = 0;
  double pageHeight = 0;
  int columns = 1;
  int rows = 1;
  double left = 0;
  double top = 0;
  double gapX = 0;
  double gapY = 0;

  int LabelsPerPage() const { return columns * rows; }
  // Where the label at place (0 … LabelsPerPage() − 1, row by row) of a page starts.
  QPointF LabelOrigin(int place) const;
  double PageWidth() const { return sheet ? pageWidth : labelWidth; }
  double PageHeight() const { return sheet ? pageHeight : labelHeight; }
};

// 70×38 and 60×40 single labels, then the A4 sheets of 3 × 8 and 3 × 7 labels.
const QList<LabelTemplate> &LabelTemplates();
// The template of this name, or the first one.
const LabelTemplate &LabelTemplateNamed(const QString &name);

// The pages count labels take.
int PageCount(const LabelTemplate &t, int count);

}  // namespace labels
