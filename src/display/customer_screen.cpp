/*
 * Turns the till's sale, whose amounts are texts, into a plain CustomerScreen value that a display
 * can draw without calculating. The builders rest on one another: SaleScreen starts from
 * IdleScreen and PaidScreen from SaleScreen, each then setting its own stage and fields. An amount
 * shown both as text and in cents is derived twice from the same source, so the two agree.
 */
#include "display/customer_screen.h"

#include "store/exact_money.h"

namespace display {

namespace {

CustomerLine LineOf(const sales::SoldLine &line) {
  return {line.name, line.quantity, line.weighedUnit.isEmpty() ? line.unit : line.weighedUnit,
          CustomerMoneyText(line.price), CustomerMoneyText(line.subtotal)};
}

// A saving of nothing ("0", "0.00") is not shown.
QString SavingsShown(const QString &savings) {
  return MoneyCents(savings) == 0 ? QString() : CustomerMoneyText(savings);
}

}  // namespace

qint64 MoneyCents(const QString &money) {
  return store::CentsOfThousandths(store::ReadThousandths(money.trimmed()));
}

QString CustomerMoneyText(const QString &money) {
  return store::CentsTextOfThousandths(store::ReadThousandths(money.trimmed()));
}

QString IdleText(const QString &shopName) {
  const QString name = shopName.trimmed();
  return name.isEmpty() ? Greeting : name;
}

CustomerScreen IdleScreen(const QString &shopName) {
  CustomerScreen screen;
  screen.shopName = IdleText(shopName);
  return screen;
}

CustomerScreen SaleScreen(const QString &shopName, const QList<sales::SoldLine> &lines,
                          const QString &savings, const QString &total) {
  if (lines.isEmpty()) return IdleScreen(shopName);
  CustomerScreen screen = IdleScreen(shopName);
  screen.stage = ScreenStage::Sale;
  for (const sales::SoldLine &line : lines) screen.lines.append(LineOf(line));
  screen.savings = SavingsShown(savings);
  screen.total = CustomerMoneyText(total);
  // Lines come newest first, so the first is the one just scanned; the early return for an empty
  // list keeps first() valid.
  screen.priceCents = MoneyCents(lines.first().price);
  screen.totalCents = MoneyCents(total);
  return screen;
}

CustomerScreen PaidScreen(const QString &shopName, const sales::Sale &sale,
                          const QString &savings) {
  CustomerScreen screen = SaleScreen(shopName, sale.lines, savings, sale.totalAmount);
  screen.stage = ScreenStage::Paid;
  // Set again because SaleScreen gives back the idle screen, without a total, when the sale has no
  // lines.
  screen.total = CustomerMoneyText(sale.totalAmount);
  screen.totalCents = MoneyCents(sale.totalAmount);
  if (sale.payments.isEmpty()) return screen;
  for (const payments::Payment &payment : sale.payments) {
    screen.receivedCents += payment.receivedCents;
    screen.changeCents += payment.changeCents;
  }
  screen.paidAtWindow = true;
  // One cent is ten thousandths: 1250 cents become 12500 and show as 12.50.
  screen.received = store::CentsTextOfThousandths(screen.receivedCents * 10);
  screen.change = store::CentsTextOfThousandths(screen.changeCents * 10);
  return screen;
}

}  // namespace display
