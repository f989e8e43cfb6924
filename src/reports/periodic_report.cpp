#include "reports/periodic_report.h"

#include <QHash>
#include <cmath>
#include <algorithm>

#include "reports/report_returns.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"

namespace reports {

namespace {

// Where a report type finds its lines and how they are laid out. The three column numbers are
// positions in copied, counted from 0, so they must change together with it.
struct Layout {
  QString suffix;
  QString numberField;
  QStringList copied;  // fields copied from a barcode's first line, ending with 数量
  int barcodeColumn;
  int priceColumn;     // 单价 or 进价
  int quantityColumn;
  int decimals;        // places of 小计
  QString chargeField;  // sales: what each line was charged, which the rows add up
};

Layout LayoutOf(int type) {
  const QStringList goods = {"商品类别", "品牌商标", "条码", "商品名称",
                             "单位",     "规格型号", "主要参数", "参数"};
  // The eight goods fields take positions 0 to 7, so the price is at 8 and 数量 at 9 for sales;
  // purchases carry two more prices between them, which moves 数量 to 11.
  if (IsSalesReport(type)) {
    return {store::SaleLinesSuffix, QStringLiteral("单号"), goods + QStringList{"单价", "数量"},
            2, 8, 9, 2, QStringLiteral("单项合计")};
  }
  return {store::PurchaseLinesSuffix, QStringLiteral("自动单号"),
          goods + QStringList{"进价", "零售价", "批发价", "数量"}, 2, 8, 11, 3, QString()};
}

// The lines of one day or month, in table order. The numbers begin with YYYYMMDD, so the
// lines come from an index range on the number, not from reading the whole year; the
// dating rule itself is then checked on each candidate.
store::Rows DatedLines(store::Database &db, const Layout &layout, int type, const QDate &date) {
  const QString year = QString::number(date.year());
  QString prefix = year + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
  if (IsDailyReport(type)) prefix += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
  // The upper bound is the prefix with its last character raised by one: 20240315 gives 20240316,
  // and the month 202409 gives "20240:" because the colon follows 9 in character order.
  QString after = prefix;
  after.back() = QChar(after.back().unicode() + 1);

  QStringList selected = {QStringLiteral("rowid"), store::Quoted(layout.numberField)};
  for (const QString &field : layout.copied) selected.append(store::Quoted(field));
  if (!layout.chargeField.isEmpty()) selected.append(store::Quoted(layout.chargeField));
  const QString column = store::Quoted(layout.numberField);
  const QString sql = QStringLiteral("SELECT ") + selected.join(QLatin1Char(',')) +
                      QStringLiteral(" FROM ") +
                      store::Quoted(store::YearTableName(date.year(), layout.suffix)) +
                      QStringLiteral(" WHERE ") + column + QStringLiteral(" >= ?1 AND ") + column +
                      QStringLiteral(" < ?2");

  QList<QPair<qint64, store::Row>> kept;
  db.Each(sql, {prefix, after}, [&](const store::Row &record) {
    const QString &number = record[1];
    if (number.left(4) != year) return true;
    if (store::ReadInteger(number.mid(4, 2)) != date.month()) return true;
    if (IsDailyReport(type) && store::ReadInteger(number.mid(6, 2)) != date.day()) return true;
    // Dropping rowid and number makes the positions in the row match Layout::copied.
    kept.append({record[0].toLongLong(), record.mid(2)});
    return true;
  });
  // The query sets no order, and the range may come back by number. Table order matters because
  // the first line of a barcode supplies the fields its row shows.
  std::sort(kept.begin(), kept.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  store::Rows lines;
  lines.reserve(kept.size());
  for (auto &entry : kept) lines.append(std::move(entry.second));
  return lines;
}

}  // namespace

bool IsSalesReport(int type) { return type == SalesDailyReport || type == SalesMonthlyReport; }

bool IsDailyReport(int type) { return type == SalesDailyReport || type == PurchaseDailyReport; }

PeriodicReport MakeReport(store::Database &db, int type, const QDate &date) {
  const Layout layout = LayoutOf(type);
  PeriodicReport report;
  report.widthKey = IsSalesReport(type) ? QStringLiteral("表101") : QStringLiteral("表102");
  report.columns = DefaultWidthColumns(layout.copied + QStringList{QStringLiteral("小计")});

  // Every line joins the first row of its barcode; only the quantity adds up, by the
  // whole-number parts. A row made from one line keeps its quantity as written.
  QHash<QString, int> rowOfBarcode;
  QList<qint64> charges;  // sales: the rows' lines at what they were charged
  // Weighed goods add up their weights to the gram.
  const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
  for (store::Row line : DatedLines(db, layout, type, date)) {
    qint64 charge = 0;
    if (!layout.chargeField.isEmpty()) {
      const QString subtotal = line.takeLast();
      charge = store::LineChargeThousandths(line[layout.priceColumn], line[layout.quantityColumn],
                                            subtotal);
    }
    const QString &barcode = line[layout.barcodeColumn];
    const auto found = rowOfBarcode.constFind(barcode);
    if (found == rowOfBarcode.constEnd()) {
      rowOfBarcode.insert(barcode, int(report.rows.size()));
      report.rows.append(line);
      charges.append(charge);
      continue;
    }
    store::Row &row = report.rows[*found];
    QString &quantity = row[layout.quantityColumn];
    if (weighedBarcodes.contains(barcode)) {
      quantity = weighed::QuantityText(
          weighed::LineQuantityThousandths(quantity, true) +
          weighed::LineQuantityThousandths(line[layout.quantityColumn], true));
    } else {
      quantity = store::NumberText(double(store::ReadInteger(quantity)) +
                                   double(store::ReadInteger(line[layout.quantityColumn])));
    }
    charges[*found] += charge;
    if (IsSalesReport(type)) MarkVaryingPrice(row[layout.priceColumn], line[layout.priceColumn]);
  }

  if (IsSalesReport(type)) {
    charges.resize(report.rows.size());
    SubtractReturns(db, IsDailyReport(type), date, report.rows, rowOfBarcode, charges);
    FinishSalesReport(db, type, date, charges, report);
    return report;
  }

  // 小计: purchase price × quantity, read and kept in double: in single precision
  // 2000 × 1264.19 comes to 2528379.88, not 2528380.
  store::MoneySum total;
  for (store::Row &row : report.rows) {
    const double amount = store::ReadDouble(row[layout.quantityColumn]) *
                          store::ReadDouble(row[layout.priceColumn]);
    const double subtotal = store::RoundTo(amount, layout.decimals);
    row.append(store::MoneyText(subtotal));
    total.Add(subtotal);
  }
  report.total = total.Value();
  report.costColumns = {layout.priceColumn, int(layout.copied.size())};
  report.totalIsCost = true;
  return report;
}

// Compares in thousandths, so 5 and 5.00 are the same price. Once marked, a row stays marked
// whatever later lines say.
void MarkVaryingPrice(QString &rowPrice, const QString &linePrice) {
  if (rowPrice == VaryingPrice) return;
  if (store::ReadThousandths(rowPrice) != store::ReadThousandths(linePrice)) rowPrice = VaryingPrice;
}

void FinishSalesReport(store::Database &db, int type, const QDate &date,
                       const QList<qint64> &charges, PeriodicReport &report) {
  FinishSalesReport(figures::ReadSalesFigures(
                        db, IsDailyReport(type) ? figures::DayPeriod(date) : figures::MonthPeriod(date)),
                    charges, report);
}

void FinishSalesReport(const figures::SalesFigures &figures, const QList<qint64> &charges,
                       PeriodicReport &report) {
  qint64 total = 0;
  // Many rows share a price: each stored price text is looked at once.
  QHash<QString, QString> shownPrices;
  for (int k = 0; k < report.rows.size(); ++k) {
    QString &price = report.rows[k][8];
    if (price != VaryingPrice) {
      auto shown = shownPrices.constFind(price);
      if (shown == shownPrices.constEnd()) shown = shownPrices.insert(price, store::ShownAmountText(price));
      price = *shown;
    }
    report.rows[k].append(store::ThousandthsText(charges.value(k)));
    total += charges.value(k);
  }
  report.total = double(total) / 1000.0;
  report.figures = figures;
  report.saving = double(report.figures.saving.Total()) / 1000.0;
}

QString ReportTotalText(double total) {
  return QStringLiteral("总合计：") + store::MoneyText(total) + QStringLiteral("元");
}

QString ReportTotalText(double total, double saving) {
  return ReportTotalText(total) + QStringLiteral("，优惠：") + store::MoneyText(saving) +
         QStringLiteral("元");
}

QString SalesReportTotalText(const PeriodicReport &report) {
  const figures::SalesFigures &f = report.figures;
  const auto yuan = [](qint64 thousandths) {
    return store::ThousandthsText(thousandths) + QStringLiteral("元");
  };
  QString text = QStringLiteral("优惠：") + yuan(f.saving.Total());
  // The cashiers' discounts and 抹零 are named only where a period has them.
  const bool counterSavings = f.saving.wholeSale != 0 || f.saving.lineDiscount != 0;
  if (f.saving.Total() != 0 && !counterSavings) {
    text += QStringLiteral("（会员价%1，活动%2，满减%3）")
                .arg(yuan(f.saving.member), yuan(f.saving.promotion), yuan(f.saving.OnWholeSales()));
  } else if (f.saving.Total() != 0) {
    text += QStringLiteral("（会员价%1，活动%2，满减%3，折扣%4，抹零%5）")
                .arg(yuan(f.saving.member), yuan(f.saving.promotion), yuan(f.saving.spend),
                     yuan(f.saving.lineDiscount + f.saving.SaleDiscount()), yuan(f.saving.roundOff));
  }
  // The rows, less the savings on whole sales under them, are the money taken.
  const qint64 rows = std::llround(report.total * 1000.0);
  text += QStringLiteral("；总合计：") + yuan(rows);
  if (f.saving.OnWholeSales() != 0) {
    text += (f.saving.wholeSale != 0 ? QStringLiteral("，减整单优惠：") : QStringLiteral("，减满减："))
            + yuan(f.saving.OnWholeSales());
  }
  return text + QStringLiteral("，实收：") + yuan(rows - f.saving.OnWholeSales());
}

}  // namespace reports
