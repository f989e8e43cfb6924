#pragma once

#include <QList>
#include <QStringList>

// The value of the stock at the purchase price: the sum of the stock records' 小计 (each the
// quantity at the weighted purchase price), exact in thousandths of a yuan. Cost: the panels
// show it only to whom may see cost.
namespace figures {

// The sum of the valueColumn cells of stock lines (as the stock list shows them); a line
// without that column adds nothing.
qint64 StockValue(const QList<QStringList> &lines, int valueColumn);

// "货值：1234.56元", to the cent.
QString StockValueText(qint64 thousandths);

}  // namespace figures
