#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "discounts/counter_discount.h"
#include "sales/sale_line_state.h"

// A sale parked at the till (挂单): its lines as the grid had them, the member at the counter
// and the discount on the whole sale, with who parked it, when, and at which till. It stays in
// the database until it is checked out, held again or cancelled, so neither a crash, a restart
// nor a change of shift loses it.
namespace held {

struct HeldSale {
  QString id;  // 挂单号: unique across tills, made when it is first held
  int tillId = 1;
  QString till;
  QDateTime heldAt;
  QString operatorName;  // the account that held it; empty in a shop without accounts
  QString memberCard;    // the member at the counter; empty for a normal customer
  QString totalAmount;   // the total as the grid showed it
  // Recalled onto a grid and not yet checked out there: a till that ended meanwhile (a crash)
  // lists it again.
  bool onGrid = false;
  QDateTime recalledAt;
  QList<sales::SaleLineState> lines;
  std::optional<discounts::CounterDiscount> saleDiscount;
  // False when the stored lines could not be read: the sale is still listed, so the owner can
  // see it and drop it, but it cannot come back onto a grid.
  bool contentRead = true;
};

// The lines and the sale discount as one JSON text (the record's 内容), and back: false when
// the text cannot be read (the record is then listed, but cannot be brought back).
QString ContentText(const HeldSale &sale);
bool ReadContentText(const QString &text, HeldSale *sale);

// Whether a sale held at heldAt has waited longer than a day at now: the list flags it, so
// the owner sees what will never be collected.
bool HeldOverADay(const QDateTime &heldAt, const QDateTime &now);

// The texts of the 取单 list's row for sale at now: 挂单时间, 操作员, 行数, 总金额, 会员, 备注
// (over a day, recalled and not checked out, unreadable).
QStringList ListRowTexts(const HeldSale &sale, const QDateTime &now);

inline const QString HeldState = QStringLiteral("挂起");
inline const QString OnGridState = QStringLiteral("在收银");
inline const QString OverADayFlag = QStringLiteral("超过一天");
// A sale recalled before the program ended without checking it out.
inline const QString NotCheckedOutFlag = QStringLiteral("取出未结");
inline const QString UnreadableFlag = QStringLiteral("内容无法读取");

}  // namespace held
