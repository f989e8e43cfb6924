#pragma once

#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 7: report options left, the report list right.
struct ReportPage {
  QWidget *page = nullptr;
  QWidget *图片框7 = nullptr;
  ListView *超级列表框10 = nullptr;
};

void BuildReportPage(QWidget *page, ReportPage &p);

}  // namespace ui
