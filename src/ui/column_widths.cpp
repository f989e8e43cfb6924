#include "ui/column_widths.h"

#include <QHeaderView>
#include <QTreeView>

namespace ui {

namespace {
const QString Semicolon = QStringLiteral("；");
}

QString ColumnWidths(const QTreeView *list) {
  QString text;
  const int columns = list->header()->count();
  for (int c = 0; c < columns; ++c) text += QString::number(list->columnWidth(c)) + Semicolon;
  return text;
}

void ApplyColumnWidths(QTreeView *list, const QString &storedWidths) {
  if (storedWidths.isEmpty()) return;
  const QStringList pieces = storedWidths.split(Semicolon);
  const int columns = list->header()->count();
  for (int c = 0; c < columns && c < pieces.size(); ++c) {
    if (pieces[c].isEmpty() && c == pieces.size() - 1) break;
    list->setColumnWidth(c, pieces[c].trimmed().toInt());
  }
}

}  // namespace ui
