#include "store/column_width_text.h"

#include "store/value_text.h"

namespace store {

namespace {
const QString Semicolon = QStringLiteral("；");
}

QString ColumnWidthsText(const QList<int> &widths) {
  QString text;
  for (int width : widths) text += IntegerText(width) + Semicolon;
  return text;
}

QList<int> ReadColumnWidths(const QString &text) {
  QList<int> widths;
  if (text.isEmpty()) return widths;
  QStringList pieces = text.split(Semicolon);
  // The semicolon ends each width, so the piece after the last one is no column.
  if (pieces.last().isEmpty()) pieces.removeLast();
  for (const QString &piece : pieces) widths.append(ReadInteger(piece));
  return widths;
}

}  // namespace store
