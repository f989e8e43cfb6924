#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "promotions/counter_pricing.h"
#include "promotions/promotion_sale.h"
#include "sales/checkout.h"
#include "ui/sales_page.h"

// The sale in progress on saleGrid: a heading row, then one block of three rows per line,
// the newest on top, with the totals above the grid. Nothing of it is stored before checkout.
namespace sales {

class SaleGridView : public QObject {
  Q_OBJECT
 public:
  explicit SaleGridView(ui::SalesPage &page, QObject *parent = nullptr);

  // Columns, widths, heading row and look; called once at start-up.
  void SetUpSaleGrid();
  // Adds the goods of a SaleLineText as a new top line, or raises the quantity of the line
  // with the same barcode and name. The totals are left to RefreshSaleTotals.
  void AddSaleLine(const QString &saleLineText);
  void RecomputeSubtotals();
  QString SaleTotalAmountText() const;
  QString SaleTotalQuantityText() const;
  // What the lines at a member's (or other lowered) price save against their selling price;
  // a line priced above its selling price saves nothing. "0" when nothing is saved.
  QString SaleSavingsText() const;
  void RefreshSaleTotals();
  int LineCount() const;
  // Line k, 1 = top (newest).
  SoldLine LineFields(int k) const;
  // Lines top first, as checkout stores them.
  QList<SoldLine> Lines() const;
  // Removes the line of the grid's current row.
  void DeleteSaleLine();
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

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QString Text(int row, int column) const;
  void SetText(int row, int column, const QString &text);
  void FormatLineBlock(int firstRow);
  // Prices line k (1 = top) and writes its subtotal and promotion note.
  void PriceLine(int k);
  void ShowSpendSaving();
  void ShowContextMenu(const QPoint &globalPos);

  ui::SalesPage &m_page;
  int m_ratePercent = 100;
  promotions::CounterPricing *m_pricing = nullptr;
  // The 满减 of the sale as last totalled.
  std::optional<promotions::SpendSaving> m_spendSaving;
};

}  // namespace sales
