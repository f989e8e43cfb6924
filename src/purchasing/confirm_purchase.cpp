/*
 * Checks a finished purchase document and writes it to the tables of the year it is stored in.
 * CheckPurchase gives the early refusals; StorePurchase then makes sure the year's tables exist
 * and runs WritePurchase in a transaction. WritePurchase settles the automatic number, tests both
 * numbers again, and writes header, lines, stock and summaries under that number. Callers tell the
 * results apart by text: an empty message means success from the first two, while an empty number
 * from WritePurchase means a number was taken.
 */
#include "purchasing/confirm_purchase.h"

#include "purchasing/add_purchase_line.h"
#include "purchasing/purchase_totals.h"
#include "purchasing/stock_in.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "summaries/document_summaries.h"

namespace purchasing {

namespace {

QString PurchaseTable(const QDateTime &moment) {
  return store::YearTableName(moment.date().year(), store::PurchasesSuffix);
}

bool NumbersOccupied(store::Database &db, const QString &table, const PurchaseDocument &d) {
  // The test against '' keeps purchases without a manual number from counting as duplicates of
  // each other.
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE (\"货单号\" = ?1 AND ?1 <> '') "
                                   "OR \"自动单号\" = ?2 LIMIT 1")
                        .arg(store::Quoted(table)),
                    {d.manualNumber, d.autoNumber})
              .isEmpty();
}

void WriteHeader(store::Database &db, const QString &table, const PurchaseDocument &d,
                 const QDateTime &moment) {
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\",\"货单号\",\"供货商\",\"品类数\",\"总金额\","
                         "\"录入时间\",\"操作员\") VALUES (?1,?2,?3,?4,?5,?6,?7)")
              .arg(store::Quoted(table)),
          {d.autoNumber, d.manualNumber, d.supplier, store::IntegerText(int(d.lines.size())),
           PurchaseMoneyText(d.lines), store::DateTimeText(moment),
           // Without accounts the column stays unwritten, as it always was.
           d.operatorName.isEmpty() ? QVariant() : QVariant(d.operatorName)});
}

}  // namespace

QString CheckPurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment) {
  // The cheap checks on the document come first; the database is asked only about a manual number
  // that was given.
  if (document.supplier.isEmpty()) return NoSupplierMessage;
  if (document.lines.isEmpty()) return NoLinesMessage;
  // Lines merged into one can reach a total the books cannot hold, and so can their sum.
  for (const PurchaseLine &line : document.lines) {
    if (!store::IsFiniteAmount(line.value(LineTotalColumn))) return AmountMessage;
  }
  if (!store::IsFiniteAmount(PurchaseMoneyText(document.lines))) return AmountMessage;
  if (!document.manualNumber.isEmpty() &&
      !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"货单号\" = ?1 LIMIT 1")
                     .arg(store::Quoted(PurchaseTable(moment))),
                 {document.manualNumber})
           .isEmpty()) {
    return ManualNumberUsedMessage;
  }
  return {};
}

QString StorePurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment, QString *storedNumber, bool *pricesKept) {
  const int year = moment.date().year();
  try {
    store::EnsureYearTables(db, year);
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  QString stored;
  bool kept = false;
  const QString failure = store::RunInTransaction(db, [&] {
    // A retried attempt decides afresh.
    stored = WritePurchase(db, document, moment, &kept);
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  // An empty number without a failure means the transaction ran but found a number occupied. The
  // output pointers are set past this point, so they stay untouched when nothing was stored.
  if (stored.isEmpty()) return NumberOccupiedMessage;
  if (storedNumber != nullptr) *storedNumber = stored;
  if (pricesKept != nullptr) *pricesKept = kept;
  return {};
}

QString WritePurchase(store::Database &db, const PurchaseDocument &document,
                      const QDateTime &moment, bool *pricesKept) {
  const int year = moment.date().year();
  const QString headerTable = PurchaseTable(moment);
  const QString lineTable = store::YearTableName(year, store::PurchaseLinesSuffix);
  bool kept = false;
  PurchaseDocument settled = document;
  settled.autoNumber = store::SettlePurchaseNumber(db, document.autoNumber, moment);
  // Must precede the first write: this returns without throwing, so the caller's transaction is
  // not undone by it.
  if (NumbersOccupied(db, headerTable, settled)) return {};
  WriteHeader(db, headerTable, settled, moment);
  for (const PurchaseLine &line : settled.lines) {
    WritePurchaseDetail(db, lineTable, settled.autoNumber, settled.manualNumber, line);
    // StockIn stands left of || so that it runs for each line; the other way round, the first line
    // with kept prices would stop the later ones from reaching stock.
    kept = StockIn(db, line, document.keepPrices) || kept;
  }
  // The summaries are built from the purchase as stored, so the header and lines have to be
  // written by now.
  summaries::ApplyPurchase(db, year, summaries::ReadStoredPurchase(db, year, settled.autoNumber), 1,
                          settled.tillId);
  // A DbError thrown here leaves WritePurchase before it returns a number, so the caller can undo
  // the whole purchase.
  if (document.alongside) document.alongside(db, settled.autoNumber);
  if (pricesKept != nullptr) *pricesKept = kept;
  return settled.autoNumber;
}

QString PurchaseSavedText(const QString &shownNumber, const QString &storedNumber) {
  if (storedNumber == shownNumber) return PurchaseSavedMessage;
  return PurchaseSavedMessage + QStringLiteral("进货单号已按保存时间改为%1。").arg(storedNumber);
}

QString PricesKeptText(const QString &shownNumber, const QString &storedNumber) {
  QString text = QStringLiteral(
      "提示：进货已保存，商品的售价和批发价保持不变（改价需店主在调价页调整）。");
  if (storedNumber != shownNumber) text += QStringLiteral("进货单号已按保存时间改为%1。").arg(storedNumber);
  return text;
}

}  // namespace purchasing
