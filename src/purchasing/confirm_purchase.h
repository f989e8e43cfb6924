#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "purchasing/purchase_columns.h"
#include "store/database.h"

// Purchase confirmation: the header, the lines, the catalogue and the stock of one purchase
// document, stored together or not at all.
namespace purchasing {

struct PurchaseDocument {
  QString manualNumber;  // M: the supplier's own number, may be empty
  QString autoNumber;    // A: the number shown in the form's caption
  QString supplier;
  QList<PurchaseLine> lines;
  QString operatorName;  // the signed-in account; empty in a shop without accounts
  // An operator without the right to adjust prices takes the goods in at the prices stored:
  // the lines' 零售价 and 批发价 stay in the document but do not reach 库存表.
  bool keepPrices = false;
  // The till storing it (store::Shop::tillId), whose summary rows it adds to.
  int tillId = 1;
  // Written in the purchase's own transaction, after its lines, with the number stored (a
  // purchase order marked as taken in); it throws store::DbError to refuse the purchase.
  std::function<void(store::Database &, const QString &storedNumber)> alongside;
};

inline const QString NoSupplierMessage = QStringLiteral("错误：未选择供货商。");
inline const QString NoLinesMessage = QStringLiteral("错误：老板别耍我，没有进货保存什么啊！");
inline const QString ManualNumberUsedMessage = QStringLiteral("货单号已存在，请重新输入！");
inline const QString NumberOccupiedMessage = QStringLiteral("错误：自动单号或手动单号被占用！");
inline const QString PurchaseSavedMessage = QStringLiteral("保存成功！");

// The checks before anything is written, against the purchases of moment's year: the empty
// text when the document may be stored, else the message.
QString CheckPurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment);

// Stores the document into the year tables of moment's year in one transaction: the header,
// every line with its catalogue touch and stock-in, under the auto number settled there for
// moment (store::SettlePurchaseNumber), which *storedNumber receives. Returns the empty text
// when it landed, NumberOccupiedMessage when A or M is already stored, or "错误：" and the
// reason of a failed write (nothing is then stored). With keepPrices, *pricesKept (when
// given) says whether a line's prices differed from those kept.
QString StorePurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment, QString *storedNumber = nullptr,
                      bool *pricesKept = nullptr);

// The writing of StorePurchase inside the caller's transaction, for a purchase that must land
// with other records: the auto number settled for moment, the header, every line with its
// catalogue touch and stock-in, and the summaries. Returns the number stored, or the empty text
// when A or M is already stored (then nothing is written). The year's tables must exist
// (store::EnsureYearTables). *pricesKept as for StorePurchase. Throws store::DbError.
QString WritePurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment, bool *pricesKept = nullptr);

// The saved message when a line's prices were kept.
QString PricesKeptText(const QString &shownNumber, const QString &storedNumber);
// The saved message, naming the stored auto number when it is not the one shown.
QString PurchaseSavedText(const QString &shownNumber, const QString &storedNumber);

}  // namespace purchasing
