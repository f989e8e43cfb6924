#include "pricing/unpriced_panel.h"

#include <QCoreApplication>
#include <QMenu>

#include "pricing/unpriced_goods.h"

namespace pricing {

UnpricedPanel::UnpricedPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::PricingPage &p = m_form.pricing;
  connect(p.按钮28, &QPushButton::clicked, this, &UnpricedPanel::FindUnpricedGoods);
  connect(p.超表3, &ui::ListView::RowRightClicked, this,
          [this](int, const QPoint &globalPos) { ShowRowMenu(globalPos); });
  connect(p.按钮27, &QPushButton::clicked, this, &UnpricedPanel::PriceGoods);
}

void UnpricedPanel::FindUnpricedGoods() {
  ui::PricingPage &p = m_form.pricing;
  p.标签28->clear();
  m_form.状态栏->setText(QStringLiteral("提示：正在进行数据比对，此过程较慢，请耐心等待。"));
  QCoreApplication::processEvents();
  const QList<QStringList> &rows = p.超表3->Model()->Rows();
  if (rows.isEmpty()) return;
  int found = -1;
  try {
    found = pricing::FindUnpricedGoods(m_shop.db, rows);
  } catch (const store::DbError &e) {
    m_form.状态栏->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  if (found < 0) {
    m_form.状态栏->setText(QStringLiteral("提示：没有找到需要定价的商品。"));
    return;
  }
  m_form.状态栏->setText(QStringLiteral("提示：第") + QString::number(found + 1) +
                        QStringLiteral("条数据尚未定价，您可以现在对此商品进行定价。"));
  p.标签28->setText(PricingTargetText(rows.at(found)));
}

void UnpricedPanel::ShowRowMenu(const QPoint &globalPos) {
  if (m_form.pricing.超表3->CurrentRow() < 0) return;
  QMenu menu(m_form.pricing.超表3);
  menu.setObjectName(QStringLiteral("超表3右键"));
  QAction *take = menu.addAction(QStringLiteral("给此项商品定价"));
  // Taken once the menu has closed, so the focus given to 编辑框10 is not handed back to the
  // list by the closing menu.
  if (menu.exec(globalPos) == take) TakeSelectedRow();
}

void UnpricedPanel::TakeSelectedRow() {
  ui::PricingPage &p = m_form.pricing;
  const int row = p.超表3->CurrentRow();
  if (row < 0) return;
  p.标签28->setText(PricingTargetText(p.超表3->Model()->Row(row)));
  p.编辑框10->setFocus();
}

void UnpricedPanel::PriceGoods() {
  ui::PricingPage &p = m_form.pricing;
  const QString price = p.编辑框10->text();
  const QStringList fields = PricingTargetFields(p.标签28->text());
  if (price.isEmpty() || fields.isEmpty()) {
    p.编辑框10->setFocus();
    return;
  }
  QString failure;
  switch (pricing::PriceGoods(m_shop.db, fields, price, &failure)) {
    case PriceResult::Failed:
      m_form.状态栏->setText(QStringLiteral("错误：") + failure);
      return;
    case PriceResult::AlreadyPriced:
      // Nothing was written, so no success is reported.
      m_form.状态栏->setText(QStringLiteral("错误：此商品已有库存记录，无需补充定价。"));
      p.编辑框10->setFocus();
      return;
    case PriceResult::Priced:
      break;
  }
  m_form.状态栏->setText(QStringLiteral("提示：定价") + price + QStringLiteral("元，操作成功。"));
  p.编辑框10->clear();
  p.编辑框10->setFocus();
}

}  // namespace pricing
