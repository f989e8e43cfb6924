/*
 * Writes one row per line of a sale into the savings table of the sale's own year. Each line's
 * total before savings is rebuilt from its charge and the savings it already carries, so no saving
 * is worked out anew; amounts are added in whole thousandths and turned to text only for the
 * insert.
 */
#include "sales/sale_savings_records.h"

#include "figures/promotion_names.h"
#include "sales/sale_totals.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace sales {

void WriteSaleSavings(store::Database &db, const Sale &sale) {
  const int year = sale.time.date().year();
  store::EnsureSaleSavingsTable(db, year);
  const QString sql =
      QStringLiteral("INSERT INTO %1 (\"单号\", \"行号\", \"条码\", \"商品名称\", \"数量\", \"原价\", "
                     "\"原价合计\", \"单项合计\", \"会员优惠\", \"活动优惠\", \"活动名称\", "
                     "\"满减分摊\", \"整单折让分摊\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                     "?10, ?11, ?12, ?13)")
          .arg(store::Quoted(store::YearTableName(year, store::SaleSavingsSuffix)));
  int lineNumber = 0;
  // Under the promotion's name as it stands now: a rename may have come after the pricing.
  QHash<QString, QString> nowNames;
  for (const SoldLine &line : sale.lines) {
    ++lineNumber;
    // A name found for one line is reused for later lines of the same promotion, and a line
    // without a promotion asks the database nothing.
    QString promotion = nowNames.value(line.promotion);
    if (promotion.isEmpty() && !line.promotion.isEmpty()) {
      promotion = figures::CurrentPromotionName(db, line.promotion);
      nowNames.insert(line.promotion, promotion);
    }
    // Charged 18.00 with 2.00 of member saving and an original price set gives 18000 + 2000 =
    // 20000, that is 20.00 before savings. With no original price only the line's discount is
    // added back.
    const qint64 charged = store::ReadThousandths(line.subtotal);
    const QString original = line.originalPrice.isEmpty() ? line.price : line.originalPrice;
    // A line discount lowered the charge below the price the line was measured from.
    const qint64 originalTotal = line.originalPrice.isEmpty()
                                     ? charged + line.discountSaving
                                     : charged + line.memberSaving + line.promotionSaving +
                                           line.discountSaving;
    // A line without a promotion passes a null QVariant rather than empty text. The last column
    // holds the shares of the sale discount and the round-off added together.
    db.Exec(sql, {sale.number, store::IntegerText(lineNumber), line.barcode, line.name,
                  line.quantity, store::ThousandthsText(store::ReadThousandths(original)),
                  store::ThousandthsText(originalTotal), store::ThousandthsText(charged),
                  store::ThousandthsText(line.memberSaving),
                  store::ThousandthsText(line.promotionSaving),
                  line.promotion.isEmpty() ? QVariant() : QVariant(promotion),
                  store::ThousandthsText(line.spendSavingShare),
                  store::ThousandthsText(line.saleDiscountShare + line.roundOffShare)});
  }
}

}  // namespace sales
