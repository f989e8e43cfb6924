#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "discounts/counter_discount.h"
#include "members/member_sale.h"
#include "operators/action_records.h"
#include "promotions/promotion_sale.h"
#include "payments/payment.h"
#include "store/database.h"

// Storing a sale: the header in the year's 出库单, one detail per line in the year's 出库详单,
// and each sold line taken out of 库存表.
namespace sales {

// The seven cell texts of one sale-grid line, as the cashier left them.
struct SoldLine {
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString price;
  QString quantity;
  QString subtotal;
  // Against the selling price: the member's and the promotion's savings, and the line's share
  // of the savings on the whole sale (满减), in thousandths. A line given without them (a sale
  // stored by a tool) counts its charged price as its selling price.
  QString originalPrice;
  qint64 memberSaving = 0;
  QString promotion;
  qint64 promotionSaving = 0;
  qint64 spendSavingShare = 0;
  // The unit of weighed goods ("kg"), whose quantity is a weight to the gram; empty for goods
  // sold by the piece.
  QString weighedUnit;
  // The cashier's discount on this line and what it took off (price is then the discounted
  // price), and the line's shares of the discount on the whole sale and of the round-off.
  std::optional<discounts::CounterDiscount> discount;
  qint64 discountSaving = 0;
  qint64 saleDiscountShare = 0;
  qint64 roundOffShare = 0;
};

struct Sale {
  QString number;         // the sale number shown on the panel; StoreSale settles it
  QString totalQuantity;  // as shown beside "总数量："
  QString totalAmount;    // as shown in the large total
  QDateTime time;         // taken once when the cashier checks out
  QList<SoldLine> lines;  // newest line first
  QString operatorName;   // the signed-in account; empty in a shop without accounts
  // A member sale: the card and points go into the header, and the member changes in the
  // sale's own transaction.
  std::optional<members::MemberCharge> member;
  // What the promotions gave: 优惠项目 and 优惠额度 in the header, and their sales records
  // in the sale's own transaction.
  std::optional<promotions::PromotionCharge> promotion;
  // Taken at the payment window (empty without it): stored with the sale, in <year>收款.
  QList<payments::Payment> payments;
  QString savings;  // what the customer saved against the selling prices
  // The cashier's discount on the whole sale and the round-off (抹零), each with its amount in
  // value; the lines carry their shares. Recorded in <year>销售折扣 with the line discounts.
  std::optional<discounts::CounterDiscount> saleDiscount;
  std::optional<discounts::CounterDiscount> roundOff;
  // Owners' approvals at the till for this sale's lines, recorded in 操作记录 in the sale's
  // own transaction under the stored sale number.
  QList<operators::ActionRecord> approvals;
  // The held sale this sale was recalled from (held::HeldSale), whose record the sale's own
  // transaction removes: stored once, as a sale or as held, never both and never neither.
  QString heldSaleId;
  // The till it was taken at (store::ReadTillName), recorded in <year>单据收银台 in the
  // sale's own transaction; none is recorded when empty.
  QString till;
  // Its number among the tills of the database (store::Shop::tillId): the summary rows it
  // adds to are this till's own.
  int tillId = 1;
};

// Writes the whole sale in one transaction into the year tables of the sale's time (created
// when missing), under the number settled there for that time (store::SettleSaleNumber),
// which *storedNumber receives. Returns the empty text, or the reason it failed; then nothing
// was written, the member of a member sale included. A sale with an amount the books cannot
// hold (CheckSaleAmounts) is not written.
QString StoreSale(store::Database &db, const Sale &sale, QString *storedNumber = nullptr);
// What StoreSale writes, inside the caller's transaction (a sale uploaded from an offline
// till is stored beside the record of its key): the number it is stored under. Throws
// store::DbError. The amounts are the caller's to check (CheckSaleAmounts).
QString WriteSale(store::Database &db, const Sale &sale);

// The checkout's success notice, naming the stored number when it is not the one shown.
QString CheckoutDoneText(const QString &shownNumber, const QString &storedNumber);

// SaleAmountOutOfRange when a line's price or subtotal or the total is not a finite amount.
QString CheckSaleAmounts(const Sale &sale);
inline const QString SaleAmountOutOfRange =
    QStringLiteral("金额超出可记录的范围，请修改单价或数量后再结账。");

// The steps of StoreSale, each run inside its transaction.
void WriteSaleHeader(store::Database &db, const Sale &sale);
// The discounts of the lines and of the whole sale and the round-off, one record per line
// they touch (discounts::WriteSaleDiscounts).
void WriteDiscountRecords(store::Database &db, const Sale &sale);
// One detail record for the line, then its stock change. Goods without a catalogue record
// are stored without the catalogue's columns and count as ordinary goods.
void WriteSaleDetail(store::Database &db, const Sale &sale, const SoldLine &line);
// Takes the sold quantity out of the first stock record with the line's barcode and name;
// self-barcode goods count pieces in 自拆分 and whole units of piecesPerUnit in 数量.
// A line without such a record changes nothing.
void TakeOutOfStock(store::Database &db, bool selfBarcode, const SoldLine &line,
                    int piecesPerUnit);

// The marker of goods sold by the piece under their own barcode (catalogue column 条码).
inline const QString SelfBarcodeMarker = QStringLiteral("自条码");

}  // namespace sales
