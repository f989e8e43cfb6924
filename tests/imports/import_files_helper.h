#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <xlsxwriter.h>

#include "store/gs1_check_digit.h"

// Goods files as shops bring them: CSV text written by hand in each encoding, and .xlsx
// workbooks made with libxlsxwriter.

inline QString WriteBytes(const QString &directory, const QString &name, const QByteArray &bytes) {
  const QString path = QDir(directory).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

enum class Encoding { Utf8, Utf8Bom, Gb18030, Utf16Le };

inline QByteArray Encoded(const QString &text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8:
      return text.toUtf8();
    case Encoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Gb18030: {
      QStringEncoder gb("GB18030");
      return gb.encode(text);
    }
    case Encoding::Utf16Le: {
      QStringEncoder utf16(QStringEncoder::Utf16LE);
      return QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text));
    }
  }
  return {};
}

// A workbook whose first sheet holds rows: a QString cell is written as text, a number as a
// number, an invalid QVariant is left empty.
inline QString WriteXlsx(const QString &directory, const QString &name,
                         const QList<QVariantList> &rows) {
  const QString path = QDir(directory).filePath(name);
  QFile::remove(path);
  lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < rows[r].size(); ++c) {
      const QVariant &cell = rows[r][c];
      if (!cell.isValid()) continue;
      if (cell.typeId() == QMetaType::QString) {
        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.toString().toUtf8().constData(), nullptr);
      } else {
        worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.toDouble(), nullptr);
      }
    }
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) qFatal("cannot write %s", qPrintable(path));
  return path;
}

// The same rows as CSV text: cells that hold a comma, a quote or a line break in quotes.
inline QString CsvText(const QList<QStringList> &rows) {
  QStringList lines;
  for (const QStringList &row : rows) {
    QStringList cells;
    for (QString cell : row) {
      if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n')) {
        cell = QStringLiteral("\"%1\"").arg(cell.replace(u'"', QStringLiteral("\"\"")));
      }
      cells.append(cell);
    }
    lines.append(cells.join(u','));
  }
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The i-th of a run of valid EAN-13 barcodes: 6900000, i in five digits, the check digit.
inline QString NumberedBarcode(int i) {
  return store::WithGs1CheckDigit(QStringLiteral("6900000%1").arg(i, 5, 10, QChar(u'0')));
}
