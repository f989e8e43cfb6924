#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace pricing {

// The price adjustment panel (content page 14). Its category list is filled by the
// navigation on entry (FillCategoryListBox).
class AdjustPanel : public QObject {
  Q_OBJECT
 public:
  AdjustPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              QObject *parent = nullptr);
  // Category picked in categoryList: its stock into goodsList.
  void ShowCategory();
  // Left click on goodsList: the selected line into the five labels.
  void ShowAdjustTarget();
  // "确  定".
  void AdjustPrice();
  // "取  消".
  void ClearAdjustForm();

 private:
  void EmptyForm();

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace pricing
