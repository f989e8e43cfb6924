#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <QtCharts/QChartView>

namespace ui {

// Content page 5: chart options left, the bar chart right.
struct BarChartPage {
  QWidget *page = nullptr;
  QWidget *图片框3 = nullptr;
  QCalendarWidget *月历4 = nullptr;
  QLabel *时间跨度标签3 = nullptr;
  QRadioButton *单选框1 = nullptr;  // 年
  QRadioButton *单选框2 = nullptr;  // 月
  QRadioButton *单选框3 = nullptr;  // 日
  QButtonGroup *跨度组 = nullptr;  // 年, 月, 日 choose among themselves
  QLabel *图表类型标签3 = nullptr;
  QCheckBox *选择框1 = nullptr;  // 销售总量表
  QCheckBox *选择框2 = nullptr;  // 销售毛利表
  QCheckBox *选择框4 = nullptr;  // 成交笔数
  QCheckBox *选择框5 = nullptr;  // 显示金额
  QCheckBox *选择框6 = nullptr;  // 三维图形
  QPushButton *按钮16 = nullptr;  // 绘制图表
  QPushButton *柱图保存按钮 = nullptr;  // 保存图片…
  QChartView *柱状图控件1 = nullptr;
};

void BuildBarChartPage(QWidget *page, BarChartPage &p);

}  // namespace ui
