#pragma once

#include <QObject>
#include <QString>

#include "held/held_sale.h"
#include "members/counter_panel.h"
#include "operators/session.h"
#include "sales/sales_panel.h"
#include "store/shop.h"
#include "ui/main_form.h"

// 挂单 and 取单 on the sale page: the sale on the grid parked for later, with its member, and
// a parked sale of this till brought back, priced again.
namespace held {

class HeldPanel : public QObject {
  Q_OBJECT
 public:
  HeldPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
            sales::SalesPanel &sales, members::CounterPanel &counter, QObject *parent = nullptr);

  // "挂 单" (F6): the sale on the grid is stored as held and the grid emptied for the next
  // customer. A recalled sale goes back into its own record.
  void Hold();
  // "取 单" (F7): the list of this till's held sales, the one chosen brought back. Refused
  // while the grid has lines: they would be mixed into another customer's sale.
  void Recall();
  // Brings the held sale id back onto the empty grid: its lines whose goods are still in
  // stock, priced as the counter prices now (a changed price is told), and its member.
  void RecallHeld(const QString &id);
  // The owner drops a held sale from the list, after a confirmation; true when dropped.
  bool Drop(const HeldSale &sale);

 private:
  void SetStatus(const QString &text);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  sales::SalesPanel &m_sales;
  members::CounterPanel &m_counter;
};

inline const QString NothingToHoldMessage = QStringLiteral("错误：本单还没有商品，不能挂单。");
// Name the keys of the counter's table.
QString RecallOverSaleMessage();
QString HeldDoneMessage(int heldAtTill);
inline const QString NoHeldSalesMessage = QStringLiteral("提示：本收银台没有挂单。");

}  // namespace held
