#pragma once

#include <QtTest>

#include "store/database.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

// The savings records of a stored sale, one per line, as the checkout keeps them: written
// straight into <year>销售优惠 for a sale stored without them.
namespace sale_savings {

// What one line of the sale was charged against its selling price.
struct LineSavings {
  QString price;          // 原价, the unit selling price
  QString member;         // 会员优惠
  QString promotion;      // 活动优惠
  QString promotionName;  // 活动名称
  QString spend;          // 满减分摊
  QString discount;       // 整单折让分摊
};

// One record per line, in the order of the sale's lines (rowid order of 出库详单); 行号 from
// 1, the goods, quantity and 单项合计 copied from the line.
inline void Write(store::Database &db, const QString &saleNumber, const QList<LineSavings> &lines) {
  const int year = saleNumber.left(4).toInt();
  store::EnsureSaleSavingsTable(db, year);
  const store::Rows sold = db.Query(
      QStringLiteral("SELECT \"条码\", \"商品名称\", \"数量\", \"自拆分\", \"单项合计\" FROM %1 "
                     "WHERE \"单号\" = ?1 ORDER BY rowid")
          .arg(store::Quoted(store::YearTableName(year, store::SaleLinesSuffix))),
      {saleNumber});
  if (sold.size() != lines.size()) qFatal("the sale has %d lines", int(sold.size()));
  const auto money = [](const QString &text) {
    return store::ThousandthsText(store::ReadThousandths(text));
  };
  for (int i = 0; i < lines.size(); ++i) {
    const store::Row &line = sold[i];
    const LineSavings &s = lines[i];
    const QString quantity = line[2].isEmpty() ? line[3] : line[2];
    const qint64 full = store::RoundedToCents(store::ReadThousandths(s.price) *
                                              store::ReadThousandths(quantity) / 1000);
    db.Exec(QStringLiteral("INSERT INTO %1 (\"单号\", \"行号\", \"条码\", \"商品名称\", \"数量\", "
                           "\"原价\", \"原价合计\", \"单项合计\", \"会员优惠\", \"活动优惠\", "
                           "\"活动名称\", \"满减分摊\", \"整单折让分摊\") VALUES (?1, ?2, ?3, "
                           "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)")
                .arg(store::Quoted(store::YearTableName(year, store::SaleSavingsSuffix))),
            {saleNumber, QString::number(i + 1), line[0], line[1], quantity, money(s.price),
             store::ThousandthsText(full), money(line[4]), money(s.member), money(s.promotion),
             s.promotionName, money(s.spend), money(s.discount)});
  }
}

}  // namespace sale_savings
