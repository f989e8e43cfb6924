#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "returns/refund_plan.h"
#include "returns/sale_for_return.h"
#include "store/database.h"

// Taking (part of) a sale back: the return document in <year>退货单 and <year>退货详单 under a
// number of its own, the goods back in stock, the member's points and spending reversed and
// the stored value refunded, and the refunds recorded against the sale's payment ways, all
// in one transaction.
namespace returns {

struct ReturnRequest {
  QString saleNumber;
  QDateTime time;        // the moment of the return; its year must be the sale's
  QString operatorName;  // who takes the goods back
  QMap<int, QString> quantities;  // ticked lines: position → quantity as typed
  QString till;  // where the goods come back (store::ReadTillName); none recorded when empty
};

struct ReturnOutcome {
  QString number;  // the return's own number
  qint64 refundCents = 0;
  QList<WayRefund> refunds;
  qint64 points = 0;  // taken back from the member
};

// The typed quantities checked against what each line has left; the quantities in
// thousandths, or the empty map with *problem set (without "错误：").
ReturnedQuantities ReadReturnQuantities(const SaleForReturn &sale,
                                        const QMap<int, QString> &typed, QString *problem);

// Writes the return in one transaction, checking the sale and the quantities again inside
// it (another till may have returned goods of the same sale a moment ago). Returns the empty
// text and fills *outcome, or the reason; then nothing was written.
QString StoreReturn(store::Database &db, const ReturnRequest &request,
                    ReturnOutcome *outcome = nullptr);

// The notice after a stored return, naming its number and the money to give back per way.
QString ReturnDoneText(const ReturnOutcome &outcome);

inline const QString NothingTicked = QStringLiteral("请勾选要退货的商品。");
inline const QString QuantityNotNumber = QStringLiteral("%1的退货数量“%2”不是数字。");
inline const QString QuantityZero = QStringLiteral("%1的退货数量不能为0。");
inline const QString QuantityNegative = QStringLiteral("%1的退货数量不能为负数。");
inline const QString QuantityFractional = QStringLiteral("%1按整数销售，退货数量须为整数。");
inline const QString QuantityAboveLeft = QStringLiteral("%1最多还能退%2，不能退%3。");

}  // namespace returns
