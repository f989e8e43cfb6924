#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "held/held_sale.h"

// "取单": the till's held sales, the oldest first: when each was held, by whom, its number of
// lines, its total, the member, and a flag for one held over a day or recalled and never
// checked out. Enter (or a double click) brings the chosen one back; "删除挂单" asks drop,
// which says whether it dropped it.
namespace held {

class HeldSalesDialog : public QDialog {
  Q_OBJECT
 public:
  HeldSalesDialog(const QList<HeldSale> &sales, const QDateTime &now,
                  std::function<bool(const HeldSale &)> drop, QWidget *parent = nullptr);

  // The number of the held sale chosen; empty when none was.
  QString ChosenId() const { return m_chosen; }

 private:
  void Choose();
  void DropCurrent();

  QList<HeldSale> m_sales;
  std::function<bool(const HeldSale &)> m_drop;
  QTreeWidget *heldList = nullptr;
  QPushButton *recallButton = nullptr;
  QPushButton *dropButton = nullptr;
  QPushButton *closeButton = nullptr;
  QString m_chosen;
};

}  // namespace held
