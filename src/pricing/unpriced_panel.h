#pragma once

#include <QObject>
#include <QPoint>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace pricing {

// Supplementary pricing of catalogue goods without a stock record (content page 16). The
// navigation fills unpricedList with the catalogue on entry.
class UnpricedPanel : public QObject {
  Q_OBJECT
 public:
  UnpricedPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);
  // "自动寻找": the first catalogue row without a stock record into pricingTargetLabel.
  void FindUnpricedGoods();
  // Right click on unpricedList: the menu "超表3右键" when a row is selected.
  void ShowRowMenu(const QPoint &globalPos);
  // Menu item "给此项商品定价": the selected row into pricingTargetLabel.
  void TakeSelectedRow();
  // "确定".
  void PriceGoods();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace pricing
