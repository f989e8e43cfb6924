/*
 * Turns the bytes of a CSV file into counts ready to record and a list of the rows that cannot be.
 * The bytes are decoded line by line, parsed into rows, and each row then passes a chain of checks
 * that ends at its first problem. The database is only read here; the accepted pairs have the
 * shape RecordCounts takes.
 */
#include "stocktake/count_import.h"

#include <QSet>
#include <QStringDecoder>

#include "imports/csv_rows.h"
#include "stocktake/count_quantity.h"
#include "stocktake/open_count.h"
#include "store/text_encoding.h"

namespace stocktake {

namespace {

// Line by line: UTF-8 when the line decodes cleanly, else GB18030, the code page of Chinese
// handhelds; a line neither reads leaves its undecodable bytes marked, and is listed.
QString DecodeFile(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringList lines;
  // Splitting before decoding works because the byte 0x0A is never part of a longer character in
  // UTF-8 or GB18030.
  for (const QByteArray &line : bytes.split('\n')) {
    // Stateless makes a character cut off at the line's end an error instead of a state kept for
    // more input, so such a line falls to GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    lines.append(utf8.hasError() ? store::FromGb18030(line) : text);
  }
  return lines.join(QLatin1Char('\n'));
}

bool Undecodable(const QStringList &cells) {
  for (const QString &cell : cells) {
    if (cell.contains(QChar::ReplacementCharacter)) return true;
  }
  return false;
}

bool Blank(const QStringList &cells) {
  for (const QString &cell : cells) {
    if (!cell.trimmed().isEmpty()) return false;
  }
  return true;
}

}  // namespace

CountImport ReadCountImport(store::Database &db, const QByteArray &bytes) {
  CountImport result;
  QString error;
  const std::optional<QList<QStringList>> rows = imports::ParseCsv(DecodeFile(bytes), &error);
  if (!rows) {
    result.problems.append(error);
    return result;
  }
  QSet<QString> seen;
  for (int r = 0; r < rows->size(); ++r) {
    const QStringList &cells = rows->at(r);
    const QString place = QStringLiteral("第%1行：").arg(r + 1);
    // Skipped rows still count in r, so the place named matches the row in the file.
    if (Blank(cells)) continue;
    if (Undecodable(cells)) {
      result.problems.append(place + QStringLiteral("文字编码无法识别（请存为UTF-8或GB18030）"));
      continue;
    }
    const QString barcode = cells.value(0).trimmed();
    const QString quantity = cells.value(1).trimmed();
    // A first line of titles ("条码,数量") is no count.
    if (r == 0 && CheckQuantityText(quantity, true).startsWith(QStringLiteral("错误：盘点数量“"))) {
      continue;
    }
    if (barcode.isEmpty()) {
      result.problems.append(place + QStringLiteral("没有条码"));
      continue;
    }
    const std::optional<CountLine> line = FindCountLine(db, barcode);
    if (!line) {
      result.problems.append(place + QStringLiteral("条码“%1”不在本次盘点中").arg(barcode));
      continue;
    }
    if (const QString problem = CheckQuantityText(quantity, line->weighed); !problem.isEmpty()) {
      // mid(3) drops the leading "错误：", as the place already opens the message: "第3行：盘点数量不能为负数。"
      result.problems.append(place + problem.mid(3));
      continue;
    }
    // Checked last, so a row refused for its quantity does not block a later good row with the
    // same barcode.
    if (seen.contains(barcode)) {
      result.problems.append(place + QStringLiteral("条码“%1”在文件中重复").arg(barcode));
      continue;
    }
    seen.insert(barcode);
    result.counts.append({barcode, ReadQuantityThousandths(quantity)});
  }
  return result;
}

}  // namespace stocktake
