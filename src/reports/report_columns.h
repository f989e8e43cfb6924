#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The columns of a list the query panels rebuild for every listing: titles with their
// first widths in pixels.
namespace reports {

using ListColumns = QList<QPair<QString, int>>;

// A column created at the list view's own default width.
inline constexpr int DefaultColumnWidth = 0;

// Columns that all start at the default width.
ListColumns DefaultWidthColumns(const QStringList &titles);

}  // namespace reports
