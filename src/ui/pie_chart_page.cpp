#include "ui/pie_chart_page.h"

#include "ui/controls.h"

namespace ui {

void BuildPieChartPage(QWidget *page, PieChartPage &p) {
  p.page = page;
  p.图片框4 = MakeBox(page, QStringLiteral("图片框4"), 8, 32, 184, 484);
  p.饼形图控件1 = Make<QChartView>(page, QStringLiteral("饼形图控件1"), 192, 32, 625, 488);
}

}  // namespace ui
