#include "promotions/promotion_list.h"

namespace promotions {

QStringList PromotionListTitles() {
  return {QStringLiteral("活动名称"), QStringLiteral("类型"), QStringLiteral("内容"),
          QStringLiteral("参与商品"), QStringLiteral("活动日期"), QStringLiteral("状态")};
}

QStringList PromotionListCells(const Promotion &p, const QDateTime &moment) {
  QString terms = p.TermsText();
  if (p.withMemberPrice) terms += QStringLiteral("（会员同享）");
  return {p.name, p.kind, terms, p.GoodsText(), p.PeriodText(), p.StateAt(moment)};
}

}  // namespace promotions
