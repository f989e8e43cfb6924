#pragma once

#include <QObject>
#include <QList>
#include <optional>

#include "discounts/counter_discount.h"
#include "operators/action_records.h"
#include "operators/session.h"
#include "sales/checkout.h"
#include "sales/sale_grid_view.h"
#include "store/shop.h"
#include "ui/main_form.h"

// The counter's discounts and round-off: the line discount (F5), the sale discount
// (Shift+F5) and 抹零 (F9) on the sale grid, each within the cashier's limit or approved by
// the owner at the till, and the last look at them when the sale is checked out.
namespace discounts {

class DiscountPanel : public QObject {
  Q_OBJECT
 public:
  DiscountPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                sales::SaleGridView &grid, QObject *parent = nullptr);

  // A discount on the current line (the last scanned when none is picked).
  void GiveLineDiscount();
  // A discount on the whole sale.
  void GiveSaleDiscount();
  // Rounds the sale off by the shop's setting, or takes the round-off off again.
  void RoundOff();

  // At checkout, before the money is asked: the round-off of the shop's setting when it comes
  // by itself, then every discount on the sale checked against the limits and approvals.
  // False (and why said) when the checkout must not go on; else the sale receives its
  // discounts and *approvals what is to be recorded.
  bool ReadyForCheckout(sales::Sale &sale, QList<operators::ActionRecord> *approvals);

 private:
  void SetStatus(const QString &text);
  // Whether a saving of saved out of base may stand: within the limit, or approved by the
  // owner now (then *approval holds it). False, and the refusal said, when not.
  bool Allowed(const CounterDiscount &d, qint64 saved, qint64 base,
               std::optional<operators::OwnerApproval> *approval);
  // Whether a discount stands at checkout as the sale is now.
  bool StillAllowed(const CounterDiscount &d, qint64 saved, qint64 base);
  CounterDiscount Given(CounterDiscount d) const;

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  sales::SaleGridView &m_grid;
};

inline const QString NoLinesMessage = QStringLiteral("错误：本单还没有商品，不能打折。");

}  // namespace discounts
