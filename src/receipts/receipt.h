#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "payments/payment.h"
#include "sales/checkout.h"
#include "store/database.h"

// What a receipt says about one stored sale, read back from the books so a reprint says the
// same as the first print.
namespace receipts {

// A saving as its own line on the receipt: what gave it and the money it took off.
struct ReceiptSaving {
  QString name;    // "会员价", a promotion's name, "满减" ...
  QString amount;  // the money taken off, above zero
};

struct ReceiptLine {
  QString name;
  QString quantity;
  QString price;     // the selling price when the sale stored its savings by line
  QString subtotal;  // price × quantity, before the savings below
  QList<ReceiptSaving> savings;  // the member price and the line's promotion
};

struct Receipt {
  QString number;
  QDateTime time;
  QString operatorName;
  QList<ReceiptLine> lines;  // in the order the goods were scanned
  // Savings on the whole sale (满减, a discount on the sale, an old sale's unexplained rest),
  // so the lines less every saving add up to the total.
  QList<ReceiptSaving> saleSavings;
  QString totalQuantity;
  QString total;
  QString savings;                     // empty or "0" when nothing was saved
  QList<payments::Payment> payments;   // empty for a sale without the payment window
  QString memberCard;                  // empty for a normal sale
  QString memberPoints;                // earned by this sale
  QString memberPointsHeld;            // the member's points now; never on a reprint
  // The stored-value balance the sale left (its 会员流水 record); for a sale not paid from
  // it, the balance now, left off a reprint.
  QString memberBalance;
  bool paidFromBalance = false;        // a one-click member sale paid from the balance
  bool reprint = false;                // printed again: marked "重打"
};

// The stored sale of number, or nothing when no such sale is stored. A reprint says only
// what the books hold of that sale: no points or balance as they stand today.
std::optional<Receipt> ReceiptForStoredSale(store::Database &db, const QString &number,
                                            bool reprint = false);

// Adds, as a saving on the whole sale, what the lines less their savings exceed the total
// by (a sale stored before savings were kept by line), so the receipt adds up.
void AddUnexplainedSaving(Receipt &receipt);
// The money texts in thousandths: the lines after their savings, less the sale's savings.
qint64 LinesAfterSavings(const Receipt &receipt);

// The receipt of a sale just stored under number, from what the till checked out: for when
// reading it back fails. It lacks only the member's points and balance held after the sale.
Receipt ReceiptForCheckedOutSale(const sales::Sale &sale, const QString &number);

// The cash drawer opens for cash: a cash payment, or a one-click sale not paid from the
// stored value. Never for a reprint.
bool OpensDrawer(const Receipt &receipt);

}  // namespace receipts
