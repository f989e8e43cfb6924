#pragma once

#include <QObject>
#include <QString>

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
  // Prices lines at percent of their selling price (a member's class rate; 100 for none):
  // lines on the grid and lines added later. A price the cashier typed is kept.
  void SetPriceRate(int percent);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QString Text(int row, int column) const;
  void SetText(int row, int column, const QString &text);
  void FormatLineBlock(int firstRow);
  void ShowContextMenu(const QPoint &globalPos);

  ui::SalesPage &m_page;
  int m_ratePercent = 100;
};

}  // namespace sales
