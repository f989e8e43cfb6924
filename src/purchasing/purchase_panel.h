#pragma once

#include <QObject>
#include <functional>

#include "purchasing/purchase_columns.h"

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QListWidgetItem;

namespace purchasing {

// The purchase panel (content page 2): form, quick search, purchase list, confirmation.
class PurchasePanel : public QObject {
  Q_OBJECT
 public:
  PurchasePanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);
  // Caption of purchaseForm := "进货单号：" + NextPurchaseNumber.
  void ShowPurchaseNumber();

  enum class LineOutcome { NothingToAdd, Refused, Listed };
  // The typed line into the purchase list (leaving quantityBox).
  LineOutcome AddPurchaseLine();
  // Whether the goods with this barcode are sold by weight.
  bool IsWeighed(const QString &barcode);
  // "确  定": stores the listed purchase.
  void ConfirmPurchase();
  // The purchase list becomes lines from supplier (a purchase order taken in), with what the
  // confirmation writes beside the purchase (alongside, in its transaction); the list can
  // still be changed before "确  定". Cancelling or a stored purchase forgets it.
  void FillLines(const QString &supplier, const QList<PurchaseLine> &lines,
                 std::function<void(store::Database &, const QString &)> alongside);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void SetStatus(const QString &text);
  // Runs a handler; a database failure is shown as "错误：" + reason instead of ending it.
  template <class Fn>
  void Guarded(Fn &&handler);

  void FillSuppliers();
  void ShowSupplierBusiness(int index);
  void BarcodeLookup();
  void QuickSearch(const QString &text);
  void QuickPick(QListWidgetItem *item);
  void PickQuickSearchLine(int number);  // F1 … F4
  void EmptyLineInputs();
  void ShowPurchaseMenu(int row, const QPoint &globalPos);
  void MarkGift(int row);
  void DeleteLine(int row);
  void ShowTotals(bool afterDeletion);
  void CancelPurchase();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  bool m_addingLine = false;  // a question of AddPurchaseLine takes the focus from its box
  std::function<void(store::Database &, const QString &)> m_alongside;  // see FillLines
  QMetaObject::Connection m_forgetOrder[2];
};

}  // namespace purchasing
