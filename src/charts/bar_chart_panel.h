#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace charts {

// The business bar charts (content page 5).
class BarChartPanel : public QObject {
  Q_OBJECT
 public:
  BarChartPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace charts
