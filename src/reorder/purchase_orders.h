#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "purchasing/purchase_columns.h"
#include "reorder/purchase_suggestions.h"
#include "spreadsheets/sheet_table.h"
#include "store/database.h"

// Purchase orders (采购单): the suggestions taken over, one order per supplier, stored as a
// draft to print or send to the supplier, and later taken into stock as a purchase whose
// lines it fills in. The purchase marks the order as taken in, in the purchase's transaction.
namespace reorder {

inline const QString DraftOrderState = QStringLiteral("草稿");
inline const QString ReceivedOrderState = QStringLiteral("已入库");

struct OrderLine {
  QString category;
  QString brand;
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  qint64 price = 0;     // thousandths of a yuan per unit
  qint64 quantity = 0;  // thousandths of the unit
  qint64 stock = 0;     // when ordered
  StockLevel level;
  QString reason;
  qint64 Amount() const;
};

struct PurchaseOrder {
  QString number;
  QString supplier;
  QString time;
  QString operatorName;
  QString state;
  QString purchaseNumber;  // the purchase it was taken in by
  QList<OrderLine> lines;
  qint64 Amount() const;
};

inline const QString OrderQuantityMessage =
    QStringLiteral("错误：“%1”的采购数量须为大于0的数字，最多三位小数。");
inline const QString NothingToOrderMessage = QStringLiteral("错误：没有选中要采购的商品。");
inline const QString OrderNotFoundMessage = QStringLiteral("错误：找不到采购单%1。");
inline const QString OrderTakenMessage = QStringLiteral("错误：采购单%1已入库（进货单%2）。");
inline const QString OrderWithoutSupplierMessage =
    QStringLiteral("错误：“%1”没有进货记录，不知向哪家供货商采购，请先从进货页进一次货。");

// Stores one draft order per supplier of picked, in one transaction; *numbers receives their
// numbers in the order of the suppliers. The empty text, or "错误：…" and nothing stored.
QString StoreOrders(store::Database &db, const QList<Suggestion> &picked,
                    const QString &operatorName, const QDateTime &moment,
                    QStringList *numbers = nullptr);

// The order of that number, with its lines; none when there is no such order.
std::optional<PurchaseOrder> ReadOrder(store::Database &db, const QString &number);
// Every order still a draft, of every year, oldest first (lines not read).
QList<PurchaseOrder> DraftOrders(store::Database &db);

// The order as a table for the supplier: a CSV or .xlsx through reports::WriteTableFile, or
// printed.
spreadsheets::SheetTable OrderSheet(const PurchaseOrder &order);
// The order as a page of text to print: header, lines and total.
QString OrderPrintText(const PurchaseOrder &order);

// The order's lines as purchase lines, to fill the purchase page: today's selling and
// wholesale prices from the stock, the order's purchase price and quantity.
QList<purchasing::PurchaseLine> OrderPurchaseLines(store::Database &db, const PurchaseOrder &order);

// What a purchase taking the order in writes beside it (purchasing::PurchaseDocument::
// alongside): the order marked received under the purchase's number, at moment. Throws
// store::DbError when the order is gone or was taken in already (another till).
std::function<void(store::Database &, const QString &)> MarkOrderTakenIn(const QString &orderNumber,
                                                                          const QDateTime &moment);

// The order taken into stock as it stands: a purchase of its lines (numbered for moment),
// the order marked, all in one transaction. The empty text, or "错误：…"; *purchaseNumber
// receives the stored purchase's number.
QString TakeOrderIntoStock(store::Database &db, const QString &orderNumber,
                           const QString &operatorName, const QDateTime &moment, int tillId,
                           bool keepPrices, QString *purchaseNumber = nullptr);

}  // namespace reorder
