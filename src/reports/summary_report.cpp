/*
 * Builds the monthly sales report from summaries merged over the tills, and leaves the other
 * types, years the summaries don't cover and months with inexact charges to MakeReport. Two
 * summaries are read: the charges, which give each barcode's amount and whether its price varied,
 * and the report rows, which give goods and quantities. They are joined by barcode once the rows
 * are sorted; then the returns come off and the totals are made.
 */
#include "reports/summary_report.h"

#include <QHash>
#include <algorithm>

#include "reports/report_returns.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"

namespace reports {

namespace {

// Positions in the rows built below, which follow the order of the names collected in shown.
constexpr int BarcodeColumn = 2;
constexpr int PriceColumn = 8;

}  // namespace

PeriodicReport MakeSummaryReport(store::Database &db, int type, const QDate &date) {
  if (type != SalesMonthlyReport || !summaries::SummariesCoverYear(db, date.year())) {
    return MakeReport(db, type, date);
  }
  // Padded to two digits, so March is looked up as "03".
  const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));

  // What the month's lines were charged, by barcode: beyond what thousandths hold, the whole
  // report walks its lines.
  struct Charged {
    qint64 amount = 0;
    bool varying = false;
  };
  QHash<QString, Charged> charged;
  bool exact = true;
  const summaries::MergedRows chargeRows = summaries::ReadAllTills(
      db, summaries::ReportCharges(), date.year(), {{QStringLiteral("月"), month}});
  {
    const int barcode = chargeRows.Column(QStringLiteral("条码"));
    const int amount = chargeRows.Column(QStringLiteral("金额"));
    const int inexact = chargeRows.Column(QStringLiteral("不精确"));
    const int highest = chargeRows.Column(QStringLiteral("最高单价"));
    const int lowest = chargeRows.Column(QStringLiteral("负最低单价"));
    for (const store::Row &row : chargeRows.rows) {
      exact = exact && summaries::Whole(row[inexact]) == 0;
      // The lowest price is held negated: a highest of 500 with -500 is a single price, with -450
      // a varying one.
      charged.insert(row[barcode], {summaries::Whole(row[amount]),
                                    summaries::Whole(row[highest]) != -summaries::Whole(row[lowest])});
    }
  }
  if (!exact) return MakeReport(db, type, date);

  PeriodicReport report;
  report.widthKey = QStringLiteral("表101");
  report.columns = DefaultWidthColumns({"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                                        "主要参数", "参数", "单价", "数量", "小计"});
  QList<QPair<qint64, store::Row>> rows;
  const summaries::MergedRows reportRows = summaries::ReadAllTills(
      db, summaries::ReportRows(), date.year(), {{QStringLiteral("月"), month}});
  const int first = reportRows.Column(QStringLiteral("首行"));
  const int lines = reportRows.Column(QStringLiteral("行数"));
  const int quantitySum = reportRows.Column(QStringLiteral("数量和"));
  const int firstQuantity = reportRows.Column(QStringLiteral("首行数量"));
  QList<int> shown;
  for (const char *name : {"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号", "主要参数",
                           "参数", "单价"}) {
    shown.append(reportRows.Column(QString::fromUtf8(name)));
  }
  for (const store::Row &row : reportRows.rows) {
    // A barcode met on one line keeps that line's quantity as written; more lines add up
    // their whole-number parts.
    const QString quantity = summaries::Whole(row[lines]) == 1
                                 ? row[firstQuantity]
                                 : store::NumberText(double(summaries::Whole(row[quantitySum])));
    // Ten cells for eleven titles: 小计 is left to FinishSalesReport, and SubtractReturns appends
    // rows of the same ten.
    store::Row cells;
    for (const int column : shown) cells.append(row[column]);
    cells.append(quantity);
    rows.append({summaries::Whole(row[first]), cells});
  }
  // Settles the order by 首行, whatever order the merged tills came in. It must precede the loop
  // below, which hands out row indexes.
  std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

  report.rows.reserve(rows.size());
  QHash<QString, int> rowOfBarcode;
  QList<qint64> charges;
  for (auto &[first, row] : rows) {
    // Taken before the append, so it is this row's own index, and the one its charge gets in
    // charges.
    rowOfBarcode.insert(row[BarcodeColumn], int(report.rows.size()));
    // A barcode without a charge row counts as charged 0 at one price.
    const Charged c = charged.value(row[BarcodeColumn]);
    if (c.varying) row[PriceColumn] = VaryingPrice;
    charges.append(c.amount);
    report.rows.append(std::move(row));
  }
  // Returns come off first, because FinishSalesReport makes the 小计 column from charges; false
  // selects the month.
  SubtractReturns(db, false, date, report.rows, rowOfBarcode, charges);
  FinishSalesReport(db, type, date, charges, report);
  return report;
}

}  // namespace reports
