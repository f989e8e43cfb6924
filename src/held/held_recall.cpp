/*
 * Decides which lines of a held sale can return and words the outcome for the cashier. PlanRecall
 * only reads stock and splits the lines; it changes neither the record nor the grid. PriceChanges
 * is meant for the planned lines and the grid's lines after repricing, and its result goes into
 * RecallMessage.
 */
#include "held/held_recall.h"

#include "sales/stock_record.h"
#include "store/exact_money.h"

namespace held {

namespace {

QString Names(const QList<sales::SaleLineState> &lines) {
  QStringList names;
  for (const sales::SaleLineState &line : lines) {
    const QString name = QStringLiteral("“%1”").arg(line.name);
    if (!names.contains(name)) names.append(name);
  }
  return names.join(QStringLiteral("、"));
}

QString PriceText(const QString &price) {
  return store::CentsTextOfThousandths(store::ReadThousandths(price));
}

}  // namespace

RecallPlan PlanRecall(store::Database &db, const HeldSale &held) {
  RecallPlan plan;
  // Each line is a copy, so a new selling price goes into the plan while the held sale keeps its
  // old one.
  for (sales::SaleLineState line : held.lines) {
    bool inStock = false;
    for (const sales::StockRecord &record : sales::StockRecordsWithBarcode(db, line.barcode)) {
      // A barcode can bring several stock records; only the one with the same name counts as this
      // line's goods.
      if (record.name != line.name) continue;
      inStock = true;
      // Goods unpriced since were sold at the price the line had.
      if (!record.sellingPrice.isEmpty()) line.sellingPrice = record.sellingPrice;
      break;
    }
    (inStock ? plan.back : plan.left).append(line);
  }
  return plan;
}

QStringList PriceChanges(const QList<sales::SaleLineState> &held,
                         const QList<sales::SaleLineState> &now) {
  QStringList changes;
  // Lines are paired by position, so both lists must be in the same order; extra lines in the
  // longer one are ignored.
  for (int i = 0; i < held.size() && i < now.size(); ++i) {
    if (store::ReadThousandths(held[i].price) == store::ReadThousandths(now[i].price)) continue;
    changes.append(QStringLiteral("%1 %2→%3")
                       .arg(held[i].name, PriceText(held[i].price), PriceText(now[i].price)));
  }
  return changes;
}

QString RecallMessage(int linesBack, const QStringList &priceChanges,
                      const QList<sales::SaleLineState> &left) {
  const QString changed = priceChanges.isEmpty()
                              ? QString()
                              : QStringLiteral("价格已变：%1，请告知顾客。")
                                    .arg(priceChanges.join(QStringLiteral("，")));
  if (!left.isEmpty()) {
    return QStringLiteral("错误：%1已不在库存中，不能取回，仍留在挂单中；其余%2行已取回。%3")
        .arg(Names(left))
        .arg(linesBack)
        .arg(changed);
  }
  return QStringLiteral("提示：已取单，共%1行。%2").arg(linesBack).arg(changed);
}

QString NothingBackMessage(const QList<sales::SaleLineState> &left) {
  return QStringLiteral("错误：%1已不在库存中，这张挂单不能取回，仍留在挂单中。").arg(Names(left));
}

}  // namespace held
