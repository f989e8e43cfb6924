// Goods files for the import are any bytes a shop brings: reading them as CSV must not crash,
// and rows read back must be the rows again once written out with every cell quoted.
#include <cstddef>
#include <cstdint>

#include "imports/csv_rows.h"
#include "store/text_encoding.h"

namespace {

QString Quoted(const QList<QStringList> &rows) {
  QStringList lines;
  for (const QStringList &row : rows) {
    QStringList cells;
    for (QString cell : row) cells.append(u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"');
    lines.append(cells.join(u','));
  }
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString text =
      store::FromUtf8OrGb18030(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  QString error;
  const std::optional<QList<QStringList>> rows = imports::ParseCsv(text, &error);
  if (!rows) {
    if (!error.startsWith(QStringLiteral("错误："))) __builtin_trap();
    return 0;
  }
  if (rows->isEmpty()) return 0;
  const std::optional<QList<QStringList>> again = imports::ParseCsv(Quoted(*rows), &error);
  if (!again || *again != *rows) __builtin_trap();
  return 0;
}
