#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 10: chart options left, the pie chart right.
struct PieChartPage {
  QWidget *page = nullptr;
  QWidget *图片框4 = nullptr;
  QCalendarWidget *月历3 = nullptr;
  QLabel *时间跨度标签4 = nullptr;
  QRadioButton *单选框7 = nullptr;  // 年
  QRadioButton *单选框6 = nullptr;  // 月
  QRadioButton *单选框5 = nullptr;  // 日
  QButtonGroup *跨度组 = nullptr;    // 年, 月, 日 choose among themselves
  QLabel *图表类型标签4 = nullptr;
  QRadioButton *单选框4 = nullptr;   // 供货商供货金额占比
  QRadioButton *单选框8 = nullptr;   // 品类销售占比
  QRadioButton *单选框11 = nullptr;  // 品类进货占比
  QButtonGroup *类型组 = nullptr;    // the three chart types
  QPushButton *按钮1 = nullptr;      // 绘制图表
  QPushButton *饼图保存按钮 = nullptr;  // 保存图片…
  QChartView *饼形图控件1 = nullptr;
};

void BuildPieChartPage(QWidget *page, PieChartPage &p);

}  // namespace ui
