#pragma once

#include <QDate>
#include <QString>

#include "figures/sales_figures.h"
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
  // Sales reports: the period's savings of every kind, net of returns.
  double saving = 0;
  // Sales reports: the period's figures; the rows add up to its NetLines, and less the
  // savings on whole sales to its Sales, the money taken.
  figures::SalesFigures figures;
  // Purchase reports: the columns of the purchase price and of what was paid, and the total,
  // which is what the goods cost the shop.
  QList<int> costColumns;
  bool totalIsCost = false;
};

// The report of type for the day (daily types) or the month of date, read from the line
// table of date's year.
PeriodicReport MakeReport(store::Database &db, int type, const QDate &date);

// The price column of a sales report's row whose goods sold at more than one price: its 小计
// then adds up what each line was charged.
inline const QString VaryingPrice = QStringLiteral("多价");
void MarkVaryingPrice(QString &rowPrice, const QString &linePrice);
// A sales report's 小计 column from the rows' charges, and its figures.
void FinishSalesReport(store::Database &db, int type, const QDate &date,
                       const QList<qint64> &charges, PeriodicReport &report);
// The same with the period's figures already read.
void FinishSalesReport(const figures::SalesFigures &figures, const QList<qint64> &charges,
                       PeriodicReport &report);
// A sales report's closing line: the savings by kind, the rows' total, the 满减 taken off
// under them and the money taken.
QString SalesReportTotalText(const PeriodicReport &report);

// "总合计：" + the total + "元".
QString ReportTotalText(double total);
// A sales report's: "总合计：…元，优惠：…元".
QString ReportTotalText(double total, double saving);

}  // namespace reports
