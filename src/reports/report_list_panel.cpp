/*
 * Sets up a list view's columns and fills it from ready rows or from a row source, asks the user
 * where to export, and writes a list's contents to a file. Both fills share one column setup, so
 * titles and widths are in place before data arrives. Nothing is remembered between calls: the
 * caller passes the path it was given on to the export.
 */
#include "reports/report_list_panel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>

#include "reports/export_file.h"
#include "spreadsheets/column_kinds.h"
#include "store/column_width_text.h"
#include "ui/column_widths.h"

namespace reports {

namespace {

void SetQueryColumns(ui::ListView *list, const ListColumns &columns, const QString &storedWidths) {
  const int defaultWidth = list->header()->defaultSectionSize();
  ListColumns created = columns;
  for (auto &column : created) {
    // The 0 of DefaultColumnWidth is a marker, not a width: with a view default of 100, first
    // widths 0 and 80 become 100 and 80.
    if (column.second == DefaultColumnWidth) column.second = defaultWidth;
  }
  list->SetColumns(created);
  // Applied after SetColumns, because the stored widths are meant for the columns just created.
  ui::ApplyColumnWidths(list, store::ReadColumnWidths(storedWidths));
}

}  // namespace

void FillQueryList(ui::ListView *list, const ListColumns &columns, const QString &storedWidths,
                   const store::Rows &rows) {
  SetQueryColumns(list, columns, storedWidths);
  list->Model()->SetRows(rows);
}

void FillQueryList(ui::ListView *list, const ListColumns &columns, const QString &storedWidths,
                   std::unique_ptr<ui::RowSource> source) {
  SetQueryColumns(list, columns, storedWidths);
  list->Model()->SetSource(std::move(source));
}

QString AskExportPath(QWidget *parent, const QString &suggestedName, const QString &suffix,
                      const QString &filter) {
  const QString dotted = QLatin1Char('.') + suffix;
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出"),
                                              QDir::home().filePath(suggestedName + dotted), filter);
  // Only a name with no suffix at all is completed: "a" becomes "a.csv", while "a.txt" stays as
  // typed.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += dotted;
  return path;
}

QString AskTableExportPath(QWidget *parent, const QString &suggestedName) {
  const QString workbook = QStringLiteral("Excel 工作簿 (*.xlsx)");
  const QString csv = QStringLiteral("CSV 文件 (*.csv)");
  // Passed in as the preselected filter and overwritten by the dialog with the one the user
  // picked.
  QString chosen = workbook;
  // A category or document name may hold a sign no file name takes.
  QString name = suggestedName;
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
  QString path = QFileDialog::getSaveFileName(
      parent, QStringLiteral("导出"), QDir::home().filePath(name + QStringLiteral(".xlsx")),
      workbook + QStringLiteral(";;") + csv, &chosen);
  if (path.isEmpty()) return path;
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Any other ending counts as part of the name: "list7.5" has the suffix "5" and becomes
  // "list7.5.xlsx", while "LIST.CSV" is kept because the suffix is compared in lower case.
  if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv")) {
    path += chosen == csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
  }
  return path;
}

QString ExportListView(const store::Shop &shop, const ui::ListView *list, const QString &path) {
  if (list->ColumnCount() == 0) return QStringLiteral("错误：没有可导出的内容。");
  // A list filled from a row source may hold only part of its rows, so the rest is fetched before
  // Rows() is read.
  list->Model()->FetchAll();
  spreadsheets::SheetTable table;
  table.name = QFileInfo(path).completeBaseName();
  table.titles = list->Model()->ColumnTitles();
  table.rows = list->Model()->Rows();
  table.kinds = spreadsheets::GuessColumnKinds(table.titles, table.rows);
  const QString reason = WriteTableFile(shop, path, table);
  // ReportPanel::ExportReport tells failure from success by this prefix, so the two must change
  // together.
  if (!reason.isEmpty()) return QStringLiteral("错误：") + reason;
  return QStringLiteral("提示：已导出 ") + QString::number(list->RowCount()) +
         QStringLiteral(" 行到 ") + QDir::toNativeSeparators(path);
}

}  // namespace reports
