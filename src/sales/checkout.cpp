/*
 * Stores a checked-out sale and everything that hangs on it. StoreSale refuses amounts that are
 * not finite, then runs WriteSale in a transaction; WriteSale settles the sale number and passes a
 * copy carrying it to each later step. Header and details come first, then savings, discounts and
 * summaries, then the optional member, promotion, payment, till, approval and held-sale records.
 * WriteSaleDetail also takes its line out of stock, by weight or through TakeOutOfStock.
 */
#include "sales/checkout.h"

#include <cmath>

#include "discounts/discount_records.h"
#include "held/held_records.h"
#include "sales/sale_savings_records.h"
#include "store/document_numbers.h"
#include "store/document_tills.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/separators.h"
#include "store/value_text.h"
#include "summaries/document_summaries.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"
#include "weighed/weighed_stock.h"

namespace sales {

namespace {

int SaleYear(const Sale &sale) { return sale.time.date().year(); }

// A catalogue text goes into the detail only when it says something; otherwise the column
// stays unwritten.
QVariant Written(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// Quantity and total are stored as the texts the sale carries. Without a member or a promotion the
// matching columns get null, not an empty text or zero.
void WriteSaleHeader(store::Database &db, const Sale &sale) {
  const QString table = store::YearTableName(SaleYear(sale), store::SalesSuffix);
  db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"品类数\", \"总金额\", \"录入时间\", "
                         "\"有效性\", \"项目数\", \"操作员\", \"客户卡号\", \"本单积分\", "
                         "\"优惠项目\", \"优惠额度\") "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
              .arg(store::Quoted(table)),
          {sale.number, sale.totalQuantity, sale.totalAmount, store::DateTimeText(sale.time),
           store::TrueText, store::IntegerText(int(sale.lines.size())),
           Written(sale.operatorName), sale.member ? QVariant(sale.member->card) : QVariant(),
           sale.member ? QVariant(sale.member->points) : QVariant(),
           sale.promotion ? QVariant(sale.promotion->items) : QVariant(),
           sale.promotion ? QVariant(sale.promotion->amount) : QVariant()});
}

void WriteSaleDetail(store::Database &db, const Sale &sale, const SoldLine &line) {
  // The goods information: category, brand, unit, key indicator, indicator, pieces per unit
  // and the split marker.
  const store::Rows goods = db.Query(
      QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"单位\", \"重要指标\", \"指标\", "
                     "\"拆分数量\", \"条码\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 "
                     "ORDER BY rowid LIMIT 1"),
      {line.barcode});
  // Goods missing from the catalogue get seven empty texts, so g[0] to g[6] can be read below
  // without further checks.
  const QStringList g = goods.isEmpty() ? QStringList(7) : goods.first();
  const bool selfBarcode = g[6] == SelfBarcodeMarker;
  // Weighed goods sell their weight to the gram, written the one way weights are written.
  const bool weighedGoods = weighed::WeighedGoodsOf(db, line.barcode).has_value();
  // Only weighed goods have their quantity rewritten; for other goods the text of the line is
  // stored unchanged.
  const QString quantity =
      weighedGoods ? weighed::QuantityText(weighed::LineQuantityThousandths(line.quantity, true))
                   : line.quantity;

  const QString table = store::YearTableName(SaleYear(sale), store::SaleLinesSuffix);
  // Price and subtotal are brought to the thousandths form before they are stored. The quantity
  // goes into 自拆分 for self-barcode goods and into 数量 otherwise, and the unused column stays null.
  db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"商品类别\", \"品牌商标\", \"条码\", "
                         "\"商品名称\", \"单位\", \"规格型号\", \"主要参数\", \"参数\", \"单价\", "
                         "\"数量\", \"单项合计\", \"自拆分\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                         "?8, ?9, ?10, ?11, ?12, ?13)")
              .arg(store::Quoted(table)),
          {sale.number, Written(g[0]), Written(g[1]), line.barcode, line.name, Written(g[2]),
           line.packingSize, Written(g[3]), Written(g[4]),
           store::ThousandthsText(store::ReadThousandths(line.price)),
           selfBarcode ? QVariant() : QVariant(quantity),
           store::ThousandthsText(store::ReadThousandths(line.subtotal)),
           selfBarcode ? QVariant(quantity) : QVariant()});

  // The weight is read back from the text just stored, so stock falls by exactly what the detail
  // says. The minus sign marks a sale; a return passes a positive amount. Returning here keeps
  // weighed goods out of the unit counting.
  if (weighedGoods) {
    weighed::ChangeWeighedStock(db, line.barcode, line.name,
                                -weighed::LineQuantityThousandths(quantity, true));
    return;
  }
  TakeOutOfStock(db, selfBarcode, line, store::ReadInteger(g[5]));
}

void TakeOutOfStock(store::Database &db, bool selfBarcode, const SoldLine &line,
                    int piecesPerUnit) {
  const store::Rows stock = db.Query(
      QStringLiteral("SELECT rowid, \"数量\", \"进价\", \"自拆分\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
      {line.barcode, line.name});
  if (stock.isEmpty()) return;
  const qint64 row = stock[0][0].toLongLong();
  const qint64 units = store::ReadInteger(stock[0][1]);
  const qint64 sold = store::ReadInteger(line.quantity);

  if (!selfBarcode) {
    // Nothing stops the count at zero: selling 5 with 2 in stock leaves -3, and 小计 follows as that
    // count times 进价. The subtraction is done in 64 bits and clamped afterwards, so it cannot wrap
    // around.
    const int left = store::ClampToInteger(units - sold);
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
            {store::NumberText(left),
             store::NumberText(left * store::ReadDouble(stock[0][2])), row});
    return;
  }

  // Loose pieces gather in 自拆分; every full unit of pieces leaves 数量.
  const qint64 pieces = store::ReadInteger(stock[0][3]) + sold;
  qint64 whole = 0;
  // Example with 6 pieces per unit: 4 loose pieces already counted and 9 sold make 13, which holds
  // 2 whole units. 数量 then falls by 2 and 自拆分 keeps 13 - 12 = 1. With no pieces per unit there is
  // nothing to divide by, so whole stays 0 and the pieces just add up.
  if (piecesPerUnit != 0) {
    whole = qint64(std::floor(static_cast<float>(double(pieces) / piecesPerUnit)));
  }
  // No full unit has been reached, so 数量 stays as it is. A negative piece count floors below zero
  // and ends here too.
  if (whole <= 0) {
    db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"自拆分\" = ?1 WHERE rowid = ?2"),
            {store::NumberText(store::ClampToInteger(pieces)), row});
    return;
  }
  db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"自拆分\" = ?2 WHERE rowid = ?3"),
          {store::NumberText(store::ClampToInteger(units - whole)),
           store::NumberText(store::ClampToInteger(pieces - piecesPerUnit * whole)), row});
}

// Builds one entry per discount, each with its shares by line. Line discounts come first, then the
// discount on the whole sale, then the round-off.
void WriteDiscountRecords(store::Database &db, const Sale &sale) {
  QList<discounts::GivenDiscount> given;
  std::optional<discounts::GivenDiscount> onSale;
  std::optional<discounts::GivenDiscount> roundOff;
  // Both start without shares; the loop below adds one share for each line.
  if (sale.saleDiscount) onSale = discounts::GivenDiscount{*sale.saleDiscount, {}};
  if (sale.roundOff) roundOff = discounts::GivenDiscount{*sale.roundOff, {}};
  for (int k = 0; k < sale.lines.size(); ++k) {
    const SoldLine &line = sale.lines[k];
    // A line discount that saved nothing is left out. Shares of the whole-sale discount and the
    // round-off are added even when they are zero.
    if (line.discount && line.discountSaving != 0) {
      given.append({*line.discount, {{k + 1, line.discount->kind, line.discountSaving}}});
    }
    if (onSale) onSale->shares.append({k + 1, onSale->discount.kind, line.saleDiscountShare});
    if (roundOff) roundOff->shares.append({k + 1, roundOff->discount.kind, line.roundOffShare});
  }
  if (onSale) given.append(*onSale);
  if (roundOff) given.append(*roundOff);
  discounts::WriteSaleDiscounts(db, SaleYear(sale), sale.number, given);
}

// One amount that is not finite is enough to refuse the sale. The result is a text for the
// cashier, empty when all the amounts checked can be stored.
QString CheckSaleAmounts(const Sale &sale) {
  bool finite = store::IsFiniteAmount(sale.totalAmount);
  for (const SoldLine &line : sale.lines) {
    finite = finite && store::IsFiniteAmount(line.price) && store::IsFiniteAmount(line.subtotal);
  }
  return finite ? QString() : SaleAmountOutOfRange;
}

QString CheckoutDoneText(const QString &shownNumber, const QString &storedNumber) {
  const QString done = QStringLiteral("提示：结账操作成功！");
  if (storedNumber == shownNumber) return done;
  return done + QStringLiteral("本单单号已按结账时间改为%1。").arg(storedNumber);
}

QString WriteSale(store::Database &db, const Sale &sale) {
  // The caller's sale stays unchanged; the copy takes the settled number, which may differ from
  // the one shown. Later steps must use the copy, or their records would not match the header.
  Sale settled = sale;
  store::EnsureYearTables(db, SaleYear(sale));
  settled.number = store::SettleSaleNumber(db, sale.number, sale.time);
  WriteSaleHeader(db, settled);
  for (const SoldLine &line : settled.lines) WriteSaleDetail(db, settled, line);
  WriteSaleSavings(db, settled);
  WriteDiscountRecords(db, settled);
  // The summaries are fed from the sale as read back by its number, so this has to follow the
  // writes of header and details above.
  summaries::ApplySale(db, SaleYear(sale),
                       summaries::ReadStoredSale(db, SaleYear(sale), settled.number), 1,
                       settled.tillId);
  if (settled.member) {
    members::ChargeMemberSale(db, *settled.member, settled.totalAmount, settled.number,
                              settled.time);
  }
  if (settled.promotion) {
    promotions::WritePromotionSales(db, *settled.promotion, settled.number, settled.time);
  }
  if (!settled.payments.isEmpty()) {
    payments::WritePayments(db, settled.number, settled.time, settled.operatorName,
                            settled.payments, settled.savings);
  }
  if (!settled.till.isEmpty()) {
    store::WriteDocumentTill(db, settled.number, settled.time, settled.till);
  }
  // Approvals are taken by value because they were made before the number was settled; each copy
  // gets the stored number before it is recorded.
  for (operators::ActionRecord approval : settled.approvals) {
    approval.documentNumber = settled.number;
    operators::RecordAction(db, approval);
  }
  if (!settled.heldSaleId.isEmpty()) held::RemoveHeldRecord(db, settled.heldSaleId);
  return settled.number;
}

QString StoreSale(store::Database &db, const Sale &sale, QString *storedNumber) {
  // A price such as 1e39 reads as infinity: stored, it would make every report's sum "inf".
  if (const QString problem = CheckSaleAmounts(sale); !problem.isEmpty()) return problem;
  QString stored;
  const QString failure = store::RunInTransaction(db, [&] { stored = WriteSale(db, sale); });
  // The caller's number is set only when the transaction succeeded.
  if (failure.isEmpty() && storedNumber != nullptr) *storedNumber = stored;
  return failure;
}

}  // namespace sales
