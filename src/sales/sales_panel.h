#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "discounts/discount_panel.h"
#include "members/counter_panel.h"
#include "sales/chooser_dialog.h"
#include "sales/sale_grid_view.h"
#include "sales/stock_record.h"
#include "scale/counter_scale.h"
#include "operators/session.h"
#include "store/shop.h"
#include "weighed/weighed_goods.h"
#include "ui/main_form.h"

namespace sales {

// The sale panel (content page 0): sale grid, barcode lookup, chooser and checkout. The
// member at the counter (CounterPanel) prices the lines and joins the checkout.
class SalesPanel : public QObject {
  Q_OBJECT
 public:
  SalesPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
             members::CounterPanel &counter,
             QObject *parent = nullptr);

  // Start-up: columns, widths, colours and titles of the sale grid.
  void SetUpSaleGrid();
  // Computes the next sale number and shows it in saleNumberLabel.
  void ShowNextSaleNumber();

  // "查询" and Enter in the barcode box.
  void QueryBarcode();
  // The lookup with the cashier pricing unpriced goods in the two dialogs.
  QString LookUpBarcode(const QString &barcode);
  // Text changed in the name box.
  void SearchByName(const QString &text);
  // An entry of the name list picked.
  void AddSearchEntry();
  // "结  算".
  void Checkout();
  // "取  消".
  void ClearSale();

  SaleGridView &Grid() { return m_grid; }
  // The line discount, the sale discount and 抹零 on this sale grid.
  discounts::DiscountPanel &Discounts() { return *m_discounts; }
  // The held sale (held::HeldSale) now on the grid, recalled and not yet checked out; empty
  // for a sale begun here. Its checkout removes the held record in the sale's own
  // transaction, and "取  消" removes it.
  const QString &RecalledSale() const { return m_recalledSale; }
  void SetRecalledSale(const QString &heldId) { m_recalledSale = heldId; }
  // Where the weight on the counter scale is read: grams of a stable reading above zero, or
  // nothing (no scale, or nothing usable on it now). Without it the cashier types weights.
  void SetScaleWeight(std::function<std::optional<qint64>()> read) { m_scaleWeight = std::move(read); }
  // Opens this till's counter scale from its settings (again, after they changed): its live
  // weight shows beside the total quantity, and weighed goods take its stable weight. Empty,
  // or why the scale could not be opened ("错误：…"); a till without a scale gets empty.
  QString OpenCounterScale();

  // Where a checked-out sale goes, and the number the next one is shown under: the shop's
  // database (StoreSale, NextSaleNumber) unless these are set. A till that can sell while its
  // server is away stores into its offline queue then. store returns the empty text or why
  // not, the stored number in *storedNumber; nextNumber the number, or empty for the usual.
  struct SaleStore {
    std::function<QString(const Sale &sale, QString *storedNumber)> store;
    std::function<QString(const QDateTime &moment)> nextNumber;
  };
  void SetSaleStore(SaleStore saleStore) { m_saleStore = std::move(saleStore); }

 signals:
  // A sale was stored under number, as checked out (its receipt may now be printed).
  void SaleStored(const QString &number, const sales::Sale &sale);
  // The checkout asks for the money: the total the customer is to pay.
  void PaymentDue(const QString &totalAmount);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void SetStatus(const QString &text);
  // A scan of one of the shop's scale labels: its line added, or why not said. False when the
  // code is no label and is to be looked up as a barcode.
  bool AddScaleLabel(const QString &code);
  bool AskLabelAgain(const QString &code);
  // Goods offered by a lookup go on the grid: weighed goods with their weight.
  void AddOffered(const QString &saleLineText);
  // The weight of weighed goods at the counter, in thousandths of unit: from the scale when
  // it holds a usable reading, else typed by the cashier; nothing when none was given.
  std::optional<qint64> WeightOf(const QString &name, weighed::WeightUnit unit);
  void ShowError(const store::DbError &error);
  // Prices the sale with the promotions in force at moment; true (and the cashier told)
  // when that changed a price or the total, so the checkout waits for a second look.
  bool HoldForChangedPromotions(const QDateTime &moment);
  // The owner's approval of override at the till; nothing (and the refusal said) without it.
  std::optional<operators::OwnerApproval> AskOwner(const CounterOverride &override);
  // The price of unpriced goods at the scan: asked from the cashier (the system's price only
  // offered to an operator who may see cost), then approved by an owner when the operator may
  // not price goods alone.
  std::optional<ScanPrice> PriceAtScan(const StockRecord &record);
  // The second wall at checkout: every price below the system's and every quantity of 0 or
  // below on the grid is allowed by the operator's right or an owner's approval. False (and
  // the first line in the way said) when not; else *approvals receives what is to be recorded.
  bool OverridesAllowed(QList<operators::ActionRecord> *approvals);
  // The member part and the payment of the sale: the payment window when the option is on,
  // else the member's stored-value question. False when the checkout must not go on.
  bool TakePayment(Sale &sale);
  // The round-off at checkout and the discounts' limits (discounts::DiscountPanel).
  bool DiscountsReady(Sale &sale);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  members::CounterPanel &m_counter;
  SaleGridView m_grid;
  std::unique_ptr<discounts::DiscountPanel> m_discounts;
  AlertSound m_sound;
  // The last lookup with several goods, as the chooser lists it.
  QString m_chooserResult;
  // Why the last lookup added nothing, when the owner refused a price at the scan.
  QString m_lookUpRefusal;
  std::function<std::optional<qint64>()> m_scaleWeight;
  std::unique_ptr<scale::CounterScale> m_counterScale;
  QString m_recalledSale;
  SaleStore m_saleStore;
};

}  // namespace sales
