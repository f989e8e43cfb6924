#include "ui/bar_chart_page.h"

#include "ui/controls.h"

namespace ui {

void BuildBarChartPage(QWidget *page, BarChartPage &p) {
  p.page = page;
  p.图片框3 = MakeBox(page, QStringLiteral("图片框3"), 8, 32, 184, 496);
  p.柱状图控件1 = Make<QChartView>(page, QStringLiteral("柱状图控件1"), 200, 32, 960, 493);
}

}  // namespace ui
