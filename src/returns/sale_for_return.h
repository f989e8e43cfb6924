#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "returns/line_goods.h"
#include "store/database.h"

// A stored sale as a return sees it: its lines with what was sold, what earlier returns took
// back and what is left, and the money and points earlier returns gave back. Only reads.
namespace returns {

// Quantities are counted in thousandths, so 2.5 − 0.5 − 2 leaves exactly nothing.
qint64 Thousandths(double quantity);
QString QuantityText(qint64 thousandths);

struct ReturnableLine : LineGoods {
  int position = 0;  // 1 for the sale's first stored line, in table order
  QString subtotal;  // 单项合计
  // What the customer paid for the whole line, in thousandths: 单项合计 less the line's share
  // of the savings on the whole sale (满减, sale discounts). Read only when the sale has its
  // savings by line (SaleForReturn::savingsByLine).
  qint64 money = 0;
  bool selfBarcode = false;  // sold by the piece: the quantity is in 自拆分
  bool weighed = false;      // sold by weight: any part of the weight may come back
  qint64 sold = 0;      // thousandths
  qint64 returned = 0;  // thousandths, over every earlier return
  qint64 Left() const { return sold - returned; }
  // Goods sold in whole units are taken back in whole units only.
  bool WholeOnly() const { return !weighed && sold % 1000 == 0; }
};

struct SaleForReturn {
  QString number;
  QDateTime time;
  QString totalAmount;
  QString operatorName;
  QString card;    // 客户卡号, empty for a sale without a member
  qint64 points = 0;  // 本单积分
  QList<ReturnableLine> lines;
  // The sale stored what each line was charged and its share of the whole-sale savings
  // (<year>销售优惠): a line then comes back at its own money. Sales stored before that
  // share the money of the whole sale over its lines.
  bool savingsByLine = false;
  // The member's card as it stands now: switched off, it takes no money back; its points.
  bool cardSwitchedOff = false;
  qint64 memberPoints = 0;
  // The sale's payment records (none for a sale taken without the payment window).
  struct Paid {
    QString way;
    qint64 cents = 0;
  };
  QList<Paid> payments;
  qint64 storedValuePaidCents = 0;  // taken from the member's balance for this sale
  // What earlier returns of this sale gave back.
  qint64 refundedCents = 0;
  qint64 pointsTakenBack = 0;
  QHash<QString, qint64> refundedByWay;

  bool FullyReturned() const;
};

// The sale number as scanned or typed: blanks around it and full-width digits do not count.
QString CleanSaleNumber(const QString &typed);

// The sale with this number for a return made at moment, read in one state of the
// database (inside the caller's transaction when there is one). Nothing, with *problem set
// (without "错误："), when the number is empty or unknown, the sale is of another year than
// moment's, or everything of it was returned already.
std::optional<SaleForReturn> LoadSaleForReturn(store::Database &db, const QString &saleNumber,
                                               const QDateTime &moment, QString *problem);

// Today's sales for the choice in the return window, newest first: number, time and total.
struct SaleChoice {
  QString number;
  QString time;
  QString totalAmount;
};
QList<SaleChoice> SalesOfDay(store::Database &db, const QDate &day);

inline const QString SaleNumberMissing = QStringLiteral("请扫描或输入销售单号。");
inline const QString SaleUnknown = QStringLiteral("没有找到销售单%1。");
inline const QString SaleOfOtherYear =
    QStringLiteral("销售单%1是%2年的销售，只能退今年（%3年）的销售。");
inline const QString SaleFullyReturned = QStringLiteral("销售单%1的商品已全部退货。");

}  // namespace returns
