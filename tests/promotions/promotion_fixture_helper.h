#pragma once

#include <QtTest>

#include "promotions/promotion.h"
#include "promotions/promotion_records.h"
#include "sales/sales_fixture_helper.h"

// A shop with a few goods in stock, and promotions written in a line.
class PromotionFixture : public SalesFixture {
 public:
  PromotionFixture() {
    AddStock({{"商品类别", "饮料"}, {"条码", "690001"}, {"商品名称", "可乐"}, {"售价", "3.5"},
              {"数量", "100"}, {"进价", "2"}});
    AddStock({{"商品类别", "饮料"}, {"条码", "690002"}, {"商品名称", "橙汁"}, {"售价", "6"},
              {"数量", "100"}, {"进价", "4"}});
    AddStock({{"商品类别", "零食"}, {"条码", "690003"}, {"商品名称", "薯片"}, {"售价", "8.8"},
              {"数量", "100"}, {"进价", "5"}});
  }
};

namespace promotion_fixture {

// A promotion of kind on the chosen goods (or the category "类别:…" / "全场"), running all
// day through December 2019.
inline promotions::Promotion Make(const QString &name, const QString &kind, const QString &goods,
                                  const QString &value, const QString &saving = QString()) {
  promotions::Promotion p;
  p.name = name;
  p.kind = kind;
  if (goods == QStringLiteral("全场")) {
    p.scope = promotions::WholeShop;
  } else if (goods.startsWith(QStringLiteral("类别:"))) {
    p.scope = promotions::WholeCategory;
    p.category = goods.mid(3);
  } else {
    p.scope = promotions::ChosenGoods;
    p.barcodes = promotions::SplitBarcodes(goods);
  }
  p.value = value;
  p.saving = saving;
  p.start = QDate(2019, 12, 1);
  p.end = QDate(2019, 12, 31);
  p.created = QDateTime(QDate(2019, 11, 30), QTime(9, 0));
  return p;
}

inline void Save(store::Database &db, const promotions::Promotion &p) {
  const QString failure = promotions::SavePromotion(db, p);
  if (!failure.isEmpty()) qFatal("promotion not saved: %s", qPrintable(failure));
}

}  // namespace promotion_fixture
