#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace charts {

// The share pie charts (content page 10).
class PieChartPanel : public QObject {
  Q_OBJECT
 public:
  PieChartPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace charts
