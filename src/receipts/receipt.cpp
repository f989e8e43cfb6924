#include "receipts/receipt.h"

#include "members/member_lookup.h"
#include "members/member_records.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace receipts {

std::optional<Receipt> ReceiptForStoredSale(store::Database &db, const QString &number) {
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
  // Stored newest first; the receipt lists them as they were scanned.
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QStringList &l = *it;
    r.lines.append({l[0], l[1].isEmpty() ? l[2] : l[1], l[3], l[4]});
  }
  r.payments = payments::StoredPayments(db, number, &r.savings);
  if (!r.memberCard.isEmpty()) {
    if (const std::optional<members::Member> m = members::MemberByCard(db, r.memberCard)) {
      r.memberPointsHeld = m->points.isEmpty() ? QStringLiteral("0") : m->points;
      r.memberBalance = store::MoneyText(store::ReadDouble(m->balance));
    }
    r.paidFromBalance = !db.Query(QStringLiteral("SELECT 1 FROM %1 WHERE \"单号\" = ?1 AND "
                                                 "\"类别\" = ?2 ORDER BY rowid LIMIT 1")
                                      .arg(store::Quoted(store::YearTableName(
                                          r.time.date().year(), store::MemberRecordsSuffix))),
                                  {number, members::StoredValuePaymentKind})
                               .isEmpty();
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
    r.lines.append({it->name, it->quantity, it->price, it->subtotal});
  }
  r.totalQuantity = sale.totalQuantity;
  r.total = sale.totalAmount;
  r.savings = sale.payments.isEmpty() ? QString() : sale.savings;
  r.payments = sale.payments;
  if (sale.member) {
    r.memberCard = sale.member->card;
    r.memberPoints = sale.member->points;
    r.paidFromBalance = sale.member->payFromBalance;
  }
  return r;
}

bool OpensDrawer(const Receipt &receipt) {
  if (receipt.reprint) return false;
  if (receipt.payments.isEmpty()) return !receipt.paidFromBalance;
  for (const payments::Payment &p : receipt.payments) {
    if (p.way == payments::CashWay) return true;
  }
  return false;
}

}  // namespace receipts
