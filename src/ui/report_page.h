#pragma once

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 7: report options left, the report list right.
struct ReportPage {
  QWidget *page = nullptr;
  QWidget *图片框7 = nullptr;
  QCalendarWidget *月历1 = nullptr;  // the report date
  // Report types 1–4: 销售日报表 (on at start), 销售月报表, 进货日报表, 进货月报表.
  QRadioButton *单选框13 = nullptr;
  QRadioButton *单选框14 = nullptr;
  QRadioButton *单选框15 = nullptr;
  QRadioButton *单选框16 = nullptr;
  QButtonGroup *typeGroup = nullptr;
  QPushButton *按钮20 = nullptr;        // 生成报表
  QPushButton *报表导出按钮 = nullptr;  // 导出… (the report as a CSV file)
  ListView *超级列表框10 = nullptr;
};

void BuildReportPage(QWidget *page, ReportPage &p);

}  // namespace ui
