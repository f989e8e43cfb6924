#include "ui/promotion_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"

namespace ui {

namespace {
void Field(QWidget *box, const QString &name, const QString &caption, int top) {
  MakeLabel(box, name + QStringLiteral("标题"), caption, 16, top, 90, 24);
  Make<QLineEdit>(box, name, 110, top, 200, 24);
}
}  // namespace

void BuildPromotionPage(QWidget *page, PromotionPage &p) {
  p.page = page;
  p.promotionForm = MakeBox(page, QStringLiteral("图片框6"), 8, 32, 340, 300);
  Field(p.promotionForm, QStringLiteral("活动名称"), QStringLiteral("活动名称："), 16);
  MakeLabel(p.promotionForm, QStringLiteral("活动类型标题"), QStringLiteral("活动类型："), 16, 52,
            90, 24);
  auto *kind = Make<QComboBox>(p.promotionForm, QStringLiteral("活动类型"), 110, 52, 200, 24);
  kind->addItems({QStringLiteral("打折"), QStringLiteral("满减"), QStringLiteral("赠送")});
  Field(p.promotionForm, QStringLiteral("活动商品"), QStringLiteral("参与商品："), 88);
  MakeLabel(p.promotionForm, QStringLiteral("开始日期标题"), QStringLiteral("开始日期："), 16, 124,
            90, 24);
  MakeDateBox(p.promotionForm, QStringLiteral("开始日期"), 110, 124, 200, 24);
  MakeLabel(p.promotionForm, QStringLiteral("结束日期标题"), QStringLiteral("结束日期："), 16, 160,
            90, 24);
  MakeDateBox(p.promotionForm, QStringLiteral("结束日期"), 110, 160, 200, 24);
  MakeButton<QPushButton>(p.promotionForm, QStringLiteral("活动确定"), QStringLiteral("确  定"),
                          110, 204, 94, 30);
}

}  // namespace ui
