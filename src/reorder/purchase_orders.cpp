/*
 * Stores picked reorder suggestions as draft purchase orders, one for each supplier, reads them
 * back, lays them out for a spreadsheet or for printing, and takes a draft into stock as a
 * purchase. Orders live in tables named by year, and the first four characters of an order number
 * lead back to its year. Prices, quantities and amounts are whole thousandths in memory and text
 * in the tables. An order leaves the draft state through the callback from MarkOrderTakenIn, which
 * travels with the purchase document.
 */
#include "reorder/purchase_orders.h"

#include <QRegularExpression>
#include <algorithm>

#include "purchasing/confirm_purchase.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"

namespace reorder {

namespace {

// A missing level is stored as empty text, which ReadLevel turns back into no value. That keeps
// "no limit" apart from a limit of 0.
QString LevelText(const std::optional<qint64> &level) {
  return level ? weighed::QuantityText(*level) : QString();
}

std::optional<qint64> ReadLevel(const QString &text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return store::ReadThousandths(text);
}

// Finds the years from the table names: four digits followed by exactly the order suffix, so
// tables with another or a longer ending are passed over. Sorted, so that callers get the oldest
// year first.
QList<int> OrderYears(store::Database &db) {
  QList<int> years;
  static const QRegularExpression yearTable(QStringLiteral("^(\\d{4})(.+)$"));
  for (const QString &table : db.Tables()) {
    const QRegularExpressionMatch match = yearTable.match(table);
    if (match.hasMatch() && match.captured(2) == store::PurchaseOrdersSuffix) {
      years.append(match.captured(1).toInt());
    }
  }
  std::sort(years.begin(), years.end());
  return years;
}

// A table name cannot be bound as an SQL parameter, so it is quoted here and put into the
// statement text.
QString HeaderTable(int year) {
  return store::Quoted(store::YearTableName(year, store::PurchaseOrdersSuffix));
}

// HeaderOf reads these by position, so both must change together. A query may add columns after
// them, as DraftOrders does, but not before.
const QString HeaderColumns = QStringLiteral(
    "\"自动单号\", \"供货商\", \"建立时间\", \"操作员\", \"状态\", \"进货单号\"");

// Fills the header fields only; lines stay empty until ReadOrder adds them.
PurchaseOrder HeaderOf(const store::Row &row) {
  PurchaseOrder order;
  order.number = row[0];
  order.supplier = row[1];
  order.time = row[2];
  order.operatorName = row[3];
  order.state = row[4];
  order.purchaseNumber = row[5];
  return order;
}

}  // namespace

// Worked out from price and quantity on each call; the stored "小计" is not read back.
qint64 OrderLine::Amount() const { return weighed::ChargeOfWeight(price, quantity); }

// Adds up thousandths; cents appear only when the sheet or print text is made. An order without
// its lines, such as one from DraftOrders, gives 0.
qint64 PurchaseOrder::Amount() const {
  qint64 amount = 0;
  for (const OrderLine &line : lines) amount += line.Amount();
  return amount;
}

QString StoreOrders(store::Database &db, const QList<Suggestion> &picked,
                    const QString &operatorName, const QDateTime &moment, QStringList *numbers) {
  if (picked.isEmpty()) return NothingToOrderMessage;
  // Every pick is checked before anything is written, so one without a supplier refuses the whole
  // batch.
  for (const Suggestion &s : picked) {
    if (s.supplier.isEmpty()) return OrderWithoutSupplierMessage.arg(s.name);
  }
  // The suppliers in the order they come, each with its goods.
  QStringList suppliers;
  for (const Suggestion &s : picked) {
    if (!suppliers.contains(s.supplier)) suppliers.append(s.supplier);
  }
  const int year = moment.date().year();
  QStringList stored;
  const QString failure = store::RunInTransaction(db, [&] {
    // Emptied at the start, so the list holds only numbers from the run that was stored, even if
    // the body were to run again.
    stored.clear();
    store::EnsurePurchaseOrderTables(db, year);
    for (const QString &supplier : suppliers) {
      // The number and the table names come from the same moment. They have to agree, because
      // ReadOrder looks in the table of the year that the number starts with.
      const QString number = store::SettleLetteredNumber(db, moment, store::PurchaseOrdersSuffix,
                                                         QLatin1Char('D'));
      qint64 amount = 0;
      // Counts the lines from 1 within this order; after the loop it is the number of goods,
      // stored in the header as "品类数".
      int position = 0;
      for (const Suggestion &s : picked) {
        if (s.supplier != supplier) continue;
        amount += s.Amount();
        db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"行号\", \"商品类别\", \"品牌商标\", \"条码\", "
                               "\"商品名称\", \"单位\", \"规格型号\", \"进价\", \"数量\", \"小计\", "
                               "\"库存\", \"下限\", \"上限\", \"依据\") VALUES (?1, ?2, ?3, ?4, ?5, "
                               "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
                    .arg(store::Quoted(store::YearTableName(year, store::PurchaseOrderLinesSuffix))),
                {number, store::IntegerText(++position), s.category, s.brand, s.barcode, s.name,
                 s.unit, s.packingSize, store::ThousandthsText(s.price), weighed::QuantityText(s.quantity),
                 store::ThousandthsText(s.Amount()), weighed::QuantityText(s.stock),
                 LevelText(s.level.lower), LevelText(s.level.upper), s.reason});
      }
      // Written after the lines, because the total and the count are known only then. "进货单号" is
      // left out here; MarkOrderTakenIn sets it when the goods come in.
      db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"供货商\", \"品类数\", \"总金额\", \"建立时间\", "
                             "\"操作员\", \"状态\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                  .arg(HeaderTable(year)),
              {number, supplier, store::IntegerText(position), store::ThousandthsText(amount),
               store::DateTimeText(moment), operatorName, DraftOrderState});
      stored.append(number);
    }
  });
  if (!failure.isEmpty()) return QStringLiteral("错误：") + failure;
  if (numbers != nullptr) *numbers = stored;
  return {};
}

// Gives no value when the number does not start with a year or no header has it: "2025…" looks in
// the tables of 2025, while "D001" reads as 0 and stops before any query. Database errors pass
// through to the caller.
std::optional<PurchaseOrder> ReadOrder(store::Database &db, const QString &number) {
  const int year = number.left(4).toInt();
  if (year <= 0) return std::nullopt;
  const store::Rows header = db.Query(
      QStringLiteral("SELECT %1 FROM %2 WHERE \"自动单号\" = ?1 ORDER BY rowid LIMIT 1")
          .arg(HeaderColumns, HeaderTable(year)),
      {number});
  if (header.isEmpty()) return std::nullopt;
  PurchaseOrder order = HeaderOf(header.first());
  db.Each(QStringLiteral("SELECT \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", \"单位\", \"规格型号\", "
                         "\"进价\", \"数量\", \"库存\", \"下限\", \"上限\", \"依据\" FROM %1 "
                         "WHERE \"单号\" = ?1 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(year, store::PurchaseOrderLinesSuffix))),
          {number}, [&](const store::Row &row) {
            // The values fill OrderLine by position, so the SELECT list and the struct's field
            // order must stay in step. Blank limits become missing levels through ReadLevel.
            order.lines.append({row[0], row[1], row[2], row[3], row[4], row[5],
                                store::ReadThousandths(row[6]), store::ReadThousandths(row[7]),
                                store::ReadThousandths(row[8]),
                                StockLevel{ReadLevel(row[9]), ReadLevel(row[10])}, row[11]});
            return true;
          });
  return order;
}

// Returns headers without lines, oldest year first and in stored order within a year. ReadOrder
// gives the full order.
QList<PurchaseOrder> DraftOrders(store::Database &db) {
  QList<PurchaseOrder> orders;
  for (const int year : OrderYears(db)) {
    db.Each(QStringLiteral("SELECT %1, \"总金额\" FROM %2 WHERE \"状态\" = ?1 ORDER BY rowid")
                .arg(HeaderColumns, HeaderTable(year)),
            {DraftOrderState}, [&](const store::Row &row) {
              orders.append(HeaderOf(row));
              return true;
            });
  }
  return orders;
}

// Titles, kinds and cells belong together by position, nine in each row, so a new column has to be
// added in all of them and in the total row. Number and supplier are repeated on each row.
spreadsheets::SheetTable OrderSheet(const PurchaseOrder &order) {
  using spreadsheets::ColumnKind;
  spreadsheets::SheetTable table;
  table.name = QStringLiteral("采购单") + order.number;
  table.titles = {QStringLiteral("采购单号"), QStringLiteral("供货商"), QStringLiteral("条码"),
                  QStringLiteral("商品名称"), QStringLiteral("规格型号"), QStringLiteral("单位"),
                  QStringLiteral("数量"), QStringLiteral("进价"), QStringLiteral("小计")};
  table.kinds = {ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Text,
                 ColumnKind::Text,   ColumnKind::Text,   ColumnKind::Text,
                 ColumnKind::Number, ColumnKind::Number, ColumnKind::Number};
  for (const OrderLine &line : order.lines) {
    table.rows.append({order.number, order.supplier, line.barcode, line.name, line.packingSize, line.unit,
                       weighed::QuantityText(line.quantity), store::ThousandthsText(line.price),
                       store::CentsTextOfThousandths(line.Amount())});
  }
  // The total row puts its caption under the goods' name and the sum under "小计"; the unused cells
  // are filled with empty text to keep the sum in the ninth column.
  table.rows.append({order.number, order.supplier, QString(), QStringLiteral("合计"), QString(),
                     QString(), QString(), QString(), store::CentsTextOfThousandths(order.Amount())});
  return table;
}

// Plain text with tabs between seven columns, one line for each item, then the total.
QString OrderPrintText(const PurchaseOrder &order) {
  // All three values go in with one arg call, so a "%3" inside a supplier's name is printed as it
  // stands instead of being replaced by the date.
  QString text = QStringLiteral("采购单 %1\n供货商：%2\n日期：%3\n\n")
                     .arg(order.number, order.supplier, order.time);
  text += QStringLiteral("条码\t商品名称\t规格型号\t单位\t数量\t进价\t小计\n");
  for (const OrderLine &line : order.lines) {
    text += QStringList{line.barcode, line.name, line.packingSize, line.unit,
                        weighed::QuantityText(line.quantity), store::ThousandthsText(line.price),
                        store::CentsTextOfThousandths(line.Amount())}
                .join(QLatin1Char('\t')) +
            QLatin1Char('\n');
  }
  return text + QStringLiteral("\n合计：%1元\n").arg(store::CentsTextOfThousandths(order.Amount()));
}

// Builds purchase lines from the order, adding the two parameters and the retail and wholesale
// prices from the first stock row with the same barcode and name. The purchase price stays the one
// on the order, whatever the stock table says now.
QList<purchasing::PurchaseLine> OrderPurchaseLines(store::Database &db, const PurchaseOrder &order) {
  QList<purchasing::PurchaseLine> lines;
  for (const OrderLine &ordered : order.lines) {
    const store::Rows stock = db.Query(
        QStringLiteral("SELECT \"主要参数\", \"参数\", \"售价\", \"批发价\" FROM \"库存表\" "
                       "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
        {ordered.barcode, ordered.name});
    // Goods not in stock get four empty values, so that kept[0] to kept[3] can be read either way.
    const store::Row kept = stock.isEmpty() ? store::Row(4) : stock.first();
    // Made at full width first, because the cells are set by column index; columns not set below
    // stay empty.
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::CategoryColumn] = ordered.category;
    line[purchasing::BrandColumn] = ordered.brand;
    line[purchasing::BarcodeColumn] = ordered.barcode;
    line[purchasing::NameColumn] = ordered.name;
    line[purchasing::UnitColumn] = ordered.unit;
    line[purchasing::SpecColumn] = ordered.packingSize;
    line[purchasing::MainParameterColumn] = kept[0];
    line[purchasing::ParameterColumn] = kept[1];
    line[purchasing::PriceColumn] = store::ThousandthsText(ordered.price);
    line[purchasing::RetailColumn] = kept[2];
    line[purchasing::WholesaleColumn] = kept[3];
    line[purchasing::QuantityColumn] = weighed::QuantityText(ordered.quantity);
    line[purchasing::LineTotalColumn] = store::ThousandthsText(ordered.Amount());
    lines.append(line);
  }
  return lines;
}

// The returned function runs later, inside the storing of the purchase, so it holds its own copies
// of the number and moment. It refuses by throwing DbError, and it reads the state again because
// the order may have been taken in since TakeOrderIntoStock looked.
std::function<void(store::Database &, const QString &)> MarkOrderTakenIn(const QString &orderNumber,
                                                                          const QDateTime &moment) {
  return [orderNumber, moment](store::Database &db, const QString &purchaseNumber) {
    const int year = orderNumber.left(4).toInt();
    const store::Rows header =
        year <= 0 ? store::Rows()
                  : db.Query(QStringLiteral("SELECT \"状态\", \"进货单号\" FROM %1 WHERE \"自动单号\" = ?1 "
                                            "ORDER BY rowid LIMIT 1")
                                 .arg(HeaderTable(year)),
                             {orderNumber});
    // Without the prefix: the purchase's failure says "错误：" itself.
    if (header.isEmpty()) {
      // mid(3) cuts the three characters "错误：", so both messages used here must keep starting with
      // them.
      throw store::DbError(OrderNotFoundMessage.arg(orderNumber).mid(3));
    }
    if (header[0][0] != DraftOrderState) {
      throw store::DbError(OrderTakenMessage.arg(orderNumber, header[0][1]).mid(3));
    }
    // State, purchase number and time change in one statement, so a received order also names its
    // purchase.
    db.Exec(QStringLiteral("UPDATE %1 SET \"状态\" = ?1, \"进货单号\" = ?2, \"入库时间\" = ?3 "
                           "WHERE \"自动单号\" = ?4")
                .arg(HeaderTable(year)),
            {ReceivedOrderState, purchaseNumber, store::DateTimeText(moment), orderNumber});
  };
}

// Reads the order, turns its lines into a purchase document, checks that and stores it. The first
// problem ends the work and is returned as text; otherwise the answer is StorePurchase's own.
QString TakeOrderIntoStock(store::Database &db, const QString &orderNumber,
                           const QString &operatorName, const QDateTime &moment, int tillId,
                           bool keepPrices, QString *purchaseNumber) {
  std::optional<PurchaseOrder> order;
  try {
    order = ReadOrder(db, orderNumber);
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  if (!order) return OrderNotFoundMessage.arg(orderNumber);
  // Refuses an order already taken in before any document is built, naming the purchase that took
  // it.
  if (order->state != DraftOrderState) return OrderTakenMessage.arg(orderNumber, order->purchaseNumber);
  purchasing::PurchaseDocument document;
  document.supplier = order->supplier;
  try {
    document.lines = OrderPurchaseLines(db, *order);
    document.autoNumber = store::NextPurchaseNumber(db, moment);
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  document.operatorName = operatorName;
  document.keepPrices = keepPrices;
  document.tillId = tillId;
  // Ties the order's change of state to the purchase; without it the order would stay a draft and
  // could be taken in again.
  document.alongside = MarkOrderTakenIn(orderNumber, moment);
  QString message;
  try {
    message = purchasing::CheckPurchase(db, document, moment);
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  if (!message.isEmpty()) return message;
  return purchasing::StorePurchase(db, document, moment, purchaseNumber);
}

}  // namespace reorder
