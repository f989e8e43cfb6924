#include "ui/bar_chart_page.h"

#include "ui/chart_options.h"
#include "ui/controls.h"

namespace ui {

void BuildBarChartPage(QWidget *page, BarChartPage &p) {
  p.page = page;
  p.图片框3 = MakeBox(page, QStringLiteral("图片框3"), 8, 32, 184, 496);
  QWidget *box = p.图片框3;
  p.月历4 = MakeChartCalendar(box, QStringLiteral("月历4"));
  p.时间跨度标签3 = MakeLabel(box, QStringLiteral("时间跨度标签3"), QStringLiteral("时间跨度："), 4,
                             ChartOptionsTop, 176, 20);
  p.跨度组 = MakeSpanRadios(box, ChartOptionsTop + 22, p.单选框1, QStringLiteral("单选框1"), p.单选框2,
                           QStringLiteral("单选框2"), p.单选框3, QStringLiteral("单选框3"));

  const int types = ChartOptionsTop + 54;
  p.图表类型标签3 = MakeLabel(box, QStringLiteral("图表类型标签3"), QStringLiteral("图表类型"), 4,
                             types, 176, 20);
  p.选择框1 = MakeButton<QCheckBox>(box, QStringLiteral("选择框1"), QStringLiteral("销售总量表"),
                                   8, types + 22, 120, 22);
  p.选择框2 = MakeButton<QCheckBox>(box, QStringLiteral("选择框2"), QStringLiteral("销售毛利表"),
                                   8, types + 46, 120, 22);
  p.选择框4 = MakeButton<QCheckBox>(box, QStringLiteral("选择框4"), QStringLiteral("成交笔数"), 8,
                                   types + 70, 120, 22);
  p.选择框1->setChecked(true);
  p.选择框5 = MakeButton<QCheckBox>(box, QStringLiteral("选择框5"), QStringLiteral("显示金额"), 8,
                                   types + 102, 84, 22);
  p.选择框6 = MakeButton<QCheckBox>(box, QStringLiteral("选择框6"), QStringLiteral("三维图形"), 92,
                                   types + 102, 84, 22);
  p.选择框5->setChecked(true);

  p.按钮16 = MakeButton<QPushButton>(box, QStringLiteral("按钮16"), QStringLiteral("绘制图表"), 8,
                                    types + 136, 168, 32);
  p.柱图保存按钮 = MakeButton<QPushButton>(box, QStringLiteral("柱图保存按钮"),
                                           QStringLiteral("保存图片…"), 8, types + 174, 168, 28);
  p.柱状图控件1 = Make<QChartView>(page, QStringLiteral("柱状图控件1"), 200, 32, 960, 493);
  p.柱状图控件1->setRenderHint(QPainter::Antialiasing);
}

}  // namespace ui
