#include "reports/report_csv.h"

#include <QRegularExpression>

#include "store/export_place.h"

namespace reports {

namespace {

// A number as a spreadsheet reads one (a sign, digits, a point, an exponent, a percent sign):
// it starts like a formula only through its sign, and must stay a number to be summed.
bool IsPlainNumber(const QString &cell) {
  static const QRegularExpression number(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?%?$"));
  return number.match(cell).hasMatch();
}

// A spreadsheet runs a cell that starts with one of these as a formula (a tab or carriage
// return before one is skipped by some).
bool StartsLikeFormula(const QString &cell) {
  static const QString leads = QStringLiteral("=+-@\t\r");
  return !cell.isEmpty() && leads.contains(cell.front()) && !IsPlainNumber(cell);
}

void AppendCell(QByteArray &out, const QString &cell) {
  // A goods name such as "=HYPERLINK(...)" typed at the counter must reach the spreadsheet as
  // text: the leading apostrophe keeps it from being run, inside quotes as the usual advice has it.
  const bool formula = StartsLikeFormula(cell);
  const QByteArray text = formula ? QByteArray("'") + cell.toUtf8() : cell.toUtf8();
  const bool quoted = formula || text.contains(',') || text.contains('"') ||
                      text.contains('\n') || text.contains('\r');
  if (!quoted) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendLine(QByteArray &out, const QStringList &cells, qsizetype columns) {
  for (qsizetype c = 0; c < columns; ++c) {
    if (c > 0) out += ',';
    AppendCell(out, cells.value(c));
  }
  out += "\r\n";
}

}  // namespace

QByteArray CsvBytes(const QStringList &titles, const store::Rows &rows) {
  QByteArray out("\xEF\xBB\xBF");
  AppendLine(out, titles, titles.size());
  for (const store::Row &row : rows) AppendLine(out, row, titles.size());
  return out;
}

QString WriteCsvFile(const store::Shop &shop, const QString &path, const QStringList &titles,
                     const store::Rows &rows) {
  return store::WriteExportFile(shop, path, CsvBytes(titles, rows));
}

}  // namespace reports
