/*
 * Turns the quantities typed for the lines of a sale into a stored return. ReadReturnQuantities
 * checks the typed texts against a loaded sale and yields thousandths keyed by line position.
 * StoreReturn loads the sale inside its transaction, runs that check, works out the refund, the
 * points and the split over the payment ways, then writes header, lines, stock, member and
 * payments under one return number. A failed check leaves the transaction as a thrown
 * store::DbError whose text becomes the returned reason.
 */
#include "returns/take_back_sale.h"

#include <QRegularExpression>
#include <algorithm>

#include "members/member_return.h"
#include "payments/payment.h"
#include "returns/put_back_stock.h"
#include "store/document_numbers.h"
#include "store/document_tills.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/weighed_stock.h"

namespace returns {

namespace {

// Built on the first call and shared afterwards. "2", "2." and "-1.25" match; ".5" and "1.2345" do
// not. The sign is let through so that a negative quantity reaches its own message, and at most
// nine whole digits keep the value in thousandths below 10^12, well inside qint64.
const QRegularExpression &PlainQuantity() {
  // Digits with at most three decimals, optionally signed: anything else is not a quantity.
  static const QRegularExpression quantity(QStringLiteral("^[-+]?\\d{1,9}(\\.\\d{0,3})?$"));
  return quantity;
}

void WriteReturnHeader(store::Database &db, const SaleForReturn &sale, const ReturnRequest &request,
                       const ReturnedQuantities &quantities, const ReturnOutcome &outcome) {
  // Quantities are in thousandths, so lines of 1.5 and 2 add up as 1500 + 2000 = 3500. This sum
  // goes into 品类数, while 项目数 gets the number of returned lines.
  qint64 pieces = 0;
  for (const qint64 q : quantities) pieces += q;
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"原单号\", \"品类数\", \"总金额\", "
                         "\"录入时间\", \"操作员\", \"项目数\", \"客户卡号\", \"退还积分\") "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
              .arg(store::Quoted(store::YearTableName(request.time.date().year(),
                                                      store::ReturnsSuffix))),
          {outcome.number, sale.number, QuantityText(pieces),
           payments::MoneyTextOfCents(outcome.refundCents), store::DateTimeText(request.time),
           request.operatorName, store::IntegerText(quantities.size()), sale.card,
           sale.card.isEmpty() ? QString() : store::IntegerText(outcome.points)});
}

// One detail per returned line, copied from the sale's line with the returned quantity,
// then the goods back in stock.
void WriteReturnLine(store::Database &db, const SaleForReturn &sale, const ReturnRequest &request,
                     const QString &number, const ReturnableLine &line, qint64 quantity) {
  const QString quantityText = QuantityText(quantity);
  // A map holding this line alone, so that 单项合计 is valued from this line's quantity and not from
  // the whole return.
  const ReturnedQuantities one{{line.position, quantity}};
  // The quantity fills just one of two columns: 自拆分 for self-barcode goods, 数量 for the others. The
  // other column gets an empty text.
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"原单号\", \"行号\", \"商品类别\", \"品牌商标\", "
                         "\"条码\", \"商品名称\", \"单位\", \"规格型号\", \"主要参数\", \"参数\", "
                         "\"单价\", \"数量\", \"单项合计\", \"自拆分\") VALUES (?1, ?2, ?3, ?4, ?5, "
                         "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
              .arg(store::Quoted(store::YearTableName(request.time.date().year(),
                                                      store::ReturnLinesSuffix))),
          {number, sale.number, store::IntegerText(line.position), line.category, line.brand,
           line.barcode, line.name, line.unit, line.packingSize, line.mainParameter,
           line.parameter, line.price, line.selfBarcode ? QString() : quantityText,
           payments::MoneyTextOfCents(ReturnedValueCents(sale, one)),
           line.selfBarcode ? quantityText : QString()});
  // Weighed stock is changed in thousandths, and a positive amount adds to it. The early return
  // keeps these goods out of the piece-counting stock change below.
  if (line.weighed) {
    weighed::ChangeWeighedStock(db, line.barcode, line.name, quantity);
    return;
  }
  const QString piecesPerUnit = db.Scalar(
      QStringLiteral("SELECT \"拆分数量\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {line.barcode});
  PutBackInStock(db, line.selfBarcode, line.barcode, line.name, quantityText,
                 store::ReadInteger(piecesPerUnit));
}

}  // namespace

// Stops at the first line that fails, so one bad line refuses the whole return. Zero is refused
// too, which means a successful result has at least one entry and an empty map can stand for
// failure.
ReturnedQuantities ReadReturnQuantities(const SaleForReturn &sale,
                                        const QMap<int, QString> &typed, QString *problem) {
  if (typed.isEmpty()) {
    *problem = NothingTicked;
    return {};
  }
  ReturnedQuantities quantities;
  for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
    // Positions count from 1, so position 1 is lines[0]. The range check must come before the at()
    // call below.
    if (it.key() < 1 || it.key() > sale.lines.size()) {
      *problem = NothingTicked;
      return {};
    }
    const ReturnableLine &line = sale.lines.at(it.key() - 1);
    const QString text = store::HalfWidth(it.value()).trimmed();
    if (!PlainQuantity().match(text).hasMatch()) {
      *problem = QuantityNotNumber.arg(line.name, it.value());
      return {};
    }
    // From here on the quantity is an integer: "1.5" becomes 1500. The zero test comes first, so
    // "-0" is reported as zero and not as negative.
    const qint64 quantity = Thousandths(store::ReadDouble(text));
    if (quantity == 0) {
      *problem = QuantityZero.arg(line.name);
      return {};
    }
    if (quantity < 0) {
      *problem = QuantityNegative.arg(line.name);
      return {};
    }
    // For goods sold whole, 2000 passes, while 1500 leaves 500 and is refused.
    if (line.WholeOnly() && quantity % 1000 != 0) {
      *problem = QuantityFractional.arg(line.name);
      return {};
    }
    // With 2000 left, a typed 3 gives 3000 and is refused. The message shows a remainder below
    // zero as 0.
    if (quantity > line.Left()) {
      *problem = QuantityAboveLeft.arg(line.name, QuantityText(std::max<qint64>(0, line.Left())),
                                       QuantityText(quantity));
      return {};
    }
    quantities.insert(it.key(), quantity);
  }
  return quantities;
}

QString StoreReturn(store::Database &db, const ReturnRequest &request, ReturnOutcome *outcome) {
  ReturnOutcome done;
  const QString failure = store::RunInTransaction(db, [&] {
    const int year = request.time.date().year();
    store::EnsureReturnTables(db, year);
    // Read again here: what another till returned a moment ago counts against what is left.
    QString problem;
    const std::optional<SaleForReturn> sale =
        LoadSaleForReturn(db, request.saleNumber, request.time, &problem);
    // Throwing, rather than returning, is what makes the transaction fail and hands the problem
    // text to the caller.
    if (!sale) throw store::DbError(problem);
    const ReturnedQuantities quantities = ReadReturnQuantities(*sale, request.quantities, &problem);
    if (quantities.isEmpty()) throw store::DbError(problem);

    done = ReturnOutcome();
    done.number = store::SettleReturnNumber(db, request.time);
    done.refundCents = RefundCents(*sale, quantities);
    done.points = sale->card.isEmpty() ? 0 : PointsToTakeBack(*sale, quantities);
    // The split needs the refund total computed above, and the card check needs the split. Both
    // come before the first return record is written.
    done.refunds = SplitRefund(*sale, done.refundCents);
    const QString cardProblem = SwitchedOffCardProblem(*sale, done.refunds);
    if (!cardProblem.isEmpty()) throw store::DbError(cardProblem);

    WriteReturnHeader(db, *sale, request, quantities, done);
    if (!request.till.isEmpty()) store::WriteDocumentTill(db, done.number, request.time, request.till);
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
      WriteReturnLine(db, *sale, request, done.number, sale->lines.at(it.key() - 1), it.value());
    }
    qint64 toCard = 0;
    QList<payments::Payment> refunds;
    for (const WayRefund &r : done.refunds) {
      if (r.way == payments::StoredValueWay) toCard += r.cents;
      // Refunds are booked as negative payments: 500 cents back gives -500 in both amounts. The
      // stored-value part is also summed as a positive figure for the member reversal below.
      refunds.append({r.way, -r.cents, -r.cents, 0});
    }
    if (!sale->card.isEmpty()) {
      members::ReverseMemberSale(db, {sale->card, done.points, done.refundCents, toCard,
                                      request.operatorName, done.number},
                                 request.time);
    }
    // A sale taken at the payment window gets its refunds there too, as negative payments
    // under the return's number, so the day's cash-up nets them.
    if (!sale->payments.isEmpty()) {
      payments::WritePayments(db, done.number, request.time, request.operatorName, refunds,
                              QString());
    }
  });
  // The caller's outcome is touched only after success, so after a failure it still holds what it
  // held before.
  if (failure.isEmpty() && outcome != nullptr) *outcome = done;
  return failure;
}

QString ReturnDoneText(const ReturnOutcome &outcome) {
  const QString ways = RefundWaysText(outcome.refunds);
  QString text = QStringLiteral("提示：退货成功，退货单号%1，应退%2元")
                     .arg(outcome.number, payments::MoneyTextOfCents(outcome.refundCents));
  if (!ways.isEmpty()) text += QStringLiteral("（") + ways + QStringLiteral("）");
  return text + QStringLiteral("。");
}

}  // namespace returns
