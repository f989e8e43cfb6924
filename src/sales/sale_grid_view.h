#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QTableWidgetItem>
#include <functional>
#include <optional>

#include "discounts/counter_discount.h"
#include "discounts/round_off.h"
#include "promotions/counter_pricing.h"
#include "promotions/promotion_sale.h"
#include "sales/checkout.h"
#include "sales/counter_overrides.h"
#include "sales/sale_line_state.h"
#include "sales/sale_line_text.h"
#include "sales/weighed_line.h"
#include "ui/sales_page.h"

// The sale in progress on saleGrid: a heading row, then one block of three rows per line,
// the newest on top, with the totals above the grid. Nothing of it is stored before checkout.
namespace sales {

// The gate of the cashier's edits that need a right of their own (a price below the system's,
// a quantity of 0 or below). allowedAlone: whether the operator may make it without anyone's
// word; askOwner: the owner's approval at the till, nothing when refused (askOwner says why).
struct OverrideGate {
  std::function<bool(OverrideKind)> allowedAlone;
  std::function<std::optional<operators::OwnerApproval>(const CounterOverride &)> askOwner;
};

// A price or quantity on the grid, as it stands, that needs a right or an owner's word, with
// the approval given for it at the till, if any.
struct LineOverride {
  CounterOverride override;
  std::optional<operators::OwnerApproval> approval;
};

class SaleGridView : public QObject {
  Q_OBJECT
 public:
  explicit SaleGridView(ui::SalesPage &page, QObject *parent = nullptr);

  // Columns, widths, heading row and look; called once at start-up.
  void SetUpSaleGrid();
  // Adds the goods of a SaleLineText as a new top line, or raises the quantity of the line
  // with the same barcode and name. The totals are left to RefreshSaleTotals.
  void AddSaleLine(const QString &saleLineText);
  // Adds weighed goods as a new top line of their own with the weight (and, from a scale
  // label, the label's amount). The totals are left to RefreshSaleTotals.
  void AddWeighedLine(const QString &saleLineText, const WeighedLine &weighedLine);
  // The weighing of line k (1 = top); nothing for a line sold by the piece.
  std::optional<WeighedLine> WeighedOf(int k) const;
  // Whether a line came from the scale label with this barcode.
  bool HasLabel(const QString &labelCode) const;
  // Where an edit the grid refuses outright (a weight that is no weight) is told.
  void SetCashierMessages(std::function<void(const QString &)> tell) {
    m_tellCashier = std::move(tell);
  }
  void RecomputeSubtotals();
  QString SaleTotalAmountText() const;
  QString SaleTotalQuantityText() const;
  // What the sale saves against the selling prices: the member's rate, the promotions and the
  // 满减, as the sale's lines record them (sales::LineSavings). "0" when nothing is saved.
  QString SaleSavingsText() const;
  void RefreshSaleTotals();
  int LineCount() const;
  // Line k, 1 = top (newest).
  SoldLine LineFields(int k) const;
  // Lines top first, as checkout stores them.
  QList<SoldLine> Lines() const;
  // Removes the line of the grid's current row.
  void DeleteSaleLine();
  // Opens the editor of the unit price (price) or quantity cell of the current line, or of
  // the newest line when none is current: the cashier types over the selected figure. False
  // when the sale has no lines.
  bool EditLineCell(bool price);
  // Empties the sale: barcode box, lines and totals; focus back to the barcode box.
  void ClearSale();
  // Only a line's unit price and quantity may be edited.
  static bool EditGuard(int row, int column);
  // The type a line's figure is drawn in: the cell's own, made smaller only as far as the
  // whole figure needs to fit the column, so "128.80" never shows as "12…".
  static QFont FigureFont(const QFont &cellFont, const QString &figure, int columnWidth);
  // Prices lines at percent of their selling price (a member's class rate; 100 for none):
  // lines on the grid and lines added later. A price the cashier typed is kept.
  void SetPriceRate(int percent);

  // Promotions price the lines the cashier did not price: the best of the member's rate
  // and the promotions in force (see promotions::CounterPricing). Without it, only the rate.
  void SetPricing(promotions::CounterPricing *pricing) { m_pricing = pricing; }
  // Prices every line again with the promotions as last refreshed. True when a price or
  // the total changed.
  bool RepriceLines();
  // Reads the promotions in force at moment and prices the lines with them: true when a
  // price or the total changed (the cashier must see the new amount before checking out).
  bool RefreshPromotions(const QDateTime &moment);
  // What the promotions give on the sale as it stands; nothing when they give nothing.
  std::optional<promotions::PromotionCharge> PromotionCharge() const;

  // Without a gate every edit goes in, as in a shop without accounts.
  void SetOverrideGate(OverrideGate gate) { m_gate = std::move(gate); }
  // The end of a cashier's edit of a price or quantity cell, before the typed text goes in:
  // true lets it in. An edit the gate does not allow alone is kept out (the cell keeps its
  // value) and the owner is asked just after the editor closes; on an approval the typed text
  // goes in with the approval kept on the cell. Any edit that goes in drops the cell's
  // earlier approval: an approval is for the one change it was given for.
  bool AcceptEdit(const QModelIndex &index, const QString &typed);
  // Discounts (discounts::CounterDiscount). The line of the grid's current row, 1 = top; 0
  // when no line is current.
  int CurrentLine() const;
  // Puts d on line k (or takes it off with nothing) and prices the line again: empty, or
  // "错误：…" when it cannot stand on the line (a new price above the price); then the line
  // keeps what it had.
  QString SetLineDiscount(int k, const std::optional<discounts::CounterDiscount> &d);
  std::optional<discounts::CounterDiscount> LineDiscountOf(int k) const;
  // Line k's subtotal before its discount, and what its discount takes off, in thousandths.
  qint64 LineAmountBeforeDiscount(int k) const;
  qint64 LineDiscountSaving(int k) const;
  // The discount on the whole sale (its amount worked out from the sale as it stands) and the
  // round-off: the same forms, the totals refreshed. Empty or "错误：…" as above.
  QString SetSaleDiscount(const std::optional<discounts::CounterDiscount> &d);
  const std::optional<discounts::CounterDiscount> &SaleDiscount() const { return m_saleDiscount; }
  void SetRoundOff(const std::optional<discounts::CounterDiscount> &d, discounts::RoundOffMode mode);
  const std::optional<discounts::CounterDiscount> &RoundOff() const { return m_roundOff; }
  // The sale's amount after its lines' savings and the 满减, before the sale discount; and
  // after that discount, before the round-off. Thousandths.
  qint64 AmountBeforeSaleDiscount() const;
  qint64 AmountBeforeRoundOff() const { return AmountBeforeSaleDiscount() - m_saleDiscountAmount; }
  qint64 SaleDiscountAmount() const { return m_saleDiscountAmount; }
  qint64 RoundOffAmount() const { return m_roundOffAmount; }
  // What the round-off of mode would leave off the sale as it stands.
  qint64 RoundOffPartNow(discounts::RoundOffMode mode) const;

  // The prices below the system's and the quantities of 0 or below on the grid, top line
  // first. An approval covers its cell while the value stays at or above the one approved (a
  // rescan raises a quantity).
  QList<LineOverride> Overrides() const;

  // Every line as a value, top first (sales::SaleLineState), to be put back later.
  QList<SaleLineState> LineStates() const;
  // The lines as new top lines, in the order given (the first on top), each priced as the
  // grid prices now: the selling price given, the rate and promotions in force; a price the
  // cashier typed, a discount and an owner's word on a cell kept. The totals are left to
  // RefreshSaleTotals.
  void PutBackLines(const QList<SaleLineState> &lines);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QString Text(int row, int column) const;
  void SetText(int row, int column, const QString &text);
  void FormatLineBlock(int firstRow);
  // A new top line of the goods with quantity, unpriced.
  void InsertLine(const SaleLine &line, const QString &quantity);
  // Why typed may not become the quantity of a weighed line; empty when it may (and for
  // a line sold by the piece).
  static QString WeightEditRefusal(const QTableWidgetItem *quantity, const QString &typed);
  // Prices line k (1 = top) and writes its subtotal and promotion note.
  void PriceLine(int k);
  void ShowSpendSaving();
  void ShowContextMenu(const QPoint &globalPos);
  // The override an edit of the cell at row, column to typed would be; nothing when none.
  std::optional<CounterOverride> OverrideOfEdit(int row, int column, const QString &typed) const;
  void AskOwnerFor(const QPersistentModelIndex &at, const QString &typed,
                   const CounterOverride &override);
  // The goods' columns fill the grid's width left of the figures (never narrower than drawn).
  void FitGoodsColumn();
  // Works out the amounts of the sale discount and the round-off from the lines.
  void UpdateWholeSaleDiscounts();
  // The texts of the 满减, the sale discount and the round-off above the grid.
  void ShowWholeSaleSavings();

  ui::SalesPage &m_page;
  int m_ratePercent = 100;
  promotions::CounterPricing *m_pricing = nullptr;
  // The 满减 of the sale as last totalled.
  std::optional<promotions::SpendSaving> m_spendSaving;
  OverrideGate m_gate;
  std::optional<discounts::CounterDiscount> m_saleDiscount;
  std::optional<discounts::CounterDiscount> m_roundOff;
  discounts::RoundOffMode m_roundOffMode = discounts::RoundOffMode::None;
  qint64 m_saleDiscountAmount = 0;
  qint64 m_roundOffAmount = 0;
  std::function<void(const QString &)> m_tellCashier;
};

inline const QString LabelWeightFixedMessage =
    QStringLiteral("错误：条码秤标签的重量和金额不能修改；请删除此行后重新称重。");

}  // namespace sales
