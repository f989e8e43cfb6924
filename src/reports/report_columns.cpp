/*
 * Gives each title the zero width that stands for the view's default.
 */
#include "reports/report_columns.h"

namespace reports {

ListColumns DefaultWidthColumns(const QStringList &titles) {
  ListColumns columns;
  for (const QString &title : titles) columns.append({title, DefaultColumnWidth});
  return columns;
}

}  // namespace reports
