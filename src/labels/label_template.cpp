#include "labels/label_template.h"

namespace labels {

QPointF LabelTemplate::LabelOrigin(int place) const {
  if (!sheet) return {0, 0};
  const int row = place / columns;
  const int column = place % columns;
  return {left + column * (labelWidth + gapX), top + row * (labelHeight + gapY)};
}

const QList<LabelTemplate> &LabelTemplates() {
  auto single = [](const QString &name, double width, double height) {
    LabelTemplate t;
    t.name = name;
    t.labelWidth = width;
    t.labelHeight = height;
    return t;
  };
  // The common A4 label sheets: three labels across the full width, in 8 rows of 37 mm or
  // 7 rows of 42.3 mm, a few millimetres kept free above and below.
  auto sheet = [](const QString &name, int rows, double height) {
    LabelTemplate t;
    t.name = name;
    t.sheet = true;
    t.pageWidth = 210;
    t.pageHeight = 297;
    t.columns = 3;
    t.rows = rows;
    t.labelWidth = 70;
    t.labelHeight = height;
    t.top = (297 - rows * height) / 2;
    return t;
  };
  static const QList<LabelTemplate> templates = {
      single(QStringLiteral("70×38毫米"), 70, 38),
      single(QStringLiteral("60×40毫米"), 60, 40),
      sheet(QStringLiteral("A4 3×8（70×37毫米）"), 8, 37),
      sheet(QStringLiteral("A4 3×7（70×42.3毫米）"), 7, 42.3),
  };
  return templates;
}

const LabelTemplate &LabelTemplateNamed(const QString &name) {
  for (const LabelTemplate &t : LabelTemplates()) {
    if (t.name == name) return t;
  }
  return LabelTemplates().first();
}

int PageCount(const LabelTemplate &t, int count) {
  return (count + t.LabelsPerPage() - 1) / t.LabelsPerPage();
}

}  // namespace labels
