#include "ui/report_page.h"

#include "ui/controls.h"

namespace ui {

void BuildReportPage(QWidget *page, ReportPage &p) {
  p.page = page;
  p.图片框7 = MakeBox(page, QStringLiteral("图片框7"), 8, 32, 184, 488);
  p.超级列表框10 = Make<ListView>(page, QStringLiteral("超级列表框10"), 192, 32, 625, 488);
}

}  // namespace ui
