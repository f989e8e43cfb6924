#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace split {

// The goods-split panel (content page 9).
class SplitPanel : public QObject {
  Q_OBJECT
 public:
  SplitPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // The ribbon's "商品拆分", before the catalogue is listed: list emptied, no row edited,
  // filters unticked.
  void EnterSplitPage();
  // After the page is laid out: filters unticked, the catalogue listed.
  void LoadSplitList();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace split
