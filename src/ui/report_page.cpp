/*
 * Builds the report page: a calendar, the choice of report type and two buttons in a panel on the
 * left, with the result list beside it. The chosen type is meant to be read as a number from the
 * button group, not by testing each radio button. The list gets no columns here.
 */
#include "ui/report_page.h"

#include "ui/controls.h"

namespace ui {

void BuildReportPage(QWidget *page, ReportPage &p) {
  p.page = page;
  p.queryPanel = MakeBox(page, QStringLiteral("图片框7"), 8, 32, 224, 488);
  p.reportList = Make<ListView>(page, QStringLiteral("超级列表框10"), 232, 32, 585, 488);
  QWidget *box = p.queryPanel;

  p.calendar = MakeCalendar(box, QStringLiteral("月历1"), 4, 0, 216, 190);

  MakeLabel(box, QStringLiteral("报表类型标签"), QStringLiteral("报表类型"), 8, 200, 200, 20);
  // Pointers to the page's fields, so that the loop can fill them. The list runs parallel to
  // names, and its order sets both position and type number.
  const QList<QPair<QRadioButton **, QString>> types = {
      {&p.dailySalesRadio, QStringLiteral("销售日报表")},
      {&p.monthlySalesRadio, QStringLiteral("销售月报表")},
      {&p.dailyPurchasesRadio, QStringLiteral("进货日报表")},
      {&p.monthlyPurchasesRadio, QStringLiteral("进货月报表")},
      {&p.promotionReportRadio, QStringLiteral("活动报表")}};
  const QStringList names = {QStringLiteral("单选框13"), QStringLiteral("单选框14"),
                             QStringLiteral("单选框15"), QStringLiteral("单选框16"),
                             QStringLiteral("活动报表单选框")};
  p.typeGroup = new QButtonGroup(box);
  for (int i = 0; i < types.size(); ++i) {
    *types[i].first =
        MakeButton<QRadioButton>(box, names[i], types[i].second, 8, 222 + 24 * i, 200, 22);
    (*types[i].first)->adjustSize();  // reacts on its circle and caption only
    // The explicit ids run from 1 to 5; checkedId() gives -1 when nothing is checked, so no type
    // clashes with that.
    p.typeGroup->addButton(*types[i].first, i + 1);
  }
  p.dailySalesRadio->setChecked(true);

  p.generateButton = MakeButton<QPushButton>(box, QStringLiteral("按钮20"),
                                             QStringLiteral("生成报表"), 8, 354, 208, 32);
  p.exportButton = MakeButton<QPushButton>(box, QStringLiteral("报表导出按钮"),
                                           QStringLiteral("导出…"), 8, 394, 208, 32);
}

}  // namespace ui
