/*
 * Picks the file format from the path, builds the content and passes on the reason when a step
 * refuses or fails.
 */
#include "reports/export_file.h"

#include <QFileInfo>

#include "reports/report_csv.h"
#include "spreadsheets/xlsx_writer.h"
#include "store/export_place.h"

namespace reports {

// Only what follows the last dot counts: list.xlsx.csv is CSV, while list.2.XLSX is a workbook.
bool IsXlsxPath(const QString &path) {
  return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
}

QString WriteTableFile(const store::Shop &shop, const QString &path,
                       const spreadsheets::SheetTable &table) {
  if (!IsXlsxPath(path)) return WriteCsvFile(shop, path, table.titles, table.rows);
  // Refused before the workbook is made: a long list is not built for nothing.
  if (const QString refusal = store::ExportPlaceRefusal(shop, path); !refusal.isEmpty()) {
    return refusal;
  }
  QString failure;
  const std::optional<QByteArray> bytes = spreadsheets::XlsxBytes(table, &failure);
  if (!bytes) return failure;
  return store::WriteExportFile(shop, path, *bytes);
}

}  // namespace reports
