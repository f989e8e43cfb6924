#include "writeoffs/write_off.h"

#include "stocktake/count_quantity.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weighed_goods.h"
#include "weighed/weighed_stock.h"

namespace writeoffs {

namespace {

const QString WhatText = QStringLiteral("报损数量");

struct StockGoods {
  QString name;
  QString unit;
  qint64 quantity = 0;  // thousandths
  qint64 price = 0;     // 进价, thousandths
  bool weighed = false;
};

// The first stock record of the barcode, as sales change it.
std::optional<StockGoods> StockOf(store::Database &db, const QString &barcode) {
  const store::Rows rows = db.Query(
      QStringLiteral("SELECT \"商品名称\", \"单位\", \"数量\", \"进价\" FROM \"库存表\" "
                     "WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1"),
      {barcode});
  if (rows.isEmpty()) return std::nullopt;
  StockGoods goods;
  goods.weighed = weighed::WeighedGoodsOf(db, barcode).has_value();
  goods.name = rows[0][0];
  goods.unit = rows[0][1];
  goods.quantity = weighed::LineQuantityThousandths(rows[0][2], goods.weighed);
  goods.price = store::ReadThousandths(rows[0][3]);
  return goods;
}

}  // namespace

const QStringList &WriteOffReasons() {
  static const QStringList reasons = {QStringLiteral("过期"), QStringLiteral("破损"),
                                      QStringLiteral("丢失"), QStringLiteral("自用"),
                                      QStringLiteral("其他")};
  return reasons;
}

QString CheckWriteOffLine(store::Database &db, const WriteOffLine &line) {
  const QString barcode = line.barcode.trimmed();
  if (barcode.isEmpty()) return QStringLiteral("错误：请输入要报损商品的条码。");
  const std::optional<StockGoods> goods = StockOf(db, barcode);
  if (!goods) return QStringLiteral("错误：库存中没有条码为“%1”的商品。").arg(barcode);
  if (const QString problem = stocktake::CheckQuantityText(line.quantity, goods->weighed, WhatText);
      !problem.isEmpty()) {
    return problem;
  }
  const qint64 quantity = stocktake::ReadQuantityThousandths(line.quantity);
  if (quantity == 0) return QStringLiteral("错误：报损数量必须大于0。");
  if (quantity > goods->quantity) {
    return QStringLiteral("错误：“%1”的报损数量%2超过库存%3。")
        .arg(goods->name, weighed::QuantityText(quantity), weighed::QuantityText(goods->quantity));
  }
  if (!WriteOffReasons().contains(line.reason)) {
    return QStringLiteral("错误：请选择报损原因（%1）。").arg(WriteOffReasons().join(QStringLiteral("、")));
  }
  if (line.note.size() > 100) return QStringLiteral("错误：备注最多100个字。");
  return {};
}

QString StoreWriteOff(store::Database &db, const QList<WriteOffLine> &lines,
                      const QString &operatorName, const QDateTime &moment,
                      StoredWriteOff *stored) {
  if (lines.isEmpty()) return QStringLiteral("错误：没有要报损的商品。");
  const int year = moment.date().year();
  QString refusal;
  StoredWriteOff outcome;
  const QString failure = store::RunInTransaction(db, [&] {
    refusal.clear();
    outcome = StoredWriteOff();
    store::EnsureWriteOffTables(db, year);
    outcome.number = store::SettleLetteredNumber(db, moment, store::WriteOffsSuffix, QLatin1Char('B'));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (\"单号\", \"条码\", \"商品名称\", \"单位\", \"数量\", "
                       "\"进价\", \"金额\", \"原因\", \"备注\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                       "?7, ?8, ?9)")
            .arg(store::Quoted(store::YearTableName(year, store::WriteOffLinesSuffix)));
    for (const WriteOffLine &line : lines) {
      // Checked inside the transaction: a sale at another till may have taken the stock.
      refusal = CheckWriteOffLine(db, line);
      if (!refusal.isEmpty()) throw store::DbError(refusal);
      const QString barcode = line.barcode.trimmed();
      const StockGoods goods = *StockOf(db, barcode);
      const qint64 quantity = stocktake::ReadQuantityThousandths(line.quantity);
      const qint64 amount = weighed::ChargeOfWeight(goods.price, quantity);
      outcome.amount += amount;
      weighed::ChangeWeighedStock(db, barcode, goods.name, -quantity);
      db.Exec(insert, {outcome.number, barcode, goods.name, goods.unit,
                       weighed::QuantityText(quantity), store::ThousandthsText(goods.price),
                       store::ThousandthsText(amount), line.reason, line.note.trimmed()});
    }
    db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"品类数\", \"总金额\", \"录入时间\", "
                           "\"操作员\") VALUES (?1, ?2, ?3, ?4, ?5)")
                .arg(store::Quoted(store::YearTableName(year, store::WriteOffsSuffix))),
            {outcome.number, store::IntegerText(int(lines.size())),
             store::ThousandthsText(outcome.amount), store::DateTimeText(moment), operatorName});
  });
  if (!failure.isEmpty()) {
    if (!refusal.isEmpty()) return refusal;
    return QStringLiteral("错误：报损未能保存：") + failure;
  }
  if (stored != nullptr) *stored = outcome;
  return {};
}

QString StoredText(const StoredWriteOff &stored) {
  return QStringLiteral("提示：报损单%1已保存，金额%2元（按进价）。")
      .arg(stored.number, store::CentsTextOfThousandths(stored.amount));
}

}  // namespace writeoffs
