#include "imports/import_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "imports/csv_rows.h"
#include "spreadsheets/file_kind.h"
#include "spreadsheets/read_faults.h"
#include "spreadsheets/xlsx_reader.h"
#include "store/text_encoding.h"

namespace imports {

namespace {

bool IsUtf16(const QByteArray &bytes) {
  return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Text files hold no control bytes but tab, line breaks and the odd end-of-file mark.
bool IsText(const QByteArray &bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A && b != '\f') return false;
  }
  return true;
}

QString DecodeText(const QByteArray &bytes) {
  if (IsUtf16(bytes)) {
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                        : QStringDecoder::Utf16BE);
    return utf16.decode(QByteArrayView(bytes).sliced(2));
  }
  return store::FromUtf8OrGb18030(bytes);
}

// A cell holding a formula (=B2*1.2): the file holds no value for it, only what a spreadsheet
// would work out on opening it.
bool IsFormula(const QString &cell) { return cell.startsWith(u'=') && cell.size() > 1; }

// The program's own CSV export writes a cell a spreadsheet would run as a formula behind an
// apostrophe; read back it is the text it was.
QString Unescaped(const QString &cell) {
  static const QString formulaSigns = QStringLiteral("=+-@");
  if (cell.size() > 1 && cell.front() == u'\'' && formulaSigns.contains(cell[1])) return cell.mid(1);
  return cell;
}

QString ColumnName(int column) {
  QString name;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

// The file's cells as rows; *isText tells a CSV text from a workbook.
std::optional<QList<QStringList>> ReadCells(const QString &path, bool *isText, QString *error) {
  const QFileInfo info(path);
  const auto fail = [&](const QString &message) -> std::optional<QList<QStringList>> {
    *error = message;
    return std::nullopt;
  };
  if (!info.isFile()) {
    return fail(spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::CannotOpen, path,
                                               QStringLiteral("文件不存在")));
  }
  if (info.size() > spreadsheets::MaxSpreadsheetBytes) {
    return fail(spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::FileTooLarge, path,
                                               QString::number(info.size())));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::CannotOpen, path,
                                               file.errorString()));
  }
  *isText = spreadsheets::SniffFileKind(file) == spreadsheets::FileKind::Other;
  if (!*isText) {
    // A workbook, or an Office file the reader names for what it is.
    file.close();
    std::optional<spreadsheets::SheetRows> sheet = spreadsheets::ReadXlsx(path, error);
    if (!sheet) return std::nullopt;
    // A worked-out value changes when the sheet is opened again: goods come in from what was
    // typed, as from a CSV file.
    if (!sheet->firstFormulaCell.isEmpty()) {
      return fail(QStringLiteral("错误：文件“%1”的%2单元格是公式，请先在表格软件中把公式转为数值再导入。")
                      .arg(info.fileName(), sheet->firstFormulaCell));
    }
    return std::move(sheet->rows);
  }
  file.seek(0);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return fail(spreadsheets::ReadFaultMessage(spreadsheets::ReadFault::CannotOpen, path,
                                               file.errorString()));
  }
  if (!IsUtf16(bytes) && !IsText(bytes)) {
    return fail(QStringLiteral("错误：文件“%1”不是表格文件，只能导入 .xlsx 工作簿或 .csv 文本文件。")
                    .arg(info.fileName()));
  }
  QString reason;
  std::optional<QList<QStringList>> rows = ParseCsv(DecodeText(bytes), &reason);
  if (!rows) {
    return fail(reason.replace(QStringLiteral("错误："),
                               QStringLiteral("错误：文件“%1”").arg(info.fileName())));
  }
  return rows;
}

}  // namespace

std::optional<ImportSheet> ReadImportSheet(const QString &path, QString *error) {
  const QString name = QFileInfo(path).fileName();
  const auto fail = [&](const QString &message) -> std::optional<ImportSheet> {
    if (error) *error = message;
    return std::nullopt;
  };
  bool isText = false;
  QString reason;
  const std::optional<QList<QStringList>> read = ReadCells(path, &isText, &reason);
  if (!read) return fail(reason);
  const QList<QStringList> &cells = *read;

  ImportSheet sheet;
  sheet.fileName = name;
  qsizetype width = 0;
  bool headerSeen = false;
  for (qsizetype r = 0; r < cells.size(); ++r) {
    QStringList row;
    bool filled = false;
    for (qsizetype c = 0; c < cells[r].size(); ++c) {
      const QString cell = cells[r][c].trimmed();
      if (isText && IsFormula(cell)) {
        return fail(QStringLiteral("错误：文件“%1”第%2行%3列是公式（%4），请先在表格软件中把公式转为数值再导入。")
                        .arg(name)
                        .arg(r + 1)
                        .arg(ColumnName(int(c)), cell.left(30)));
      }
      row.append(isText ? Unescaped(cell) : cell);
      filled = filled || !cell.isEmpty();
    }
    if (!filled) continue;
    width = qMax(width, row.size());
    if (!headerSeen) {
      // Rows above the header that hold nothing are left out; the header is the first row
      // that holds something.
      sheet.header = row;
      headerSeen = true;
      continue;
    }
    sheet.rows.append(row);
    sheet.rowNumbers.append(int(r + 1));
  }
  if (!headerSeen) {
    return fail(QStringLiteral("错误：文件“%1”中没有任何内容（工作表是空的）。").arg(name));
  }
  if (sheet.rows.isEmpty()) {
    return fail(QStringLiteral("错误：文件“%1”只有标题行，没有可导入的商品。").arg(name));
  }
  while (sheet.header.size() < width) sheet.header.append(QString());
  for (QStringList &row : sheet.rows) {
    while (row.size() < width) row.append(QString());
  }
  return sheet;
}

}  // namespace imports
