/*
 * Turns one sale or purchase into changes to a year's summary rows and writes them to the database
 * under the till's id. AddSale and AddPurchase only gather rows in memory, with sign 1 to count a
 * document and -1 to take it out again; Write then stores them. The monthly profit is worked out
 * during Write, from the goods' month rows and the costs handed in, so ApplySale fetches those
 * costs first. ReadStoredSale and ReadStoredPurchase rebuild a document from its tables, and the
 * order of their columns is the order the gathering code indexes by.
 */
#include "summaries/document_summaries.h"

#include <cmath>

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "summaries/whole_thousandths.h"

namespace summaries {

namespace {

QString Text(qint64 value) { return store::IntegerText(value); }

// The range MoneySum keeps in thousandths.
bool FitsThousandths(double amount) { return std::isfinite(amount) && std::fabs(amount) < 1e12; }

// An amount summed the way the line walks sum money: in thousandths, unless it is beyond
// what thousandths hold; then it is counted as such and the readers walk the lines instead.
void AmountParts(double amount, int sign, QString *thousandths, QString *inexact) {
  // For example 12.345 with sign -1 gives "-12345" and "0".
  if (FitsThousandths(amount)) {
    *thousandths = Text(sign * std::llround(amount * 1000.0));
    *inexact = QStringLiteral("0");
  } else {
    *thousandths = QStringLiteral("0");
    *inexact = QStringLiteral("1");
  }
}

// A document number's year, month and day as the pies read them: whole numbers.
struct NumberDay {
  int year;
  int month;
  int day;
};

// A number as the program writes it: year, month, day and hour in ASCII digits.
bool PlainNumber(const QString &number) {
  // Ten characters cover four for the year and two each for month, day and hour; what follows is
  // not looked at. The comparison with '0' and '9' refuses full-width digits, which QChar::isDigit
  // would accept.
  if (number.size() < 10) return false;
  for (int i = 0; i < 10; ++i) {
    if (number[i] < QLatin1Char('0') || number[i] > QLatin1Char('9')) return false;
  }
  return true;
}

NumberDay NumberDayOf(const QString &number) {
  // "2019010514" gives 2019, 1 and 5. ReadInteger folds full-width digits, and a part without
  // digits becomes 0.
  return {store::ReadInteger(number.left(4)), store::ReadInteger(number.mid(4, 2)),
          store::ReadInteger(number.mid(6, 2))};
}

}  // namespace

// The year is kept as a number to compare with dates and as text to compare with the front of
// document numbers. The weighed barcodes matter only to sale lines.
YearSummary::YearSummary(int year, int till, QSet<QString> weighedBarcodes)
    : m_year(year),
      m_yearText(QString::number(year)),
      m_till(Text(till)),
      m_hours(HourTotals()),
      m_months(MonthTotals()),
      m_goodsMonths(GoodsMonths()),
      m_report(ReportRows()),
      m_charges(ReportCharges()),
      m_shares(ShareGroups()),
      m_state(SummaryState()),
      m_weighedBarcodes(std::move(weighedBarcodes)) {}

// Lists each pair of barcode and goods name once, in the order of the lines, so a barcode sold
// under two names gives two entries. ApplySale needs a cost for each of them before Write.
QList<GoodsKey> YearSummary::GoodsOf(const SaleDocument &sale) {
  QList<GoodsKey> goods;
  for (const SaleDocument::Line &line : sale.lines) {
    const GoodsKey key(line.cells.value(3), line.cells.value(4));
    if (!goods.contains(key)) goods.append(key);
  }
  return goods;
}

void YearSummary::AddSale(const SaleDocument &sale, int sign) {
  QString lastHeader;
  QString lastLine;
  qint64 handMade = 0;
  if (sale.hasHeader) {
    lastHeader = Text(sale.headerRowid);
    // The bars: by the moment of payment.
    const QDateTime moment = store::ReadDateTime(sale.time);
    // The year of payment counts here, not that of the number: a sale numbered on 31 December and
    // paid after midnight adds no bar to the old year, though its lines still count there. A time
    // that cannot be read comes back as the year 100 and so matches no real year.
    if (moment.date().year() == m_year) {
      QString amount, inexact;
      AmountParts(store::ReadDouble(sale.amount), sign, &amount, &inexact);
      m_hours.Add({Text(moment.date().month()), Text(moment.date().day()),
                   Text(moment.time().hour()), m_till},
                  {amount, Text(sign), inexact});
    }
    // The report's 优惠: by the number's month.
    if (sale.number.left(4) == m_yearText) {
      QString saving, inexact;
      AmountParts(store::ReadDouble(sale.saving), sign, &saving, &inexact);
      // The three blank values are the profit columns, which Write fills from the goods' months.
      m_months.Add({sale.number.mid(4, 2), m_till}, {QString(), QString(), QString(), saving, inexact});
    }
  }
  for (const SaleDocument::Line &line : sale.lines) {
    // The cells follow the column order of ReadStoredSale without the rowid: 0 number, 1 category,
    // 3 barcode, 4 goods name, 9 unit price, 10 quantity, 11 line total. They are indexed
    // directly, so a line must bring all twelve.
    const store::Row &cells = line.cells;
    const QString &number = cells[0];
    // Kept before any test of the year, so lastLine ends as the highest rowid of all the sale's
    // lines, whatever their order.
    if (line.rowid > Whole(lastLine)) lastLine = Text(line.rowid);
    if (!PlainNumber(number)) ++handMade;
    if (number.left(4) == m_yearText) {
      // The month stays as the two characters of the number, "01", whereas the bars and shares use
      // whole numbers, "1".
      const QString month = number.mid(4, 2);
      // Profit inputs of the goods' month.
      qint64 price = 0;
      qint64 quantity = 0;
      const bool wholePrice = WholeThousandths(store::ReadAmount(cells[9]), &price);
      const bool wholeQuantity = WholeQuantity(store::ReadAmount(cells[10]), &quantity);
      const bool exact = wholePrice && wholeQuantity;
      // The values are the signed quantity, the signed price times quantity, both magnitudes
      // without sign, and a mark for a line that is not exact. Such a line adds 0 to the product,
      // but its quantity still counts if that alone is whole. Write's callback reads the first two
      // by position.
      m_goodsMonths.Add({cells[3], cells[4], month, m_till},
                        {Text(sign * (wholeQuantity ? quantity : 0)),
                         Text(sign * (exact ? price * quantity : 0)),
                         Text(wholePrice ? std::abs(price) : 0),
                         Text(wholeQuantity ? std::abs(quantity) : 0), Text(exact ? 0 : 1)});
      // The monthly report's row of the barcode, whose texts come from its first line.
      m_report.Add({month, cells[3], m_till},
                   {Text(line.rowid), cells[1], cells[2], cells[4], cells[5], cells[6], cells[7],
                    cells[8], cells[9], cells[10], Text(sign),
                    Text(sign * weighed::LineQuantityThousandths(
                                    cells[10], m_weighedBarcodes.contains(cells[3])))});
      const qint64 unitPrice = store::ReadThousandths(cells[9]);
      // A blank line total is replaced by price times quantity, so 2.50 and 3 give 7.5. This
      // double only decides whether the charge fits; the stored figure comes from
      // LineChargeThousandths.
      const double charge = cells[11].trimmed().isEmpty()
                                ? store::ReadDouble(cells[9]) * store::ReadDouble(cells[10])
                                : store::ReadDouble(cells[11]);
      const bool chargeFits = FitsThousandths(charge);
      m_charges.Add({month, cells[3], m_till},
                    {Text(chargeFits ? sign * store::LineChargeThousandths(cells[9], cells[10],
                                                                           cells[11])
                                     : 0),
                     Text(chargeFits ? 0 : 1), Text(unitPrice), Text(-unitPrice)});
    }
    // This test reads the year as a number, the one above compares text, so a number with
    // full-width digits can enter the shares without entering the monthly rows.
    const NumberDay day = NumberDayOf(number);
    if (day.year == m_year) {
      QString amount, inexact;
      AmountParts(store::ReadDouble(cells[11]), sign, &amount, &inexact);
      const QStringList values = {Text(line.rowid), amount, inexact, Text(sign)};
      // Each line goes in twice, once for the month with a blank day and once for the day. A line
      // numbered 2019010514 counts under month 1 and under month 1, day 5.
      m_shares.Add({CategorySalesSource, MonthGrain, Text(day.month), QString(), cells[1], m_till},
                   values);
      m_shares.Add({CategorySalesSource, DayGrain, Text(day.month), Text(day.day), cells[1], m_till},
                   values);
    }
  }
  if (sale.hasHeader || !sale.lines.isEmpty()) {
    // The two blank values are the purchase positions; AddPurchase fills those and leaves the sale
    // positions and the count of unusual numbers blank. A document with neither header nor lines
    // leaves no state row.
    m_state.Add({m_yearText, m_till},
                {SummaryVersion, lastHeader, lastLine, QString(), QString(), Text(handMade)});
  }
}

// The supplier's shares follow the time and amount of the header, the category shares the number
// and subtotal of each line, so the two can fall on different days or even in different years.
void YearSummary::AddPurchase(const PurchaseDocument &purchase, int sign) {
  QString lastHeader;
  QString lastLine;
  if (purchase.hasHeader) {
    lastHeader = Text(purchase.headerRowid);
    const QDateTime moment = store::ReadDateTime(purchase.time);
    if (moment.date().year() == m_year) {
      QString amount, inexact;
      AmountParts(store::ReadDouble(purchase.amount), sign, &amount, &inexact);
      const QStringList values = {Text(purchase.headerRowid), amount, inexact, Text(sign)};
      const QString month = Text(moment.date().month());
      m_shares.Add({SupplierSource, MonthGrain, month, QString(), purchase.supplier, m_till}, values);
      m_shares.Add({SupplierSource, DayGrain, month, Text(moment.date().day()), purchase.supplier,
                    m_till},
                   values);
    }
  }
  for (const PurchaseDocument::Line &line : purchase.lines) {
    if (line.rowid > Whole(lastLine)) lastLine = Text(line.rowid);
    const NumberDay day = NumberDayOf(line.number);
    // A line of another year adds no share, but its rowid has already been taken into lastLine.
    if (day.year != m_year) continue;
    QString amount, inexact;
    AmountParts(store::ReadDouble(line.subtotal), sign, &amount, &inexact);
    const QStringList values = {Text(line.rowid), amount, inexact, Text(sign)};
    m_shares.Add({CategoryPurchasesSource, MonthGrain, Text(day.month), QString(), line.category,
                  m_till},
                 values);
    m_shares.Add(
        {CategoryPurchasesSource, DayGrain, Text(day.month), Text(day.day), line.category, m_till},
        values);
  }
  if (purchase.hasHeader || !purchase.lines.isEmpty()) {
    m_state.Add({m_yearText, m_till}, {SummaryVersion, QString(), QString(), lastHeader, lastLine, QString()});
  }
}

qsizetype YearSummary::Size() const {
  return m_hours.Size() + m_months.Size() + m_goodsMonths.Size() + m_report.Size() +
         m_charges.Size() + m_shares.Size() + m_state.Size();
}

void YearSummary::Write(store::Database &db, const QHash<GoodsKey, GoodsCost> &costs,
                        WrittenParts *rebuilt) {
  m_hours.Write(db, m_year, rebuilt);
  m_report.Write(db, m_year, rebuilt);
  m_charges.Write(db, m_year, rebuilt);
  m_shares.Write(db, m_year, rebuilt);
  // The month's profit halves follow the goods' months as they now stand.
  SummaryRows months = m_months;
  // The callback gets the key as barcode, goods name, month and till, what this run added, and the
  // row as it now stands. Its results go into a copy of m_months, so the gathered rows stay as
  // they were, and that copy can only be written after this call. Both profit halves are products
  // of whole numbers, so nothing is rounded here. Goods missing from costs would get a default
  // GoodsCost.
  m_goodsMonths.Write(db, m_year, rebuilt,
                      [&](const QStringList &key, const QStringList &added, const QStringList &now) {
                        const GoodsCost cost = costs.value(GoodsKey(key[0], key[1]));
                        months.Add({key[2], key[3]}, {Text(cost.records * Whole(added[1])),
                                              Text(cost.priceSum * Whole(added[0])),
                                              PricedExactly(now, cost) ? QStringLiteral("0")
                                                                       : QStringLiteral("1"),
                                              QString(), QString()});
                      });
  months.Write(db, m_year, rebuilt);
  m_state.Write(db, m_year, rebuilt);
}

void ApplySale(store::Database &db, int year, const SaleDocument &sale, int sign, int till) {
  EnsureSummaryTables(db, year);
  QHash<GoodsKey, GoodsCost> costs;
  // GoodsOf names each goods once, so the cost is fetched once however many lines share it.
  for (const GoodsKey &goods : YearSummary::GoodsOf(sale)) costs.insert(goods, SyncGoodsCost(db, goods));
  YearSummary summary(year, till, weighed::WeighedBarcodes(db));
  summary.AddSale(sale, sign);
  summary.Write(db, costs);
}

void ApplyPurchase(store::Database &db, int year, const PurchaseDocument &purchase, int sign,
                   int till) {
  EnsureSummaryTables(db, year);
  YearSummary summary(year, till, {});
  summary.AddPurchase(purchase, sign);
  // No costs are needed, as a purchase gathers no goods' month rows for the callback to price.
  summary.Write(db, {});
}

SaleDocument ReadStoredSale(store::Database &db, int year, const QString &number) {
  SaleDocument sale;
  sale.number = number;
  // Should several headers share the number, the one with the lowest rowid is taken. Without a
  // header the lines are still read, and hasHeader tells AddSale to leave out the bars and the
  // saving.
  const store::Rows header = db.Query(
      QStringLiteral("SELECT rowid, \"总金额\", \"录入时间\", \"优惠额度\" FROM %1 "
                     "WHERE \"自动单号\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
      {number});
  sale.hasHeader = !header.isEmpty();
  if (sale.hasHeader) {
    sale.headerRowid = header[0][0].toLongLong();
    sale.amount = header[0][1];
    sale.time = header[0][2];
    sale.saving = header[0][3];
  }
  db.Each(QStringLiteral("SELECT rowid, \"单号\", \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", "
                         "\"单位\", \"规格型号\", \"主要参数\", \"参数\", \"单价\", \"数量\", "
                         "\"单项合计\" FROM %1 WHERE \"单号\" = ?1 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
          {number}, [&](const store::Row &row) {
            // mid(1) drops the rowid, which moves the number to cell 0, where AddSale expects it.
            sale.lines.append({row[0].toLongLong(), row.mid(1)});
            return true;
          });
  return sale;
}

PurchaseDocument ReadStoredPurchase(store::Database &db, int year, const QString &number) {
  PurchaseDocument purchase;
  purchase.number = number;
  const store::Rows header = db.Query(
      QStringLiteral("SELECT rowid, \"供货商\", \"总金额\", \"录入时间\" FROM %1 "
                     "WHERE \"自动单号\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
      {number});
  purchase.hasHeader = !header.isEmpty();
  if (purchase.hasHeader) {
    purchase.headerRowid = header[0][0].toLongLong();
    purchase.supplier = header[0][1];
    purchase.amount = header[0][2];
    purchase.time = header[0][3];
  }
  db.Each(QStringLiteral("SELECT rowid, \"自动单号\", \"商品类别\", \"小计\" FROM %1 "
                         "WHERE \"自动单号\" = ?1 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
          {number}, [&](const store::Row &row) {
            // The values fill the line's fields in order: rowid, number, category, subtotal. A
            // change to the SELECT must keep that order.
            purchase.lines.append({row[0].toLongLong(), row[1], row[2], row[3]});
            return true;
          });
  return purchase;
}

}  // namespace summaries
