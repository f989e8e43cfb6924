#pragma once

#include <QObject>

#include "charts/bar_chart.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace charts {

// The business bar charts (content page 5).
class BarChartPanel : public QObject {
  Q_OBJECT
 public:
  BarChartPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);

  // "绘制图表": reads the page's choices and redraws the chart.
  void Draw();
  // "保存图片…".
  void SavePicture();

 private:
  BarChartRequest ReadRequest() const;
  void ShowDrawing(const BarChartDrawing &drawing);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  // The top of the value axis survives from one drawing to the next.
  int m_valueMaximum = 100;
};

}  // namespace charts
