#pragma once

#include <QList>
#include <QString>

#include "payments/payment.h"
#include "sales/checkout.h"

// What the customer sees of the sale at the counter, on the customer window and the pole
// display: the lines as scanned, what the sale saves, the total and, once paid, the money
// handed over and the change. Money shows to the cent with both decimals (12.50).
namespace display {

enum class ScreenStage {
  Idle,  // no sale: the shop's name
  Sale,  // lines on the grid
  Paid,  // stored: the total, the money received and the change
};

struct CustomerLine {
  QString name;
  QString quantity;  // as on the grid: "2", "1.235" for weighed goods
  QString unit;      // "kg" for weighed goods, else the goods' unit
  QString price;
  QString subtotal;
  bool operator==(const CustomerLine &) const = default;
};

struct CustomerScreen {
  ScreenStage stage = ScreenStage::Idle;
  QString shopName;
  QList<CustomerLine> lines;  // newest first, as on the grid
  QString savings;            // empty when the sale saves nothing
  QString total;
  // After payment; empty when the sale was not paid at the payment window (then only the
  // total is known).
  QString received;
  QString change;
  // What the pole display shows for the stage, in cents: the newest line's price on a sale.
  qint64 priceCents = 0;
  qint64 totalCents = 0;
  qint64 receivedCents = 0;
  qint64 changeCents = 0;
  bool paidAtWindow = false;
  bool operator==(const CustomerScreen &) const = default;
};

// The shop's name as the customer sees it when no sale is on: the receipts' shop name, or
// a greeting when the shop has none.
QString IdleText(const QString &shopName);
inline const QString Greeting = QStringLiteral("欢迎光临");

CustomerScreen IdleScreen(const QString &shopName);
// The sale on the grid: lines newest first, savings and total as the grid gives them.
CustomerScreen SaleScreen(const QString &shopName, const QList<sales::SoldLine> &lines,
                          const QString &savings, const QString &total);
// The sale as stored, with its payments (none when the payment window is off).
CustomerScreen PaidScreen(const QString &shopName, const sales::Sale &sale,
                          const QString &savings);

// A money text of the grid ("17.5") as the customer reads it ("17.50"), and in cents.
QString CustomerMoneyText(const QString &money);
qint64 MoneyCents(const QString &money);

}  // namespace display
