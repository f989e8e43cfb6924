#include "reports/summary_report.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_returns.h"
#include "store/text_pool.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_rows.h"
#include "summaries/summary_tables.h"
#include "summaries/till_rows.h"

namespace reports {

namespace {

// Positions in the rows built below, which follow the order of the names collected in shown.
constexpr int BarcodeColumn = 2;
constexpr int PriceColumn = 8;

// What the month's lines were charged, by barcode, in the summaries' order.
struct Charged {
  std::string barcode;
  qint64 amount = 0;
  bool varying = false;  // sold at more than one price
};
struct MonthCharges {
  std::vector<Charged> rows;
  bool exact = true;  // every line's charge held in thousandths
};

MonthCharges ReadCharges(store::Database &db, int year, const QString &month) {
  MonthCharges charges;
  const QStringList columns = summaries::MergedColumns(summaries::ReportCharges());
  const int barcode = int(columns.indexOf(QStringLiteral("条码")));
  const int amount = int(columns.indexOf(QStringLiteral("金额")));
  const int inexact = int(columns.indexOf(QStringLiteral("不精确")));
  const int highest = int(columns.indexOf(QStringLiteral("最高单价")));
  const int lowest = int(columns.indexOf(QStringLiteral("负最低单价")));
  summaries::EachMergedRow(db, summaries::ReportCharges(), year, {{QStringLiteral("月"), month}},
                           [&](const summaries::MergedCells &row) {
                             charges.exact = charges.exact && row.Whole(inexact) == 0;
                             const QByteArrayView code = row.Utf8(barcode);
                             charges.rows.push_back(
                                 {std::string(code.data() ? code.data() : "", size_t(code.size())),
                                  row.Whole(amount), row.Whole(highest) != -row.Whole(lowest)});
                           });
  return charges;
}

// The month's charges and its figures (a walk over its sales and lines) are read on a
// second connection while the report's rows are read on the first, where the store offers
// one; otherwise, and inside a transaction of the first, whose writes only it sees, each is
// read on the first connection when it is needed.
class SideReading {
 public:
  SideReading(store::Database &db, const QDate &date, const QString &month)
      : m_db(db), m_date(date), m_month(month),
        m_reader(db.InTransaction() ? nullptr : db.OpenReader()) {
    if (!m_reader) return;
    m_chargesRead = m_charges.get_future();
    m_figuresRead = std::async(std::launch::async, [this] {
      try {
        m_charges.set_value(ReadCharges(*m_reader, m_date.year(), m_month));
      } catch (...) {
        m_charges.set_exception(std::current_exception());
        throw;
      }
      return figures::ReadSalesFigures(*m_reader, figures::MonthPeriod(m_date));
    });
  }
  // The work on the second connection ends before the connection closes.
  ~SideReading() {
    if (m_figuresRead.valid()) m_figuresRead.wait();
  }

  MonthCharges Charges() {
    return m_reader ? m_chargesRead.get() : ReadCharges(m_db, m_date.year(), m_month);
  }
  figures::SalesFigures Figures() {
    return m_reader ? m_figuresRead.get() : figures::ReadSalesFigures(m_db, figures::MonthPeriod(m_date));
  }

 private:
  store::Database &m_db;
  const QDate m_date;
  const QString m_month;
  std::unique_ptr<store::Database> m_reader;
  std::promise<MonthCharges> m_charges;
  std::future<MonthCharges> m_chargesRead;
  std::future<figures::SalesFigures> m_figuresRead;
};

}  // namespace

PeriodicReport MakeSummaryReport(store::Database &db, int type, const QDate &date) {
  if (type != SalesMonthlyReport || !summaries::SummariesCoverYear(db, date.year())) {
    return MakeReport(db, type, date);
  }
  const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
  SideReading side(db, date, month);

  PeriodicReport report;
  report.widthKey = QStringLiteral("表101");
  report.columns = DefaultWidthColumns({"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号",
                                        "主要参数", "参数", "单价", "数量", "小计"});
  const QStringList columns = summaries::MergedColumns(summaries::ReportRows());
  const int first = int(columns.indexOf(QStringLiteral("首行")));
  const int lines = int(columns.indexOf(QStringLiteral("行数")));
  const int quantitySum = int(columns.indexOf(QStringLiteral("数量和")));
  const int firstQuantity = int(columns.indexOf(QStringLiteral("首行数量")));
  const int barcode = int(columns.indexOf(QStringLiteral("条码")));
  QList<int> shown;
  for (const char *name : {"商品类别", "品牌商标", "条码", "商品名称", "单位", "规格型号", "主要参数",
                           "参数", "单价"}) {
    shown.append(int(columns.indexOf(QString::fromUtf8(name))));
  }
  struct Item {
    qint64 first = 0;
    qint64 amount = 0;
    bool varying = false;
    store::Row cells;
  };
  std::vector<Item> items;
  // The goods' texts repeat from row to row (categories, units, prices); barcodes do not.
  store::TextPool texts;
  summaries::EachMergedRow(
      db, summaries::ReportRows(), date.year(), {{QStringLiteral("月"), month}},
      [&](const summaries::MergedCells &row) {
        Item item;
        item.first = row.Whole(first);
        // The shown columns, the quantity and room for the 小计 the sales report adds.
        item.cells.reserve(shown.size() + 2);
        for (const int column : shown) {
          item.cells.append(column == barcode ? row.Text(column) : texts.Text(row.Utf8(column)));
        }
        // A barcode met on one line keeps that line's quantity as written; more lines add up
        // their whole-number parts, or weighed goods their weights (the sum is in thousandths).
        item.cells.append(row.Whole(lines) == 1 ? texts.Text(row.Utf8(firstQuantity))
                                                : weighed::QuantityText(row.Whole(quantitySum)));
        items.push_back(std::move(item));
      });

  // What the lines were charged: beyond what thousandths hold, the whole report walks its
  // lines.
  const MonthCharges charged = side.Charges();
  if (!charged.exact) return MakeReport(db, type, date);
  // Both tables come in the order of their key, the month fixed: each report row mostly finds
  // its charges at the next place of the other; a barcode that is not there is looked up.
  {
    size_t next = 0;
    QHash<QByteArray, size_t> chargeOfBarcode;
    for (Item &item : items) {
      const QByteArray code = item.cells[BarcodeColumn].toUtf8();
      const Charged *c = nullptr;
      if (next < charged.rows.size() && charged.rows[next].barcode == std::string_view(code)) {
        c = &charged.rows[next++];
      } else {
        if (chargeOfBarcode.isEmpty()) {
          for (size_t i = 0; i < charged.rows.size(); ++i) {
            chargeOfBarcode.insert(QByteArray::fromStdString(charged.rows[i].barcode), i);
          }
        }
        const auto found = chargeOfBarcode.constFind(code);
        if (found != chargeOfBarcode.constEnd()) {
          c = &charged.rows[*found];
          next = *found + 1;
        }
      }
      if (c) {
        item.amount = c->amount;
        item.varying = c->varying;
      }
    }
  }
  // The rows in key order first, as the summaries list them, then by their first line.
  const auto byKey = [](const Item &a, const Item &b) {
    return a.cells[BarcodeColumn].compare(b.cells[BarcodeColumn]) < 0;
  };
  if (!std::is_sorted(items.begin(), items.end(), byKey)) std::sort(items.begin(), items.end(), byKey);
  std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.first < b.first; });

  report.rows.reserve(qsizetype(items.size()));
  QHash<QString, int> rowOfBarcode;
  rowOfBarcode.reserve(qsizetype(items.size()));
  QList<qint64> charges;
  charges.reserve(qsizetype(items.size()));
  for (Item &item : items) {
    rowOfBarcode.insert(item.cells[BarcodeColumn], int(report.rows.size()));
    if (item.varying) item.cells[PriceColumn] = VaryingPrice;
    charges.append(item.amount);
    report.rows.append(std::move(item.cells));
  }
  SubtractReturns(db, false, date, report.rows, rowOfBarcode, charges);
  FinishSalesReport(side.Figures(), charges, report);
  return report;
}

}  // namespace reports
