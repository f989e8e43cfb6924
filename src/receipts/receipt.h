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

struct ReceiptLine {
  QString name;
  QString quantity;
  QString price;
  QString subtotal;
};

struct Receipt {
  QString number;
  QDateTime time;
  QString operatorName;
  QList<ReceiptLine> lines;  // in the order the goods were scanned
  QString totalQuantity;
  QString total;
  QString savings;                     // empty or "0" when nothing was saved
  QList<payments::Payment> payments;   // empty for a sale without the payment window
  QString memberCard;                  // empty for a normal sale
  QString memberPoints;                // earned by this sale
  QString memberPointsHeld;            // the member's points and balance as stored now
  QString memberBalance;
  bool paidFromBalance = false;        // a one-click member sale paid from the balance
  bool reprint = false;                // printed again: marked "重打"
};

// The stored sale of number, or nothing when no such sale is stored.
std::optional<Receipt> ReceiptForStoredSale(store::Database &db, const QString &number);

// The receipt of a sale just stored under number, from what the till checked out: for when
// reading it back fails. It lacks only the member's points and balance held after the sale.
Receipt ReceiptForCheckedOutSale(const sales::Sale &sale, const QString &number);

// The cash drawer opens for cash: a cash payment, or a one-click sale not paid from the
// stored value. Never for a reprint.
bool OpensDrawer(const Receipt &receipt);

}  // namespace receipts
