#pragma once

#include <QDate>

#include "reports/periodic_report.h"

namespace reports {

// MakeReport's report, the monthly sales report read from the summaries (one row per barcode
// and month); the other reports, a day's or the purchases', walk their lines as MakeReport does.
PeriodicReport MakeSummaryReport(store::Database &db, int type, const QDate &date);

}  // namespace reports
