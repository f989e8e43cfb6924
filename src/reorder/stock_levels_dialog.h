#pragma once

#include <QDialog>

#include "reorder/stock_levels.h"
#include "store/shop.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace reorder {

// "库存上下限": the lower and upper level of one goods, typed and saved. A refused level is
// said in the window, which stays open; saved, it closes.
class StockLevelsDialog : public QDialog {
  Q_OBJECT
 public:
  StockLevelsDialog(store::Shop &shop, const GoodsKey &goods, QWidget *parent = nullptr);
  // "保存": stores the typed levels.
  void Save();

 private:
  store::Shop &m_shop;
  GoodsKey m_goods;
  QLineEdit *lowerBox = nullptr;
  QLineEdit *upperBox = nullptr;
  QPushButton *saveButton = nullptr;
  QLabel *messageLabel = nullptr;
};

}  // namespace reorder
