/*
 * Reads a whole CSV file into memory, decodes it and inserts its records into the barcode table.
 * Creating the table, checking the lines and inserting the records share one RunInTransaction
 * call, so the first bad line throws and undoes everything before it. Lines are cut out as views
 * of the decoded text and split by SplitCsvLine, which reuses one field list.
 */
#include "store/barcode_library_import.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "store/barcode_library.h"

namespace store {

namespace {

constexpr int LibraryFieldCount = 5;

// The file's text: UTF-8 when it decodes cleanly (a BOM is dropped), else GB18030.
QString DecodeCsv(const QByteArray &bytes) {
  // Stateless makes a multi-byte character cut off at the end count as an error, so such a file is
  // also read as GB18030.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  QStringDecoder gb("GB18030");
  return gb.decode(bytes);
}

// Splits one line into fields; false for an unterminated quote.
bool SplitCsvLine(QStringView line, QStringList &fields) {
  // A quote opens a quoted field only when nothing but blanks precede it, so 5" pipe keeps its
  // quote as text. Quoted fields keep their outer blanks and others are trimmed.
  fields.clear();
  QString field;
  bool quoted = false;
  bool wasQuoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < line.size() && line[i + 1] == u'"') {
          // A doubled quote inside quotes stands for one: "a ""b"", c" gives the single field a
          // "b", c.
          field.append(u'"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field.append(c);
      }
    } else if (c == u',') {
      fields.append(wasQuoted ? field : field.trimmed());
      field.clear();
      wasQuoted = false;
    } else if (c == u'"' && field.trimmed().isEmpty()) {
      field.clear();
      quoted = true;
      wasQuoted = true;
    } else {
      field.append(c);
    }
  }
  // The caller splits at newlines first, so a quoted field that runs over a line end fails here.
  if (quoted) return false;
  // The last field has no comma after it and is added here, so a line ending in a comma yields a
  // final empty field.
  fields.append(wasQuoted ? field : field.trimmed());
  return true;
}

}  // namespace

void EnsureBarcodeLibraryTable(Database &db) {
  if (db.TableExists(BarcodeLibraryTable)) return;
  // In SQLite an integer primary key is the rowid, so inserts that leave this column out get a
  // number, and the library's rowid order follows it.
  db.Exec(QStringLiteral("CREATE TABLE %1 (\"序号\" integer PRIMARY KEY, \"条码\" text(50), "
                         "\"名称\" text(100), \"单位\" text(20), \"规格\" text(50), "
                         "\"厂家\" text(100))")
              .arg(Quoted(BarcodeLibraryTable)));
}

LibraryImportResult ImportBarcodeCsv(
    Database &db, const QString &path,
    const std::function<void(qint64, qint64, qint64)> &progress) {
  LibraryImportResult result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("错误：无法读取条码库文件“%1”。").arg(QFileInfo(path).fileName());
    return result;
  }
  const QString text = DecodeCsv(file.readAll());
  const qint64 total = text.size();
  qint64 imported = 0;
  QString failure;
  const QString error = RunInTransaction(db, [&] {
    EnsureBarcodeLibraryTable(db);
    const QStringList columns = db.Columns(BarcodeLibraryTable);
    QStringList names;
    // Fields are matched by position after the first column, so a table whose columns have other
    // names still works.
    for (int c = 1; c <= LibraryFieldCount && c < columns.size(); ++c) names << Quoted(columns[c]);
    if (names.size() < LibraryFieldCount) {
      failure = QStringLiteral("错误：数据表“%1”的列数不足，无法导入。").arg(BarcodeLibraryTable);
      throw DbError(failure);
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5)")
                               .arg(Quoted(BarcodeLibraryTable), names.join(QStringLiteral(", ")));
    QStringList fields;
    qint64 lineNumber = 0;
    qsizetype at = 0;
    while (at < text.size()) {
      qsizetype end = text.indexOf(u'\n', at);
      if (end < 0) end = text.size();
      QStringView line = QStringView(text).sliced(at, end - at);
      at = end + 1;
      ++lineNumber;
      if (line.endsWith(u'\r')) line.chop(1);
      if (line.trimmed().isEmpty()) continue;
      const bool ok = SplitCsvLine(line, fields);
      // The header is recognised by its first field alone, and only on the first line of the file.
      // Using value(0) gives an empty text if there is no field.
      if (lineNumber == 1 && ok && fields.value(0) == QStringLiteral("条码")) continue;
      if (!ok || fields.size() != LibraryFieldCount || fields[0].isEmpty()) {
        failure = QStringLiteral("错误：条码库文件第%1行格式不正确（应为5列：条码,名称,单位,规格,"
                                 "厂家，且条码不能为空），未导入任何记录。")
                      .arg(lineNumber);
        // Throwing is what makes RunInTransaction roll back; failure keeps the full message for
        // the result.
        throw DbError(failure);
      }
      db.Exec(insert, {fields[0], fields[1], fields[2], fields[3], fields[4]});
      ++imported;
      // Reports once per 8192 lines, counting blank ones, with the position in characters of the
      // decoded text.
      if (progress && (lineNumber & 0x1FFF) == 0) progress(lineNumber, at, total);
    }
    if (progress) progress(lineNumber, total, total);
  });
  if (!error.isEmpty()) {
    // Messages made here already carry their prefix; other database errors get it added.
    result.error = failure.isEmpty() ? QStringLiteral("错误：") + error : failure;
    return result;
  }
  result.imported = imported;
  return result;
}

}  // namespace store
