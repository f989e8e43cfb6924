/*
 * Copies a tree view's column widths out and back by logical index, so a width stays with its
 * column after headers are dragged. Columns beyond the list keep theirs.
 */
#include "ui/column_widths.h"

#include <QHeaderView>
#include <QTreeView>

namespace ui {

QList<int> ColumnWidths(const QTreeView *list) {
  QList<int> widths;
  const int columns = list->header()->count();
  for (int c = 0; c < columns; ++c) widths.append(list->columnWidth(c));
  return widths;
}

void ApplyColumnWidths(QTreeView *list, const QList<int> &widths) {
  const int columns = list->header()->count();
  for (int c = 0; c < columns && c < widths.size(); ++c) list->setColumnWidth(c, widths[c]);
}

}  // namespace ui
