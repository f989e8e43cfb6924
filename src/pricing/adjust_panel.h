#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace pricing {

// The price adjustment panel (content page 14). Its category list is filled by the
// navigation on entry (FillCategoryListBox).
class AdjustPanel : public QObject {
  Q_OBJECT
 public:
  AdjustPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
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
};

}  // namespace pricing
