#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace pricing {

// Supplementary pricing of catalogue goods without a stock record (content page 16).
class UnpricedPanel : public QObject {
  Q_OBJECT
 public:
  UnpricedPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace pricing
