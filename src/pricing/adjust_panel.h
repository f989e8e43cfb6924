#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace pricing {

// The price adjustment panel (content page 14).
class AdjustPanel : public QObject {
  Q_OBJECT
 public:
  AdjustPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace pricing
