#pragma once

#include <QObject>

#include "charts/pie_chart.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace charts {

// The share pie charts (content page 10).
class PieChartPanel : public QObject {
  Q_OBJECT
 public:
  PieChartPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);

  // "绘制图表": reads the page's choices and redraws the pie.
  void Draw();
  // "保存图片…".
  void SavePicture();

 private:
  PieChartType ChosenType() const;
  TimeSpan ChosenSpan() const;
  void ShowSlices(const QString &title, const QList<PieGroup> &groups);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace charts
