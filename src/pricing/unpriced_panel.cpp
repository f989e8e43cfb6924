/*
 * Two routes choose the goods to price, a search of the listed rows or a right click on one, and
 * both end by writing the goods' columns as text into pricingTargetLabel. Confirming parses that
 * label back into fields, so the label itself is the state between choosing and pricing. Outcomes
 * and refusals are reported in the status bar.
 */
#include "pricing/unpriced_panel.h"

#include <QCoreApplication>
#include <QMenu>

#include "pricing/unpriced_goods.h"
#include "operators/rights_panel.h"

namespace pricing {

UnpricedPanel::UnpricedPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::PricingPage &p = m_form.pricing;
  connect(p.autoFindButton, &QPushButton::clicked, this, &UnpricedPanel::FindUnpricedGoods);
  connect(p.unpricedList, &ui::ListView::RowRightClicked, this,
          [this](int, const QPoint &globalPos) { ShowRowMenu(globalPos); });
  connect(p.confirmButton, &QPushButton::clicked, this, &UnpricedPanel::PriceGoods);
}

void UnpricedPanel::FindUnpricedGoods() {
  ui::PricingPage &p = m_form.pricing;
  p.pricingTargetLabel->clear();
  m_form.statusBar->setText(QStringLiteral("提示：正在进行数据比对，此过程较慢，请耐心等待。"));
  // Lets the notice above be painted before the search blocks the event loop. The row list is
  // fetched afterwards, so it reflects whatever the handled events changed.
  QCoreApplication::processEvents();
  const QList<QStringList> &rows = p.unpricedList->Model()->Rows();
  if (rows.isEmpty()) return;
  int found = -1;
  try {
    // The namespace must be spelled out: inside the class the bare name means this slot, not the
    // search function.
    found = pricing::FindUnpricedGoods(m_shop.db, rows);
  } catch (const store::DbError &e) {
    m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  if (found < 0) {
    m_form.statusBar->setText(QStringLiteral("提示：没有找到需要定价的商品。"));
    return;
  }
  // Positions count from 0 but the cashier counts from 1, so found = 0 is announced as row 1.
  m_form.statusBar->setText(QStringLiteral("提示：第") + QString::number(found + 1) +
                            QStringLiteral("条数据尚未定价，您可以现在对此商品进行定价。"));
  p.pricingTargetLabel->setText(PricingTargetText(rows.at(found)));
}

void UnpricedPanel::ShowRowMenu(const QPoint &globalPos) {
  if (m_form.pricing.unpricedList->CurrentRow() < 0) return;
  QMenu menu(m_form.pricing.unpricedList);
  menu.setObjectName(QStringLiteral("超表3右键"));
  QAction *take = menu.addAction(QStringLiteral("给此项商品定价"));
  // Taken once the menu has closed, so the focus given to newPriceBox is not handed back to the
  // list by the closing menu.
  if (menu.exec(globalPos) == take) TakeSelectedRow();
}

void UnpricedPanel::TakeSelectedRow() {
  ui::PricingPage &p = m_form.pricing;
  const int row = p.unpricedList->CurrentRow();
  if (row < 0) return;
  p.pricingTargetLabel->setText(PricingTargetText(p.unpricedList->Model()->Row(row)));
  p.newPriceBox->setFocus();
}

void UnpricedPanel::PriceGoods() {
  if (operators::RefusedWithout(m_session, operators::Right::PriceUnpricedGoods, m_form.statusBar)) {
    return;
  }
  ui::PricingPage &p = m_form.pricing;
  const QString price = p.newPriceBox->text();
  const QStringList fields = PricingTargetFields(p.pricingTargetLabel->text());
  // Without a price or chosen goods nothing is written; focus simply returns to the price box.
  if (price.isEmpty() || fields.isEmpty()) {
    p.newPriceBox->setFocus();
    return;
  }
  QString failure;
  switch (pricing::PriceGoods(m_shop.db, fields, price, &failure)) {
    case PriceResult::Failed:
      m_form.statusBar->setText(QStringLiteral("错误：") + failure);
      return;
    case PriceResult::AlreadyPriced:
      // Nothing was written, so no success is reported.
      m_form.statusBar->setText(QStringLiteral("错误：此商品已有库存记录，无需补充定价。"));
      p.newPriceBox->setFocus();
      return;
    case PriceResult::Priced:
      break;
  }
  m_form.statusBar->setText(QStringLiteral("提示：定价") + price +
                            QStringLiteral("元，操作成功。"));
  // Only the price is cleared after success. The goods stay in pricingTargetLabel until another
  // row is taken or a new search starts.
  p.newPriceBox->clear();
  p.newPriceBox->setFocus();
}

}  // namespace pricing
