/*
 * Lays out the pie chart page: a column with calendar, time span, chart type and two buttons, and
 * the chart view beside it. Positions below the calendar are counted from ChartOptionsTop, so the
 * column moves as one when that value changes. The chart view starts without data, and drawing and
 * saving are not connected here.
 */
#include "ui/pie_chart_page.h"

#include "ui/chart_options.h"
#include "ui/controls.h"

namespace ui {

void BuildPieChartPage(QWidget *page, PieChartPage &p) {
  p.page = page;
  p.optionsPanel = MakeBox(page, QStringLiteral("图片框4"), 8, 32, 184, 484);
  QWidget *box = p.optionsPanel;
  p.calendar = MakeChartCalendar(box, QStringLiteral("月历3"));
  p.spanLabel = MakeLabel(box, QStringLiteral("时间跨度标签4"), QStringLiteral("时间跨度："), 4,
                          ChartOptionsTop, 176, 20);
  // The three radio pointers are still null at this point: the call creates the buttons, stores
  // them in p and returns their group.
  p.spanGroup = MakeSpanRadios(box, ChartOptionsTop + 22, p.yearRadio, QStringLiteral("单选框7"),
                               p.monthRadio, QStringLiteral("单选框6"), p.dayRadio,
                               QStringLiteral("单选框5"));

  const int types = ChartOptionsTop + 54;
  p.chartTypeLabel = MakeLabel(box, QStringLiteral("图表类型标签4"), QStringLiteral("图表类型"), 4,
                               types, 176, 20);
  p.supplierShareRadio = MakeButton<QRadioButton>(
      box, QStringLiteral("单选框4"), QStringLiteral("供货商供货金额占比"), 8, types + 22, 172, 22);
  p.categorySalesRadio = MakeButton<QRadioButton>(
      box, QStringLiteral("单选框8"), QStringLiteral("品类销售占比"), 8, types + 46, 172, 22);
  p.categoryPurchasesRadio = MakeButton<QRadioButton>(
      box, QStringLiteral("单选框11"), QStringLiteral("品类进货占比"), 8, types + 70, 172, 22);
  // Span and type radios have the same parent, so without separate groups choosing a type would
  // clear the span. The radios must exist before this call, since the list takes their pointers as
  // they are.
  p.typeGroup =
      MakeRadioGroup(box, {p.supplierShareRadio, p.categorySalesRadio, p.categoryPurchasesRadio});
  // One type is preselected, so there is a choice before the first click.
  p.supplierShareRadio->setChecked(true);

  p.drawButton = MakeButton<QPushButton>(box, QStringLiteral("按钮1"), QStringLiteral("绘制图表"),
                                         8, types + 104, 168, 32);
  p.savePictureButton = MakeButton<QPushButton>(
      box, QStringLiteral("饼图保存按钮"), QStringLiteral("保存图片…"), 8, types + 142, 168, 28);
  p.pieChart = Make<QChartView>(page, QStringLiteral("饼形图控件1"), 192, 32, 625, 488);
  p.pieChart->setRenderHint(QPainter::Antialiasing);
}

}  // namespace ui
