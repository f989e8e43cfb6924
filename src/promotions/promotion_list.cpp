#include "promotions/promotion_list.h"

namespace promotions {

QStringList PromotionListTitles() {
  // The state before the long columns, so it shows in the narrowest window.
  return {QStringLiteral("活动名称"), QStringLiteral("类型"),     QStringLiteral("内容"),
          QStringLiteral("状态"),     QStringLiteral("活动日期"), QStringLiteral("参与商品")};
}

QStringList PromotionListCells(const Promotion &p, const QDateTime &moment) {
  QString terms = p.TermsText();
  if (p.withMemberPrice) terms += QStringLiteral("（会员同享）");
  return {p.name, p.kind, terms, p.StateAt(moment), p.PeriodText(), p.GoodsText()};
}

}  // namespace promotions
