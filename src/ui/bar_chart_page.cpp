/*
 * Lays out the bar chart page: a column of options on the left and the chart view on the right.
 * The vertical positions build on each other, from ChartOptionsTop to the span radios and then to
 * types, so moving the start shifts all that follows. Nothing is drawn and no signals are
 * connected here.
 */
#include "ui/bar_chart_page.h"

#include "ui/chart_options.h"
#include "ui/controls.h"

namespace ui {

void BuildBarChartPage(QWidget *page, BarChartPage &p) {
  p.page = page;
  p.optionsPanel = MakeBox(page, QStringLiteral("图片框3"), 8, 32, 184, 496);
  QWidget *box = p.optionsPanel;
  p.calendar = MakeChartCalendar(box, QStringLiteral("月历4"));
  p.spanLabel = MakeLabel(box, QStringLiteral("时间跨度标签3"), QStringLiteral("时间跨度："), 4,
                          ChartOptionsTop, 176, 20);
  // Fills the three radio pointers through references and turns the month on.
  p.spanGroup = MakeSpanRadios(box, ChartOptionsTop + 22, p.yearRadio, QStringLiteral("单选框1"),
                               p.monthRadio, QStringLiteral("单选框2"), p.dayRadio,
                               QStringLiteral("单选框3"));

  // With ChartOptionsTop at 184 this is 238, which is 10 pixels below the radios ending at 228.
  // The rest of the column counts from here, down to the save button ending at 238 + 174 + 28 =
  // 440 of the panel's 496.
  const int types = ChartOptionsTop + 54;
  p.chartTypeLabel = MakeLabel(box, QStringLiteral("图表类型标签3"), QStringLiteral("图表类型"), 4,
                               types, 176, 20);
  p.salesSeriesBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框1"),
                                           QStringLiteral("销售总量表"), 8, types + 22, 120, 22);
  p.profitSeriesBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框2"),
                                            QStringLiteral("销售毛利表"), 8, types + 46, 120, 22);
  p.countSeriesBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框4"),
                                           QStringLiteral("成交笔数"), 8, types + 70, 120, 22);
  // The series boxes are independent, so several can be on at once; the page starts with sales
  // alone and its values shown.
  p.salesSeriesBox->setChecked(true);
  p.showValuesBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框5"),
                                          QStringLiteral("显示金额"), 8, types + 102, 84, 22);
  p.threeDimensionalBox = MakeButton<QCheckBox>(
      box, QStringLiteral("选择框6"), QStringLiteral("三维图形"), 92, types + 102, 84, 22);
  p.showValuesBox->setChecked(true);

  p.drawButton = MakeButton<QPushButton>(box, QStringLiteral("按钮16"), QStringLiteral("绘制图表"),
                                         8, types + 136, 168, 32);
  p.savePictureButton = MakeButton<QPushButton>(
      box, QStringLiteral("柱图保存按钮"), QStringLiteral("保存图片…"), 8, types + 174, 168, 28);
  p.barChart = Make<QChartView>(page, QStringLiteral("柱状图控件1"), 200, 32, 960, 493);
  p.barChart->setRenderHint(QPainter::Antialiasing);
}

}  // namespace ui
