#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "reorder/stock_levels.h"
#include "store/database.h"

// Goods sent back to their supplier (退货给供应商): picked from a stored purchase, or free
// (any goods bought from that supplier). Stock goes down; the supplier owes the money back.
//
// The weighted purchase price (综合进价) and the purchase price (进价) of the goods stay as
// they were: the goods leave the stock at what the stock counts them at, so no other unit's
// cost changes. A return price that differs from the weighted price (the supplier takes them
// back cheaper, or refunds what the purchase paid) changes only the money owed back; the
// document keeps both, the return's 总金额 at the return price and its 成本金额 at the
// weighted price, so the difference stays visible.
namespace reorder {

struct SupplierReturnLine {
  QString barcode;
  QString name;
  QString quantity;  // as typed: pieces whole, weighed goods to the gram
  QString price;     // the return price per unit as typed; empty: the price it was bought at
};

struct SupplierReturnRequest {
  QString purchaseNumber;  // the purchase the goods come from; empty for a free return
  QString supplier;        // for a free return (from the purchase otherwise)
  QList<SupplierReturnLine> lines;
  QString note;
  QString operatorName;
  QDateTime time;
};

struct SupplierReturnOutcome {
  QString number;
  qint64 amount = 0;  // thousandths owed back by the supplier
  qint64 cost = 0;    // thousandths of stock value taken out, at the weighted price
};

// What of a goods may still go back: bought (from the purchase, or from the supplier in all
// years) less what earlier returns sent back. Quantities in thousandths.
struct ReturnableGoods {
  QString category;
  QString brand;
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  qint64 bought = 0;
  qint64 returned = 0;
  qint64 price = 0;  // the purchase price of the newest line, thousandths
  qint64 Left() const { return bought - returned; }
};

inline const QString NoReturnSupplierMessage = QStringLiteral("错误：未选择供货商。");
inline const QString NoReturnLinesMessage = QStringLiteral("错误：没有要退给供货商的商品。");
inline const QString PurchaseNotFoundMessage = QStringLiteral("错误：找不到进货单%1。");
inline const QString NotInPurchaseMessage = QStringLiteral("错误：进货单%1中没有“%2”。");
inline const QString NeverBoughtMessage = QStringLiteral("错误：没有从“%1”进过“%2”。");
inline const QString ReturnQuantityMessage =
    QStringLiteral("错误：“%1”的退货数量“%2”不是大于0的数字（最多三位小数）。");
inline const QString ReturnQuantityWholeMessage =
    QStringLiteral("错误：“%1”按件退货，数量须为整数。");
inline const QString ReturnPriceMessage =
    QStringLiteral("错误：“%1”的退货价“%2”不是不小于0的金额（最多三位小数）。");
inline const QString ReturnAboveBoughtMessage =
    QStringLiteral("错误：“%1”退货%2，超过可退数量%3（进货%4，已退%5）。");
inline const QString ReturnAboveStockMessage =
    QStringLiteral("错误：“%1”库存只有%2，不能退%3（请先盘点）。");
inline const QString ReturnNoStockMessage = QStringLiteral("错误：库存中没有“%1”，无法退货。");

// The goods of purchase number with what may still go back, in the order of its lines (a
// goods on several lines once). *supplier receives the purchase's supplier. Empty with
// *problem set when there is no such purchase.
QList<ReturnableGoods> ReturnableFromPurchase(store::Database &db, const QString &number,
                                              QString *supplier, QString *problem);
// Every goods bought from supplier in any year, with what may still go back.
QList<ReturnableGoods> ReturnableFromSupplier(store::Database &db, const QString &supplier);

// Checks the request against what was bought and stores it in one transaction: header,
// lines, stock down, the summaries netted. The empty text when stored, else "错误：…" and
// nothing stored. Another till's return a moment earlier counts against what is left.
QString StoreSupplierReturn(store::Database &db, const SupplierReturnRequest &request,
                            SupplierReturnOutcome *outcome = nullptr);

// The money each supplier owes back for the goods returned to it (every year), by supplier
// name in the order first returned to. Thousandths.
QList<std::pair<QString, qint64>> OwedBackBySupplier(store::Database &db);

// "提示：…" after a stored return.
QString SupplierReturnDoneText(const SupplierReturnOutcome &outcome, const QString &supplier);

}  // namespace reorder
