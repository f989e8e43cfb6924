#include "returns/sale_for_return.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "figures/sale_line_savings.h"
#include "members/member_lookup.h"
#include "members/member_records.h"
#include "members/member_return.h"
#include "payments/payment.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/weighed_goods.h"

namespace returns {

qint64 Thousandths(double quantity) {
  // Infinite, undefined or huge values become 0 instead of overflowing the conversion; 1.25
  // becomes 1250.
  if (!std::isfinite(quantity) || std::abs(quantity) > 1e12) return 0;
  return qint64(std::llround(quantity * 1000));
}

QString QuantityText(qint64 thousandths) { return store::NumberText(double(thousandths) / 1000.0); }

// Also true for a sale without lines, which LoadSaleForReturn therefore refuses.
bool SaleForReturn::FullyReturned() const {
  return std::all_of(lines.cbegin(), lines.cend(),
                     [](const ReturnableLine &line) { return line.Left() <= 0; });
}

QString CleanSaleNumber(const QString &typed) { return store::HalfWidth(typed).trimmed(); }

namespace {

// A sale number this program writes: the year's four digits and more digits after them, or
// the number of a sale a till took offline (its customer quotes it from the receipt).
bool LooksLikeSaleNumber(const QString &number) {
  static const QRegularExpression digits(QStringLiteral("^\\d{5,20}$"));
  return digits.match(number).hasMatch() || store::IsOfflineSaleNumber(number);
}

QString TableOf(int year, const QString &suffix) {
  return store::Quoted(store::YearTableName(year, suffix));
}

bool SaleStored(store::Database &db, int year, const QString &number) {
  // Selects a constant, so a found row gives a text that is not empty whatever its columns hold.
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"自动单号\" = ?1 LIMIT 1")
                        .arg(TableOf(year, store::SalesSuffix)),
                    {number})
              .isEmpty();
}

void ReadLines(store::Database &db, int year, SaleForReturn &sale) {
  const store::Rows lines = db.Query(
      QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", \"单位\", "
                     "\"规格型号\", \"主要参数\", \"参数\", \"单价\", \"数量\", \"单项合计\", "
                     "\"自拆分\" FROM %1 WHERE \"单号\" = ?1 ORDER BY rowid")
          .arg(TableOf(year, store::SaleLinesSuffix)),
      {sale.number});
  int position = 0;
  for (const store::Row &r : lines) {
    ReturnableLine line;
    line.position = ++position;
    line.Read(r, 0);
    line.subtotal = r[10];
    // Checkout writes the quantity of goods sold by the piece into 自拆分 and leaves 数量.
    line.selfBarcode = r[9].isEmpty() && !r[11].isEmpty();
    line.sold = Thousandths(store::ReadDouble(line.selfBarcode ? r[11] : r[9]));
    line.weighed = weighed::WeighedGoodsOf(db, line.barcode).has_value();
    sale.lines.append(line);
  }
}

// Each line's money from the sale's savings records, matched by 行号 (the line's place in
// table order). A line without a record was covered by no whole-sale saving.
void ReadLineSavings(store::Database &db, SaleForReturn &sale) {
  const QList<figures::SavedLine> records = figures::ReadSaleLineSavings(db, sale.number);
  if (records.isEmpty()) return;
  sale.savingsByLine = true;
  // Each line starts from its full subtotal in thousandths, from which its savings then come off.
  for (ReturnableLine &line : sale.lines) line.money = store::ReadThousandths(line.subtotal);
  for (const figures::SavedLine &r : records) {
    // A record pointing outside the sale's lines is skipped; the check against the total below
    // then decides whether the rest still fits.
    if (r.line < 1 || r.line > sale.lines.size()) continue;
    sale.lines[r.line - 1].money -= r.spendShare + r.otherShare;
  }
  // Records that do not explain the total (a sale stored by a tool without the shares) leave
  // the sale to the rule of sales without records.
  qint64 money = 0;
  for (const ReturnableLine &line : sale.lines) money += line.money;
  // Example: subtotals of 60.00 and 40.00 with 10.00 saved on the first line leave 50000 + 40000 =
  // 90000, which fits a total of 90.00. Any difference turns the flag off, and the refund
  // functions then ignore line.money.
  if (money != store::ReadThousandths(sale.totalAmount)) sale.savingsByLine = false;
}

void ReadMember(store::Database &db, SaleForReturn &sale) {
  if (sale.card.isEmpty()) return;
  // When no member has this card, the switched-off flag and the points keep their initial values.
  if (const std::optional<members::Member> m = members::MemberByCard(db, sale.card)) {
    sale.cardSwitchedOff = !m->Valid();
    sale.memberPoints = m->points.toLongLong();
  }
}

// What earlier returns of the sale took back: quantities per line, money per way, points.
void ReadEarlierReturns(store::Database &db, int year, SaleForReturn &sale) {
  // Reads the tables of the sale's own year, which LoadSaleForReturn has made sure is the current
  // one.
  const store::Rows returned = db.Query(
      QStringLiteral("SELECT \"行号\", \"数量\", \"自拆分\" FROM %1 WHERE \"原单号\" = ?1")
          .arg(TableOf(year, store::ReturnLinesSuffix)),
      {sale.number});
  for (const store::Row &r : returned) {
    const int position = store::ReadInteger(r[0]);
    if (position < 1 || position > sale.lines.size()) continue;
    ReturnableLine &line = sale.lines[position - 1];
    // Uses the same column choice as the sold quantity, so that sold and returned are in the same
    // unit; several returns of one line add up.
    line.returned += Thousandths(store::ReadDouble(line.selfBarcode ? r[2] : r[1]));
  }
  const store::Rows headers = db.Query(
      QStringLiteral("SELECT \"自动单号\", \"总金额\", \"退还积分\" FROM %1 WHERE \"原单号\" = ?1 "
                     "ORDER BY rowid")
          .arg(TableOf(year, store::ReturnsSuffix)),
      {sale.number});
  for (const store::Row &h : headers) {
    sale.refundedCents += payments::Cents(h[1]);
    sale.pointsTakenBack += h[2].toLongLong();
    // Refunds are stored as negative payments under the return's number.
    for (const store::Row &p : db.Query(
             QStringLiteral("SELECT \"方式\", \"金额\" FROM %1 WHERE \"单号\" = ?1 ORDER BY rowid")
                 .arg(TableOf(year, store::PaymentsSuffix)),
             {h[0]})) {
      // Subtracting the negative amount adds it: a payment of -5.00 raises the refunded sum by 500
      // cents.
      sale.refundedByWay[p[0]] -= payments::Cents(p[1]);
    }
    for (const store::Row &m : db.Query(
             QStringLiteral("SELECT \"金额\" FROM %1 WHERE \"单号\" = ?1 AND \"类别\" = ?2")
                 .arg(TableOf(year, store::MemberRecordsSuffix)),
             {h[0], members::StoredValueRefundKind})) {
      // Without payment records the stored value's refunds are found only here.
      if (sale.payments.isEmpty()) {
        sale.refundedByWay[payments::StoredValueWay] += payments::Cents(m[0]);
      }
    }
  }
}

}  // namespace

// On failure returns nothing and writes the reason through problem, which must not be null.
std::optional<SaleForReturn> LoadSaleForReturn(store::Database &db, const QString &saleNumber,
                                               const QDateTime &moment, QString *problem) {
  const QString number = CleanSaleNumber(saleNumber);
  if (number.isEmpty()) {
    *problem = SaleNumberMissing;
    return std::nullopt;
  }
  if (!LooksLikeSaleNumber(number)) {
    *problem = SaleUnknown.arg(number);
    return std::nullopt;
  }
  const int year = moment.date().year();
  const int saleYear = number.left(4).toInt();
  // A sale can be returned only in the year of its number. The other year's table is asked just to
  // tell a sale of that year from an unknown number.
  if (saleYear != year) {
    *problem = SaleStored(db, saleYear, number) ? SaleOfOtherYear.arg(number).arg(saleYear).arg(year)
                                                : SaleUnknown.arg(number);
    return std::nullopt;
  }
  const store::Rows header = db.Query(
      QStringLiteral("SELECT \"总金额\", \"录入时间\", \"操作员\", \"客户卡号\", \"本单积分\" "
                     "FROM %1 WHERE \"自动单号\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(TableOf(year, store::SalesSuffix)),
      {number});
  if (header.isEmpty()) {
    *problem = SaleUnknown.arg(number);
    return std::nullopt;
  }
  SaleForReturn sale;
  sale.number = number;
  sale.totalAmount = header[0][0];
  sale.time = store::ReadDateTime(header[0][1]);
  sale.operatorName = header[0][2];
  sale.card = header[0][3];
  sale.points = header[0][4].toLongLong();
  ReadLines(db, year, sale);
  ReadLineSavings(db, sale);
  ReadMember(db, sale);
  // Must be filled before ReadEarlierReturns: with the list still empty, stored value refunds from
  // the member records would be counted on top of the payment rows.
  for (const payments::Payment &p : payments::StoredPayments(db, number)) {
    sale.payments.append({p.way, p.amountCents});
  }
  if (!sale.card.isEmpty()) {
    // Added up even when there are payment records; SplitRefund and CardRoom use this sum only
    // when there are none.
    for (const store::Row &m : db.Query(
             QStringLiteral("SELECT \"金额\" FROM %1 WHERE \"单号\" = ?1 AND \"类别\" = ?2")
                 .arg(TableOf(year, store::MemberRecordsSuffix)),
             {number, members::StoredValuePaymentKind})) {
      sale.storedValuePaidCents += payments::Cents(m[0]);
    }
  }
  ReadEarlierReturns(db, year, sale);
  // Can be judged only after the earlier returns have been added to the lines.
  if (sale.FullyReturned()) {
    *problem = SaleFullyReturned.arg(number);
    return std::nullopt;
  }
  return sale;
}

QList<SaleChoice> SalesOfDay(store::Database &db, const QDate &day) {
  QList<SaleChoice> choices;
  // A sale's number begins with the day it was stored on: only that day's numbers are read.
  const QString prefix = day.toString(QStringLiteral("yyyyMMdd"));
  QString after = prefix;
  // Raises the last character for an excluded upper bound: "20190305" ends before "20190306", and
  // "20190309" before "2019030:".
  after.back() = QChar(after.back().unicode() + 1);
  db.Each(QStringLiteral("SELECT \"自动单号\", \"录入时间\", \"总金额\" FROM %1 WHERE \"自动单号\" >= ?1 "
                         "AND \"自动单号\" < ?2 ORDER BY rowid")
              .arg(TableOf(day.year(), store::SalesSuffix)),
          {prefix, after}, [&](const store::Row &r) {
            // A record whose stored time falls on another day is left out despite its number. Rows
            // come in the order they were stored, so prepending puts the latest sale first.
            if (store::ReadDateTime(r[1]).date() == day) choices.prepend({r[0], r[1], r[2]});
            return true;
          });
  return choices;
}

}  // namespace returns
