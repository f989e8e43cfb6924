#include "reports/summary_report.h"

#include <QHash>
#include <algorithm>

#include "reports/report_returns.h"
#include "store/value_text.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"

namespace reports {

namespace {

constexpr int BarcodeColumn = 2;
constexpr int PriceColumn = 8;

}  // namespace

PeriodicReport MakeSummaryReport(store::Database &db, int type, const QDate &date) {
  if (type != SalesMonthlyReport || !summaries::SummariesCoverYear(db, date.year())) {
    return MakeReport(db, type, date);
  }
  const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));

  // What the month's lines were charged, by barcode: beyond what thousandths hold, the whole
  // report walks its lines.
  struct Charged {
    qint64 amount = 0;
    bool varying = false;
  };
  QHash<QString, Charged> charged;
  bool exact = true;
  db.Each(QStringLiteral("SELECT \"条码\", \"金额\", \"不精确\", \"最高单价\", \"负最低单价\" "
                         "FROM %1 WHERE \"月\" = ?1")
              .arg(store::Quoted(summaries::TableName(summaries::ReportCharges(), date.year()))),
          {month}, [&](const store::Row &row) {
            exact = exact && summaries::Whole(row[2]) == 0;
            charged.insert(row[0], {summaries::Whole(row[1]),
                                    summaries::Whole(row[3]) != -summaries::Whole(row[4])});
            return true;
          });
  if (!exact) return MakeReport(db, type, date);

  PeriodicReport report;
  report.widthKey = QStringLiteral("表101");
  report.columns = DefaultWidthColumns({"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                                        "主要参数", "参数", "单价", "数量", "小计"});
  QList<QPair<qint64, store::Row>> rows;
  db.Each(QStringLiteral("SELECT \"首行\", \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", \"单位\", "
                         "\"规格型号\", \"主要参数\", \"参数\", \"单价\", \"首行数量\", \"行数\", "
                         "\"数量和\" FROM %1 WHERE \"月\" = ?1")
              .arg(store::Quoted(summaries::TableName(summaries::ReportRows(), date.year()))),
          {month}, [&](const store::Row &row) {
            // A barcode met on one line keeps that line's quantity as written; more lines add
            // up their whole-number parts.
            const QString quantity = summaries::Whole(row[11]) == 1
                                         ? row[10]
                                         : store::NumberText(double(summaries::Whole(row[12])));
            rows.append({summaries::Whole(row[0]), row.mid(1, 9) + QStringList{quantity}});
            return true;
          });
  std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

  report.rows.reserve(rows.size());
  QHash<QString, int> rowOfBarcode;
  QList<qint64> charges;
  for (auto &[first, row] : rows) {
    rowOfBarcode.insert(row[BarcodeColumn], int(report.rows.size()));
    const Charged c = charged.value(row[BarcodeColumn]);
    if (c.varying) row[PriceColumn] = VaryingPrice;
    charges.append(c.amount);
    report.rows.append(std::move(row));
  }
  SubtractReturns(db, false, date, report.rows, rowOfBarcode, charges);
  FinishSalesReport(db, type, date, charges, report);
  return report;
}

}  // namespace reports
