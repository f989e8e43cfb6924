#include "receipts/receipt.h"

#include <QHash>

#include "discounts/discount_records.h"
#include "figures/sale_line_savings.h"
#include "members/member_lookup.h"
#include "members/member_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace receipts {

namespace {

// A saving of zero or less gets no entry, so callers can pass sums without testing them.
void AddSaving(QList<ReceiptSaving> &savings, const QString &name, qint64 thousandths) {
  if (thousandths > 0) savings.append({name, store::ThousandthsText(thousandths)});
}

// The lines (in table order) at their selling price with each saving of their own, and the
// savings on the whole sale, from the sale's savings records; nothing changes for a sale
// stored without them. Gives the sale's whole saving, or -1 without records.
qint64 ReadSavingsByLine(store::Database &db, const QString &number, QList<ReceiptLine> &lines,
                         QList<ReceiptSaving> &saleSavings) {
  const QList<figures::SavedLine> records = figures::ReadSaleLineSavings(db, number);
  if (records.isEmpty()) return -1;
  // The terms of each line's discount and of the sale's, as the cashier gave them.
  QHash<int, QString> lineTerms;
  QString saleTerms;
  for (const discounts::StoredDiscount &d : discounts::ReadSaleDiscounts(db, number)) {
    if (d.kind == discounts::KindText(discounts::DiscountKind::LineRate)) lineTerms.insert(d.line, d.terms);
    if (d.kind == discounts::KindText(discounts::DiscountKind::SaleRate)) saleTerms = d.terms;
  }
  qint64 spend = 0;
  qint64 discount = 0;
  qint64 roundOff = 0;
  qint64 whole = 0;
  for (const figures::SavedLine &r : records) {
    spend += r.spendShare;
    discount += r.otherShare - r.roundOffShare;
    roundOff += r.roundOffShare;
    whole += r.member + r.promotion + r.lineDiscount;
    if (r.line < 1 || r.line > lines.size()) continue;
    ReceiptLine &line = lines[r.line - 1];
    line.price = r.originalPrice;
    line.subtotal = r.originalTotal;
    AddSaving(line.savings, QStringLiteral("会员价"), r.member);
    AddSaving(line.savings, r.promotionName.isEmpty() ? QStringLiteral("活动") : r.promotionName,
              r.promotion);
    AddSaving(line.savings, QStringLiteral("折扣 ") + lineTerms.value(r.line), r.lineDiscount);
  }
  const QString spendName = spend > 0 ? figures::SpendPromotionOf(db, number) : QString();
  AddSaving(saleSavings,
            spendName.isEmpty() ? QStringLiteral("满减") : QStringLiteral("满减：") + spendName,
            spend);
  // A discount given at the counter says its terms; one from elsewhere keeps the old name.
  AddSaving(saleSavings,
            saleTerms.isEmpty() ? QStringLiteral("整单折让") : QStringLiteral("整单折扣 ") + saleTerms,
            discount);
  AddSaving(saleSavings, QStringLiteral("抹零"), roundOff);
  return whole + spend + discount + roundOff;
}

}  // namespace

// Example: lines of 10 and 5, a line saving of 1 and a sale saving of 2 give 15000 - 1000 - 2000 =
// 12000.
qint64 LinesAfterSavings(const Receipt &receipt) {
  qint64 sum = 0;
  for (const ReceiptLine &line : receipt.lines) {
    sum += store::ReadThousandths(line.subtotal);
    for (const ReceiptSaving &s : line.savings) sum -= store::ReadThousandths(s.amount);
  }
  for (const ReceiptSaving &s : receipt.saleSavings) sum -= store::ReadThousandths(s.amount);
  return sum;
}

void AddUnexplainedSaving(Receipt &receipt) {
  // Each side is rounded before subtracting, so lines of 10.004 against a total of 10 leave 0 and
  // not a stray saving of 0.004. A total above the lines gives a negative rest, which AddSaving
  // drops.
  const qint64 rest = store::RoundedToCents(LinesAfterSavings(receipt)) -
                      store::RoundedToCents(store::ReadThousandths(receipt.total));
  AddSaving(receipt.saleSavings, QStringLiteral("整单优惠"), rest);
}

std::optional<Receipt> ReceiptForStoredSale(store::Database &db, const QString &number,
                                            bool reprint) {
  // The number's first four digits pick the year's tables: 2026010100001 reads from those of 2026.
  const int year = number.left(4).toInt();
  const store::Rows header = db.Query(
      QStringLiteral("SELECT \"品类数\", \"总金额\", \"录入时间\", \"操作员\", \"客户卡号\", "
                     "\"本单积分\" FROM %1 WHERE \"自动单号\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
      {number});
  if (header.isEmpty()) return std::nullopt;
  const QStringList &h = header.first();
  Receipt r;
  r.number = number;
  r.reprint = reprint;
  r.totalQuantity = h[0];
  r.total = h[1];
  r.time = store::ReadDateTime(h[2]);
  r.operatorName = h[3];
  r.memberCard = h[4];
  r.memberPoints = h[5];
  const store::Rows lines = db.Query(
      QStringLiteral("SELECT \"商品名称\", \"数量\", \"自拆分\", \"单价\", \"单项合计\" FROM %1 "
                     "WHERE \"单号\" = ?1 ORDER BY rowid")
          .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
      {number});
  QList<ReceiptLine> stored;
  // A line with an empty 数量 shows its 自拆分 instead.
  for (const QStringList &l : lines) stored.append({l[0], l[1].isEmpty() ? l[2] : l[1], l[3], l[4], {}});
  // Must come before the reversal below, because the records refer to lines by table position: of
  // three lines, record 1 means the first stored, which prints last.
  const qint64 saved = ReadSavingsByLine(db, number, stored, r.saleSavings);
  // Stored newest first; the receipt lists them as they were scanned.
  for (auto it = stored.crbegin(); it != stored.crend(); ++it) r.lines.append(*it);
  r.payments = payments::StoredPayments(db, number, &r.savings);
  // Records that save nothing (a sale stored by a tool) leave the payments' own figure.
  if (saved > 0) r.savings = store::ThousandthsText(saved);
  AddUnexplainedSaving(r);
  if (!r.memberCard.isEmpty()) {
    // The balance the sale left is the one its stored-value payment recorded.
    const store::Rows paid = db.Query(
        QStringLiteral("SELECT \"余额\" FROM %1 WHERE \"单号\" = ?1 AND \"类别\" = ?2 "
                       "ORDER BY rowid LIMIT 1")
            .arg(store::Quoted(
                store::YearTableName(r.time.date().year(), store::MemberRecordsSuffix))),
        {number, members::StoredValuePaymentKind});
    // The mere presence of the payment record marks the sale as paid from the balance, whatever
    // amount it holds.
    r.paidFromBalance = !paid.isEmpty();
    if (r.paidFromBalance) {
      r.memberBalance = store::ThousandthsText(store::ReadThousandths(paid[0][0]));
    }
    if (!reprint) {
      if (const std::optional<members::Member> m = members::MemberByCard(db, r.memberCard)) {
        r.memberPointsHeld = members::PointsHeldText(m->points);
        // The balance recorded with the payment wins over today's, which later sales or top-ups
        // may have changed.
        if (!r.paidFromBalance) {
          r.memberBalance = store::ThousandthsText(store::ReadThousandths(m->balance));
        }
      }
    }
  }
  return r;
}

Receipt ReceiptForCheckedOutSale(const sales::Sale &sale, const QString &number) {
  Receipt r;
  r.number = number;
  r.time = sale.time;
  r.operatorName = sale.operatorName;
  // Newest first on the grid; the receipt lists them as they were scanned.
  for (auto it = sale.lines.crbegin(); it != sale.lines.crend(); ++it) {
    // A weight says its unit: "0.535kg × 12.80".
    r.lines.append({it->name, it->quantity + it->weighedUnit, it->price, it->subtotal, {}});
  }
  // The lines stand at what they were charged, their own discounts in; the savings on the
  // whole sale are said by name.
  if (sale.saleDiscount) {
    AddSaving(r.saleSavings, QStringLiteral("整单折扣 ") + sale.saleDiscount->Terms(),
              sale.saleDiscount->value);
  }
  if (sale.roundOff) AddSaving(r.saleSavings, QStringLiteral("抹零"), sale.roundOff->value);
  r.totalQuantity = sale.totalQuantity;
  r.total = sale.totalAmount;
  r.savings = sale.payments.isEmpty() ? QString() : sale.savings;
  r.payments = sale.payments;
  if (sale.member) {
    r.memberCard = sale.member->card;
    r.memberPoints = sale.member->points;
    r.paidFromBalance = sale.member->payFromBalance;
  }
  AddUnexplainedSaving(r);
  return r;
}

bool OpensDrawer(const Receipt &receipt) {
  if (receipt.reprint) return false;
  // Recorded payments take precedence over paidFromBalance. In a split payment, one cash part is
  // enough to open the drawer.
  if (receipt.payments.isEmpty()) return !receipt.paidFromBalance;
  for (const payments::Payment &p : receipt.payments) {
    if (p.way == payments::CashWay) return true;
  }
  return false;
}

}  // namespace receipts
