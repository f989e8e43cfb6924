#pragma once

#include <QDate>
#include <QString>

#include "reports/report_columns.h"
#include "store/database.h"

// The daily and monthly sales and purchase reports: one row per barcode with its total
// quantity and amount, dated by the document numbers of the lines. Only reads.
namespace reports {

// Report type codes; the last one made decides at exit which width key is stored.
enum ReportType {
  NoReport = 0,
  SalesDailyReport = 1,
  SalesMonthlyReport = 2,
  PurchaseDailyReport = 3,
  PurchaseMonthlyReport = 4,
  PromotionReportType = 5,  // 活动报表 (promotions::MakePromotionReport)
};

bool IsSalesReport(int type);
bool IsDailyReport(int type);

struct PeriodicReport {
  QString widthKey;  // "表101" (sales) or "表102" (purchases)
  ListColumns columns;
  store::Rows rows;
  double total = 0;  // the rows' 小计 summed exactly
  // Sales reports: the 优惠额度 of the period's sales, summed exactly.
  double saving = 0;
  // Purchase reports: the columns of the purchase price and of what was paid, and the total,
  // which is what the goods cost the shop.
  QList<int> costColumns;
  bool totalIsCost = false;
};

// The report of type for the day (daily types) or the month of date, read from the line
// table of date's year.
PeriodicReport MakeReport(store::Database &db, int type, const QDate &date);

// "总合计：" + the total + "元".
QString ReportTotalText(double total);
// A sales report's: "总合计：…元，优惠：…元".
QString ReportTotalText(double total, double saving);

}  // namespace reports
