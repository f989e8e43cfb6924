#pragma once

#include <QString>

class QTreeView;

// A list's column widths in pixels, each followed by the full-width semicolon "；"
// (70；60；100；), as they are kept in config.ini section "列表间距".
namespace ui {

QString ColumnWidths(const QTreeView *list);
// Piece i gives column i its width; an empty text, or pieces past the last column,
// change nothing.
void ApplyColumnWidths(QTreeView *list, const QString &storedWidths);

}  // namespace ui
