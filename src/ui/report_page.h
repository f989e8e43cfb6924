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
  QWidget *queryPanel = nullptr;
  QCalendarWidget *calendar = nullptr;  // the report date
  // Report types 1–5 (daily sales on at start).
  QRadioButton *dailySalesRadio = nullptr;
  QRadioButton *monthlySalesRadio = nullptr;
  QRadioButton *dailyPurchasesRadio = nullptr;
  QRadioButton *monthlyPurchasesRadio = nullptr;
  QRadioButton *promotionReportRadio = nullptr;  // type 5, "活动报表"
  QButtonGroup *typeGroup = nullptr;
  QPushButton *generateButton = nullptr;
  QPushButton *exportButton = nullptr;  // the report as a CSV file
  ListView *reportList = nullptr;
};

void BuildReportPage(QWidget *page, ReportPage &p);

}  // namespace ui
