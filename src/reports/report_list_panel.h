#pragma once

#include <QString>

#include "reports/report_columns.h"
#include "store/database.h"
#include "store/shop.h"
#include "ui/list_view.h"

// The result lists of the query panels: filled with a listing's columns and stored widths,
// and the "导出…" command that writes a list as it is shown into an .xlsx or CSV file.
namespace reports {

// Rebuilds the columns (default-width ones at the view's default), applies the stored
// ColumnWidths text and puts in the rows.
void FillQueryList(ui::ListView *list, const ListColumns &columns, const QString &storedWidths,
                   const store::Rows &rows);
// The same with rows read from source as the list is scrolled.
void FillQueryList(ui::ListView *list, const ListColumns &columns, const QString &storedWidths,
                   std::unique_ptr<ui::RowSource> source);

// Asks for the file (a name with the suffix is suggested, and given to a name typed without
// one); the empty text when the user cancels.
QString AskExportPath(QWidget *parent, const QString &suggestedName,
                      const QString &suffix = QStringLiteral("csv"),
                      const QString &filter = QStringLiteral("CSV 文件 (*.csv)"));

// Asks for the file a list is exported to, offering an .xlsx workbook and a CSV file: a name
// typed with either suffix is that kind, any other name gets the suffix of the chosen filter.
// The empty text when the user cancels.
QString AskTableExportPath(QWidget *parent, const QString &suggestedName);

// Writes the columns and rows of list to path (every row, also those not yet scrolled to) as
// an .xlsx workbook or a CSV file by the path's suffix (see WriteTableFile), never over one of
// the shop's own files. Returns the status-bar text: a notice on success, "错误：" and the
// reason otherwise.
QString ExportListView(const store::Shop &shop, const ui::ListView *list, const QString &path);

}  // namespace reports
