#include "reports/report_csv.h"

#include <QSaveFile>

namespace reports {

namespace {

void AppendCell(QByteArray &out, const QString &cell) {
  const QByteArray text = cell.toUtf8();
  const bool quoted = text.contains(',') || text.contains('"') || text.contains('\n') ||
                      text.contains('\r');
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

QString WriteCsvFile(const QString &path, const QStringList &titles, const store::Rows &rows) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray bytes = CsvBytes(titles, rows);
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace reports
