/*
 * Fills a list view from a listing and writes a view's content out as CSV. Both fill functions set
 * the columns first, then hand the model either finished rows or a source to read from. The export
 * takes titles and rows from that model, so a cell blanked before filling is blank in the file as
 * well.
 */
#include "reports/report_list_panel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>

#include "reports/report_csv.h"
#include "store/column_width_text.h"
#include "ui/column_widths.h"

namespace reports {

namespace {

void SetQueryColumns(ui::ListView *list, const ListColumns &columns, const QString &storedWidths) {
  const int defaultWidth = list->header()->defaultSectionSize();
  // A copy, because the zero marker is replaced by the header's pixel width here.
  ListColumns created = columns;
  for (auto &column : created) {
    if (column.second == DefaultColumnWidth) column.second = defaultWidth;
  }
  list->SetColumns(created);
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

QString AskExportPath(QWidget *parent, const QString &suggestedName) {
  QString path = QFileDialog::getSaveFileName(
      parent, QStringLiteral("导出"), QDir::home().filePath(suggestedName + QStringLiteral(".csv")),
      QStringLiteral("CSV 文件 (*.csv)"));
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  return path;
}

QString ExportListView(const store::Shop &shop, const ui::ListView *list, const QString &path) {
  if (list->ColumnCount() == 0) return QStringLiteral("错误：没有可导出的内容。");
  // Has to come before Rows() and RowCount(), or rows still waiting in a source would be left out
  // of file and count.
  list->Model()->FetchAll();
  const QString reason =
      WriteCsvFile(shop, path, list->Model()->ColumnTitles(), list->Model()->Rows());
  // ReportPanel::ExportReport recognises a failure by this prefix.
  if (!reason.isEmpty()) return QStringLiteral("错误：") + reason;
  return QStringLiteral("提示：已导出 ") + QString::number(list->RowCount()) +
         QStringLiteral(" 行到 ") + QDir::toNativeSeparators(path);
}

}  // namespace reports
