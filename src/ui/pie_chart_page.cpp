#include "ui/pie_chart_page.h"

#include "ui/chart_options.h"
#include "ui/controls.h"

namespace ui {

void BuildPieChartPage(QWidget *page, PieChartPage &p) {
  p.page = page;
  p.图片框4 = MakeBox(page, QStringLiteral("图片框4"), 8, 32, 184, 484);
  QWidget *box = p.图片框4;
  p.月历3 = MakeChartCalendar(box, QStringLiteral("月历3"));
  p.时间跨度标签4 = MakeLabel(box, QStringLiteral("时间跨度标签4"), QStringLiteral("时间跨度："),
                              4, ChartOptionsTop, 176, 20);
  p.跨度组 = MakeSpanRadios(box, ChartOptionsTop + 22, p.单选框7, QStringLiteral("单选框7"), p.单选框6,
                           QStringLiteral("单选框6"), p.单选框5, QStringLiteral("单选框5"));

  const int types = ChartOptionsTop + 54;
  p.图表类型标签4 = MakeLabel(box, QStringLiteral("图表类型标签4"), QStringLiteral("图表类型"), 4,
                              types, 176, 20);
  p.单选框4 = MakeButton<QRadioButton>(box, QStringLiteral("单选框4"),
                                      QStringLiteral("供货商供货金额占比"), 8, types + 22, 172, 22);
  p.单选框8 = MakeButton<QRadioButton>(box, QStringLiteral("单选框8"), QStringLiteral("品类销售占比"),
                                      8, types + 46, 172, 22);
  p.单选框11 = MakeButton<QRadioButton>(box, QStringLiteral("单选框11"),
                                       QStringLiteral("品类进货占比"), 8, types + 70, 172, 22);
  p.类型组 = MakeRadioGroup(box, {p.单选框4, p.单选框8, p.单选框11});
  p.单选框4->setChecked(true);

  p.按钮1 = MakeButton<QPushButton>(box, QStringLiteral("按钮1"), QStringLiteral("绘制图表"), 8,
                                   types + 104, 168, 32);
  p.饼图保存按钮 = MakeButton<QPushButton>(box, QStringLiteral("饼图保存按钮"),
                                           QStringLiteral("保存图片…"), 8, types + 142, 168, 28);
  p.饼形图控件1 = Make<QChartView>(page, QStringLiteral("饼形图控件1"), 192, 32, 625, 488);
  p.饼形图控件1->setRenderHint(QPainter::Antialiasing);
}

}  // namespace ui
