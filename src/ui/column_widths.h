#pragma once

#include <QList>

class QTreeView;

// A list's column widths in pixels, first column first; config.ini keeps them as text
// (store/column_width_text.h).
namespace ui {

QList<int> ColumnWidths(const QTreeView *list);
// Width i goes to column i; an empty list, or widths past the last column, change nothing.
void ApplyColumnWidths(QTreeView *list, const QList<int> &widths);

}  // namespace ui
