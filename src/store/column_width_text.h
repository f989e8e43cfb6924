#pragma once

#include <QList>
#include <QString>

// A list's column widths as config.ini section "列表间距" keeps them: each width in pixels
// followed by the full-width semicolon "；" (70；60；100；).
namespace store {

QString ColumnWidthsText(const QList<int> &widths);
// The widths, first column first; the empty text gives none. Each piece is read with
// ReadInteger, so a hand-edited "60.5" is 60 wide rather than a hidden column.
QList<int> ReadColumnWidths(const QString &text);

}  // namespace store
