/*
 * Returns to suppliers are limited by a tally per goods of what was bought and what already went
 * back. Both tallies, by purchase and by supplier, are built alike: purchase lines are added
 * first, then the return lines are matched against them. Storing a return rebuilds the tallies
 * inside its transaction, checks every requested line, and only then lowers the stock and writes
 * the lines and their header. The documents lie in one table per year, so the readers walk the
 * years and merge the results. What suppliers owe is summed from the stored headers.
 */
#include "reorder/supplier_return.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <numeric>

#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"

namespace reorder {

namespace {

// The years of the shop's tables of suffix, earliest first.
QList<int> YearsOf(store::Database &db, const QString &suffix) {
  return store::YearsWithTable(db, suffix);
}


// Adds the purchase lines of rows (商品类别, 品牌商标, 条码, 商品名称, 单位, 规格型号, 进价, 数量)
// into goods, merged by barcode and name; the newest line gives the price.
void AddBought(const store::Rows &rows, const QSet<QString> &weighedBarcodes,
               QList<ReturnableGoods> &goods, QHash<GoodsKey, int> &places) {
  // places maps each goods to its index in goods and lives across calls, so lines from several
  // years merge into one entry. An index stays valid when the list grows, where a pointer might
  // not.
  for (const store::Row &row : rows) {
    const GoodsKey key(row[2], row[3]);
    auto place = places.constFind(key);
    if (place == places.constEnd()) {
      places.insert(key, int(goods.size()));
      // The descriptive columns come from the goods' first line; the zeros are bought, returned
      // and price.
      goods.append({row[0], row[1], row[2], row[3], row[4], row[5], 0, 0, 0});
      place = places.constFind(key);
    }
    ReturnableGoods &one = goods[*place];
    one.bought += weighed::LineQuantityThousandths(row[7], weighedBarcodes.contains(row[2]));
    // Each later line overwrites the price, so the rows must arrive oldest first. Lines of 3 at
    // 2.00 and then 5 at 2.20 end as bought 8000, price 2200.
    one.price = store::ReadThousandths(row[6]);
  }
}

// Adds what the returned lines of rows (条码, 商品名称, 数量) sent back.
void AddReturned(const store::Rows &rows, QList<ReturnableGoods> &goods,
                 const QHash<GoodsKey, int> &places) {
  for (const store::Row &row : rows) {
    const auto place = places.constFind(GoodsKey(row[0], row[1]));
    // Returned goods without a purchase line in the tally are skipped, so AddBought has to run for
    // all its rows first.
    if (place != places.constEnd()) goods[*place].returned += store::ReadThousandths(row[2]);
  }
}

// The order is the one AddBought reads by index, and l is the alias both queries give the line
// table.
const QString BoughtColumns = QStringLiteral(
    "l.\"商品类别\", l.\"品牌商标\", l.\"条码\", l.\"商品名称\", l.\"单位\", l.\"规格型号\", "
    "l.\"进价\", l.\"数量\"");

// Messages thrown by the checks already carry the prefix; other database failures get it here, so
// it never appears twice.
QString Problem(const QString &failure) {
  return failure.startsWith(QStringLiteral("错误：")) ? failure : QStringLiteral("错误：") + failure;
}

// A typed quantity in thousandths; 0 when it is not a quantity above zero.
qint64 ReadQuantity(const QString &typed) {
  // A malformed text and a typed "0" both come back as 0, which the caller refuses with one
  // message.
  static const QRegularExpression quantity(QStringLiteral("^\\d{1,9}(\\.\\d{1,3})?$"));
  const QString plain = store::HalfWidth(typed).trimmed();
  if (!quantity.match(plain).hasMatch()) return 0;
  return store::ReadThousandths(plain);
}

// Unlike a quantity, a price of 0 is valid, so a malformed text needs the empty optional to be
// told apart from it.
std::optional<qint64> ReadPrice(const QString &typed) {
  static const QRegularExpression price(QStringLiteral("^\\d{1,9}(\\.\\d{1,3})?$"));
  const QString plain = store::HalfWidth(typed).trimmed();
  if (!price.match(plain).hasMatch()) return std::nullopt;
  return store::ReadThousandths(plain);
}

// A request line that passed the checks, kept until all the others have passed too. price is what
// the supplier refunds per unit; goods.price stays the price it was bought at.
struct CheckedLine {
  ReturnableGoods goods;
  qint64 quantity = 0;
  qint64 price = 0;
  bool weighed = false;
};

}  // namespace

QList<ReturnableGoods> ReturnableFromPurchase(store::Database &db, const QString &number,
                                              QString *supplier, QString *problem) {
  // The first four characters of a purchase number are the year of its tables. If they are not a
  // number, toInt gives 0 and the purchase counts as not found without a query.
  const int year = number.left(4).toInt();
  const store::Rows header =
      year <= 0 ? store::Rows()
                : db.Query(QStringLiteral("SELECT \"供货商\" FROM %1 WHERE \"自动单号\" = ?1 "
                                          "ORDER BY rowid LIMIT 1")
                               .arg(store::Quoted(store::YearTableName(year, store::PurchasesSuffix))),
                           {number});
  if (header.isEmpty()) {
    *problem = PurchaseNotFoundMessage.arg(number);
    return {};
  }
  *supplier = header[0][0];
  QList<ReturnableGoods> goods;
  QHash<GoodsKey, int> places;
  AddBought(db.Query(QStringLiteral("SELECT %1 FROM %2 l WHERE l.\"自动单号\" = ?1 ORDER BY l.rowid")
                         .arg(BoughtColumns,
                              store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix))),
                     {number}),
            weighed::WeighedBarcodes(db), goods, places);
  for (const int y : YearsOf(db, store::SupplierReturnLinesSuffix)) {
    // A return cannot be older than its purchase, so earlier years are skipped; later ones count,
    // since goods may go back in a following year.
    if (y < year) continue;
    AddReturned(db.Query(QStringLiteral("SELECT \"条码\", \"商品名称\", \"数量\" FROM %1 "
                                        "WHERE \"原进货单号\" = ?1 ORDER BY rowid")
                             .arg(store::Quoted(store::YearTableName(y, store::SupplierReturnLinesSuffix))),
                         {number}),
                goods, places);
  }
  return goods;
}

QList<ReturnableGoods> ReturnableFromSupplier(store::Database &db, const QString &supplier) {
  QList<ReturnableGoods> goods;
  QHash<GoodsKey, int> places;
  const QSet<QString> weighedBarcodes = weighed::WeighedBarcodes(db);
  for (const int year : YearsOf(db, store::PurchaseLinesSuffix)) {
    const QString headers = store::Quoted(store::YearTableName(year, store::PurchasesSuffix));
    // The supplier stands only in the header table, so a year without one cannot be joined and is
    // left out.
    if (!db.TableExists(store::YearTableName(year, store::PurchasesSuffix))) continue;
    AddBought(db.Query(QStringLiteral("SELECT %1 FROM %2 l JOIN %3 h ON h.\"自动单号\" = l.\"自动单号\" "
                                      "WHERE h.\"供货商\" = ?1 ORDER BY l.rowid")
                           .arg(BoughtColumns,
                                store::Quoted(store::YearTableName(year, store::PurchaseLinesSuffix)),
                                headers),
                       {supplier}),
              weighedBarcodes, goods, places);
  }
  // Joining through the return's header counts free returns and those made from a purchase alike,
  // whereas ReturnableFromPurchase sees only returns that name its number.
  for (const int year : YearsOf(db, store::SupplierReturnLinesSuffix)) {
    if (!db.TableExists(store::YearTableName(year, store::SupplierReturnsSuffix))) continue;
    AddReturned(
        db.Query(QStringLiteral("SELECT l.\"条码\", l.\"商品名称\", l.\"数量\" FROM %1 l JOIN %2 h "
                                "ON h.\"自动单号\" = l.\"单号\" WHERE h.\"供货商\" = ?1 ORDER BY l.rowid")
                     .arg(store::Quoted(store::YearTableName(year, store::SupplierReturnLinesSuffix)),
                          store::Quoted(store::YearTableName(year, store::SupplierReturnsSuffix))),
                 {supplier}),
        goods, places);
  }
  return goods;
}

QString StoreSupplierReturn(store::Database &db, const SupplierReturnRequest &request,
                            SupplierReturnOutcome *outcome) {
  const int year = request.time.date().year();
  SupplierReturnOutcome done;
  QString supplier;
  const QString failure = store::RunInTransaction(db, [&] {
    // The tables of the return's own year must exist before they are read or written below; that
    // year may differ from the purchase's.
    store::EnsureSupplierReturnTables(db, year);
    store::EnsureYearTables(db, year);
    // Amount and cost are summed with += below, so they start from zero whenever this body runs.
    done = SupplierReturnOutcome();
    // Read again here: another till's return a moment ago counts against what is left.
    QString problem;
    QList<ReturnableGoods> fromPurchase;
    QHash<GoodsKey, int> purchasePlaces;
    // With a purchase number, the supplier in that purchase's header replaces the requested one.
    supplier = request.supplier;
    if (!request.purchaseNumber.isEmpty()) {
      fromPurchase = ReturnableFromPurchase(db, request.purchaseNumber, &supplier, &problem);
      // Refusals are thrown, not returned: the exception ends the transaction body, and its text
      // comes back as failure.
      if (!problem.isEmpty()) throw store::DbError(problem);
      for (int i = 0; i < fromPurchase.size(); ++i) {
        purchasePlaces.insert(GoodsKey(fromPurchase[i].barcode, fromPurchase[i].name), i);
      }
    }
    if (supplier.trimmed().isEmpty()) throw store::DbError(NoReturnSupplierMessage);
    if (request.lines.isEmpty()) throw store::DbError(NoReturnLinesMessage);
    // Needed for returns from a purchase too, as their second limit below.
    const QList<ReturnableGoods> fromSupplier = ReturnableFromSupplier(db, supplier);
    QHash<GoodsKey, int> supplierPlaces;
    for (int i = 0; i < fromSupplier.size(); ++i) {
      supplierPlaces.insert(GoodsKey(fromSupplier[i].barcode, fromSupplier[i].name), i);
    }

    QList<CheckedLine> lines;
    QHash<GoodsKey, qint64> asked;  // a goods on two lines counts both against what is left
    for (const SupplierReturnLine &typed : request.lines) {
      const GoodsKey key(typed.barcode, typed.name);
      CheckedLine line;
      if (!request.purchaseNumber.isEmpty()) {
        const auto place = purchasePlaces.constFind(key);
        if (place == purchasePlaces.constEnd()) {
          throw store::DbError(NotInPurchaseMessage.arg(request.purchaseNumber, typed.name));
        }
        // A copy, so the category, brand, unit and other columns written later come from the
        // purchase records, not from the request.
        line.goods = fromPurchase[*place];
      } else {
        const auto place = supplierPlaces.constFind(key);
        if (place == supplierPlaces.constEnd()) {
          throw store::DbError(NeverBoughtMessage.arg(supplier, typed.name));
        }
        line.goods = fromSupplier[*place];
      }
      line.weighed = weighed::WeighedGoodsOf(db, typed.barcode).has_value();
      line.quantity = ReadQuantity(typed.quantity);
      if (line.quantity <= 0) throw store::DbError(ReturnQuantityMessage.arg(typed.name, typed.quantity));
      if (!line.weighed && line.quantity % 1000 != 0) {
        throw store::DbError(ReturnQuantityWholeMessage.arg(typed.name));
      }
      if (typed.price.trimmed().isEmpty()) {
        // Only an empty price falls back to the purchase price: for a return from a purchase that
        // of its last line of the goods, for a free one that of the newest line in any year. A
        // typed "0" stays 0.
        line.price = line.goods.price;
      } else {
        const std::optional<qint64> price = ReadPrice(typed.price);
        if (!price) throw store::DbError(ReturnPriceMessage.arg(typed.name, typed.price));
        line.price = *price;
      }
      // The running sum includes this line: lines of 3 and 4 are checked as 3000 and then 7000, so
      // splitting a goods over lines does not get past the limit.
      const qint64 total = (asked[key] += line.quantity);
      // Against the purchase, and against all that was bought from the supplier: a free
      // return earlier may already have sent back part of this purchase's goods.
      QList<const ReturnableGoods *> limits = {&line.goods};
      const auto bySupplier = supplierPlaces.constFind(key);
      if (bySupplier != supplierPlaces.constEnd()) limits.append(&fromSupplier[*bySupplier]);
      for (const ReturnableGoods *limit : limits) {
        // If a purchase of 10 is all that was bought and 4 went back in a free return, the
        // purchase still shows 10 left but the supplier tally only 6. Asking for 7 passes the
        // first limit and fails the second.
        if (total > limit->Left()) {
          throw store::DbError(ReturnAboveBoughtMessage.arg(
              typed.name, weighed::QuantityText(total),
              weighed::QuantityText(std::max<qint64>(0, limit->Left())),
              weighed::QuantityText(limit->bought), weighed::QuantityText(limit->returned)));
        }
      }
      lines.append(line);
    }

    // The number is settled after the purchase limits have passed and in the same transaction as
    // the rows that carry it, and it links the lines to their header.
    done.number = store::SettleLetteredNumber(db, request.time, store::SupplierReturnsSuffix,
                                              QLatin1Char('G'));
    const QString lineTable = store::YearTableName(year, store::SupplierReturnLinesSuffix);
    qint64 pieces = 0;
    const QString time = store::DateTimeText(request.time);
    QSet<GoodsKey> stockSeen;
    for (const CheckedLine &line : lines) {
      // Read afresh for each line, because an earlier line of the same goods has already lowered
      // the quantity. Only the record with the lowest rowid is used, and the update below
      // addresses it by that rowid.
      const store::Rows stock = db.Query(
          QStringLiteral("SELECT rowid, \"数量\", \"进价\", \"综合进价\" FROM \"库存表\" "
                         "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2 ORDER BY rowid LIMIT 1"),
          {line.goods.barcode, line.goods.name});
      if (stock.isEmpty()) throw store::DbError(ReturnNoStockMessage.arg(line.goods.name));
      // The stock counts its goods at the weighted price; a record without one at 进价.
      const qint64 weighted = store::ReadThousandths(
          stock[0][3].trimmed().isEmpty() ? stock[0][2] : stock[0][3]);
      // amount is the refund and cost the stock value leaving: 3 pieces returned at 8 with a
      // weighted price of 10 give an amount of 24 and a cost of 30.
      const qint64 amount = weighed::ChargeOfWeight(line.price, line.quantity);
      const qint64 cost = weighed::ChargeOfWeight(weighted, line.quantity);
      const qint64 inStock = store::ReadThousandths(stock[0][1]);
      // Goods not on the shelf cannot go back: the stock would go below zero.
      const qint64 sentOfThisGoods = std::accumulate(
          lines.cbegin(), lines.cend(), qint64(0), [&](qint64 sum, const CheckedLine &other) {
            return other.goods.barcode == line.goods.barcode && other.goods.name == line.goods.name
                       ? sum + other.quantity
                       : sum;
          });
      // Checked at the goods' first line, against the stock before any of its lines.
      const GoodsKey goodsKey(line.goods.barcode, line.goods.name);
      const bool firstLineOfGoods = !stockSeen.contains(goodsKey);
      stockSeen.insert(goodsKey);
      // With 5 in stock and lines of 3 and 2, the first line compares 5 with 5 and passes. The
      // second then finds only 2 in stock, and comparing the sum of 5 again would refuse a valid
      // return.
      if (firstLineOfGoods && sentOfThisGoods > inStock) {
        throw store::DbError(ReturnAboveStockMessage.arg(line.goods.name, weighed::QuantityText(inStock),
                                                         weighed::QuantityText(sentOfThisGoods)));
      }
      const qint64 left = inStock - line.quantity;
      // The subtotal is worked out anew from the remaining quantity and the weighted price, not
      // reduced by the cost, so it keeps matching the quantity beside it. The price columns are
      // left untouched.
      db.Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = ?1, \"小计\" = ?2 WHERE rowid = ?3"),
              {weighed::QuantityText(left),
               store::ThousandthsText(weighed::ChargeOfWeight(weighted, left)),
               stock[0][0].toLongLong()});
      // The line keeps the return price and the weighted price side by side, since the weighted
      // price in stock may change later. For a free return 原进货单号 is empty.
      db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"原进货单号\", \"商品类别\", \"品牌商标\", "
                             "\"条码\", \"商品名称\", \"单位\", \"规格型号\", \"退货价\", \"数量\", "
                             "\"小计\", \"综合进价\", \"成本小计\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                             "?7, ?8, ?9, ?10, ?11, ?12, ?13)")
                  .arg(store::Quoted(lineTable)),
              {done.number, request.purchaseNumber, line.goods.category, line.goods.brand,
               line.goods.barcode, line.goods.name, line.goods.unit, line.goods.packingSize,
               store::ThousandthsText(line.price), weighed::QuantityText(line.quantity),
               store::ThousandthsText(amount), store::ThousandthsText(weighted),
               store::ThousandthsText(cost)});
      done.amount += amount;
      done.cost += cost;
      pieces += line.quantity;
    }
    // Written last because its totals are summed up in the loop above; 品类数 counts the request's
    // lines, so a goods on two lines counts twice.
    db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"原进货单号\", \"供货商\", \"品类数\", "
                           "\"数量\", \"总金额\", \"成本金额\", \"录入时间\", \"操作员\", \"备注\") "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
                .arg(store::Quoted(store::YearTableName(year, store::SupplierReturnsSuffix))),
            {done.number, request.purchaseNumber, supplier, store::IntegerText(lines.size()),
             weighed::QuantityText(pieces), store::ThousandthsText(done.amount),
             store::ThousandthsText(done.cost), time, request.operatorName, request.note});
  });
  if (!failure.isEmpty()) return Problem(failure);
  // Filled only after success, so a refused return leaves the caller's outcome as it was; a null
  // pointer means the caller does not want it.
  if (outcome != nullptr) *outcome = done;
  return {};
}

// Suppliers are grouped by the exact name in the header. Returns of 24 to A, 10 to B and 6 to A
// give A 30 and B 10, in that order; without any return tables the list is empty.
QList<std::pair<QString, qint64>> OwedBackBySupplier(store::Database &db) {
  QList<std::pair<QString, qint64>> owed;
  QHash<QString, int> places;
  for (const int year : YearsOf(db, store::SupplierReturnsSuffix)) {
    db.Each(QStringLiteral("SELECT \"供货商\", \"总金额\" FROM %1 ORDER BY rowid")
                .arg(store::Quoted(store::YearTableName(year, store::SupplierReturnsSuffix))),
            {}, [&](const store::Row &row) {
              auto place = places.constFind(row[0]);
              if (place == places.constEnd()) {
                place = places.insert(row[0], int(owed.size()));
                owed.append({row[0], 0});
              }
              owed[*place].second += store::ReadThousandths(row[1]);
              return true;
            });
  }
  return owed;
}

QString SupplierReturnDoneText(const SupplierReturnOutcome &outcome, const QString &supplier) {
  // The message gives the sums to the cent, while the stored header keeps them in thousandths.
  return QStringLiteral("提示：已退货给“%1”，退货单号%2，供货商应退%3元（成本%4元）。")
      .arg(supplier, outcome.number, store::CentsTextOfThousandths(outcome.amount),
           store::CentsTextOfThousandths(outcome.cost));
}

}  // namespace reorder
