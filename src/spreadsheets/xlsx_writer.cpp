#include "spreadsheets/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>

#include "spreadsheets/column_kinds.h"
#include "store/value_text.h"

namespace spreadsheets {

namespace {

// What one sheet holds, in the file format's own limits.
constexpr int SheetRowLimit = 1048576;
constexpr int SheetColumnLimit = 16384;
constexpr qsizetype CellTextLimit = 32767;

constexpr double NarrowestColumn = 4;
constexpr double WidestColumn = 60;
constexpr double ColumnMargin = 2;

const char *DateFormat = "yyyy-mm-dd";
const char *DateTimeFormat = "yyyy-mm-dd hh:mm:ss";
const QString DateShown = QStringLiteral("2019-01-05");
const QString DateTimeShown = QStringLiteral("2019-01-05 14:30:00");

// East Asian wide and full-width characters, which a spreadsheet draws twice as wide.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

ColumnKind KindOf(const SheetTable &table, qsizetype column) {
  return table.kinds.value(column, ColumnKind::Text);
}

int Decimals(const QString &number) {
  const qsizetype point = number.indexOf(u'.');
  return point < 0 ? 0 : int(number.size() - point - 1);
}

// How a cell goes into the sheet: its kind if its text reads as one, else as text.
ColumnKind CellKind(ColumnKind column, const QString &text) {
  switch (column) {
    case ColumnKind::Number:
      return IsExactNumberText(text) ? column : ColumnKind::Text;
    case ColumnKind::Percent:
      return text.endsWith(u'%') && IsExactNumberText(text.chopped(1)) ? column : ColumnKind::Text;
    case ColumnKind::Date:
    case ColumnKind::DateTime:
      return IsDateText(text) ? column : ColumnKind::Text;
    case ColumnKind::ByCell:
      return KindOfText(text);
    case ColumnKind::Text:
      break;
  }
  return ColumnKind::Text;
}

QString ShownText(ColumnKind kind, const QString &text) {
  if (kind == ColumnKind::Date) return DateShown;
  if (kind == ColumnKind::DateTime) return DateTimeShown;
  return text;
}

// A sheet name a spreadsheet accepts: none of []:*?/\, no apostrophe at either end, at most
// 31 characters.
QString SheetName(const QString &wanted) {
  QString name = wanted;
  for (QChar &c : name) {
    if (QStringLiteral("[]:*?/\\").contains(c)) c = u'_';
  }
  while (name.startsWith(u'\'')) name.remove(0, 1);
  while (name.endsWith(u'\'')) name.chop(1);
  name = name.left(31).trimmed();
  return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QString WriterFailure(lxw_error error) {
  return QStringLiteral("无法生成 .xlsx 文件（%1）").arg(QString::fromUtf8(lxw_strerror(error)));
}

class SheetWriter {
 public:
  SheetWriter(lxw_workbook *workbook, lxw_worksheet *sheet)
      : m_workbook(workbook), m_sheet(sheet) {}

  lxw_format *Bold() {
    if (m_bold == nullptr) {
      m_bold = workbook_add_format(m_workbook);
      format_set_bold(m_bold);
    }
    return m_bold;
  }

  lxw_format *NumberFormat(const QByteArray &code) {
    lxw_format *&format = m_formats[code];
    if (format == nullptr) {
      format = workbook_add_format(m_workbook);
      format_set_num_format(format, code.constData());
    }
    return format;
  }

  lxw_error Write(int row, int column, ColumnKind kind, const QString &text) {
    switch (CellKind(kind, text)) {
      case ColumnKind::Number:
        return worksheet_write_number(m_sheet, row, column, text.toDouble(),
                                      NumberFormat(DecimalsCode(Decimals(text), "")));
      case ColumnKind::Percent: {
        const QString number = text.chopped(1);
        return worksheet_write_number(m_sheet, row, column, number.toDouble() / 100,
                                      NumberFormat(DecimalsCode(Decimals(number), "%")));
      }
      case ColumnKind::Date:
      case ColumnKind::DateTime: {
        const store::DateAndTime read = store::ReadDateAndTime(text);
        lxw_datetime moment = {read.date.year(), read.date.month(), read.date.day(), 0, 0, 0};
        const bool withTime = CellKind(kind, text) == ColumnKind::DateTime;
        if (withTime) {
          moment.hour = read.time.hour();
          moment.min = read.time.minute();
          moment.sec = read.time.second();
        }
        return worksheet_write_datetime(m_sheet, row, column, &moment,
                                        NumberFormat(withTime ? DateTimeFormat : DateFormat));
      }
      case ColumnKind::Text:
      case ColumnKind::ByCell:
        break;
    }
    // A cell holds at most this many characters; a longer text (a memo) is cut, not lost
    // with the whole file.
    const QByteArray utf8 = text.left(CellTextLimit).toUtf8();
    return worksheet_write_string(m_sheet, row, column, utf8.constData(), nullptr);
  }

 private:
  static QByteArray DecimalsCode(int decimals, const char *suffix) {
    QByteArray code("0");
    if (decimals > 0) code += '.' + QByteArray(decimals, '0');
    return code + suffix;
  }

  lxw_workbook *m_workbook;
  lxw_worksheet *m_sheet;
  lxw_format *m_bold = nullptr;
  QHash<QByteArray, lxw_format *> m_formats;
};

}  // namespace

int DisplayColumns(const QString &text) {
  int columns = 0;
  for (char32_t c : text.toUcs4()) columns += IsWide(c) ? 2 : 1;
  return columns;
}

QList<double> FittedColumnWidths(const SheetTable &table) {
  QList<double> widths;
  for (qsizetype c = 0; c < table.titles.size(); ++c) {
    // Bold titles are a little wider than the cells' regular font.
    int widest = DisplayColumns(table.titles[c]) + 1;
    const ColumnKind kind = KindOf(table, c);
    for (const QStringList &row : table.rows) {
      const QString cell = row.value(c);
      if (cell.isEmpty()) continue;
      // A text of several lines is as wide as its longest line.
      for (const QString &line : ShownText(CellKind(kind, cell), cell).split(u'\n')) {
        widest = std::max(widest, DisplayColumns(line));
      }
    }
    widths.append(std::clamp(widest + ColumnMargin, NarrowestColumn, WidestColumn));
  }
  return widths;
}

std::optional<QByteArray> XlsxBytes(const SheetTable &table, QString *error) {
  auto fail = [error](const QString &reason) -> std::optional<QByteArray> {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  if (table.rows.size() + 1 > SheetRowLimit) {
    return fail(QStringLiteral("共 %1 行，超过 .xlsx 工作表的上限 %2 行")
                    .arg(table.rows.size())
                    .arg(SheetRowLimit - 1));
  }
  if (table.titles.size() > SheetColumnLimit) {
    return fail(QStringLiteral("共 %1 列，超过 .xlsx 工作表的上限 %2 列")
                    .arg(table.titles.size())
                    .arg(SheetColumnLimit));
  }
  // The library writes to a file of its own; the bytes then go where the export goes, whole
  // or not at all, like every other export.
  // An unusable temporary folder reads as an empty path, which would mean the current one.
  const QString folder = QDir::tempPath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    return fail(QStringLiteral("无法创建临时文件（临时目录 %1 不存在）")
                    .arg(qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"))));
  }
  QTemporaryFile file(QDir(folder).filePath(QStringLiteral("kassimo-XXXXXX.xlsx")));
  if (!file.open()) {
    return fail(QStringLiteral("无法创建临时文件（%1）").arg(file.errorString()));
  }
  file.close();
  const QByteArray fileName = QFile::encodeName(file.fileName());
  // Rows are written in order and then freed: a catalogue of 100,000 goods takes little memory.
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  lxw_workbook *workbook = workbook_new_opt(fileName.constData(), &options);
  if (workbook == nullptr) return fail(WriterFailure(LXW_ERROR_CREATING_XLSX_FILE));
  lxw_worksheet *sheet =
      workbook_add_worksheet(workbook, SheetName(table.name).toUtf8().constData());
  SheetWriter writer(workbook, sheet);
  lxw_error failed = LXW_NO_ERROR;
  const QList<double> widths = FittedColumnWidths(table);
  for (int c = 0; c < int(widths.size()) && failed == LXW_NO_ERROR; ++c) {
    failed = worksheet_set_column(sheet, c, c, widths[c], nullptr);
  }
  for (int c = 0; c < int(table.titles.size()) && failed == LXW_NO_ERROR; ++c) {
    failed =
        worksheet_write_string(sheet, 0, c, table.titles[c].toUtf8().constData(), writer.Bold());
  }
  worksheet_freeze_panes(sheet, 1, 0);
  for (int r = 0; r < int(table.rows.size()) && failed == LXW_NO_ERROR; ++r) {
    const QStringList &row = table.rows[r];
    for (int c = 0; c < int(table.titles.size()) && failed == LXW_NO_ERROR; ++c) {
      const QString cell = row.value(c);
      if (!cell.isEmpty()) failed = writer.Write(r + 1, c, KindOf(table, c), cell);
    }
  }
  // Closing writes the file and frees the workbook, also after a failed cell.
  const lxw_error closed = workbook_close(workbook);
  if (failed != LXW_NO_ERROR) return fail(WriterFailure(failed));
  if (closed != LXW_NO_ERROR) return fail(WriterFailure(closed));
  QFile written(file.fileName());
  if (!written.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("无法读取生成的 .xlsx 文件（%1）").arg(written.errorString()));
  }
  return written.readAll();
}

}  // namespace spreadsheets
