#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace masterdata {

// The goods-information panel (content page 3) and the list fillers it shares with the
// split and pricing pages.
class GoodsPanel : public QObject {
  Q_OBJECT
 public:
  GoodsPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // The ribbon's "商品增补": the form back in add mode, the catalogue listed.
  void EnterAddMode();
  void LoadGoodsCatalogue(ui::ListView *list);
  // Categories into 组合框1 and the given list box (sorted).
  void FillCategoryListBox(QListWidget *list);

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace masterdata
