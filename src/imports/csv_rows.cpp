#include "imports/csv_rows.h"

namespace imports {

namespace {

// Tabs when the first row holds tabs and no comma outside its quoted cells. A quote opens a
// quoted cell only at the start of a cell, as the reading below takes it.
QChar SeparatorOf(const QString &text) {
  bool quoted = false;
  bool cellStart = true;
  bool tabs = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"') {
          ++i;
        } else {
          quoted = false;
        }
      }
      continue;
    }
    if (c == u',') return QChar(u',');
    if (c == u'\r' || c == u'\n') break;
    if (c == u'\t') {
      tabs = true;
      cellStart = true;
    } else if (c == u'"' && cellStart) {
      quoted = true;
    } else if (c != u' ') {
      cellStart = false;
    }
  }
  return tabs ? QChar(u'\t') : QChar(u',');
}

}  // namespace

std::optional<QList<QStringList>> ParseCsv(const QString &text, QString *error) {
  const QChar separator = SeparatorOf(text);
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;     // inside a quoted part of the cell
  bool rowStarted = false; // something (a cell, a separator) was read on this row
  int line = 1;
  int quoteLine = 0;
  const auto endRow = [&] {
    row.append(cell);
    cell.clear();
    rows.append(row);
    row.clear();
    rowStarted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"') {
          cell.append(u'"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == u'\n') ++line;
        cell.append(c);
      }
      continue;
    }
    if (c == separator) {
      row.append(cell);
      cell.clear();
      rowStarted = true;
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endRow();
      ++line;
    } else if (c == u'"' && cell.trimmed().isEmpty()) {
      cell.clear();
      quoted = true;
      quoteLine = line;
      rowStarted = true;
    } else {
      cell.append(c);
      rowStarted = true;
    }
  }
  if (quoted) {
    if (error) {
      *error = QStringLiteral("错误：第%1行的引号没有结束，文件不完整或格式不正确。").arg(quoteLine);
    }
    return std::nullopt;
  }
  if (rowStarted || !cell.isEmpty()) endRow();
  return rows;
}

}  // namespace imports
