#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace app {

// The options page (content page 8) and the barcode library load.
class OptionsPanel : public QObject {
  Q_OBJECT
 public:
  OptionsPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace app
