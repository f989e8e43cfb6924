#include "ui/memo_page.h"

#include "ui/controls.h"

namespace ui {

void BuildMemoPage(QWidget *page, MemoPage &p) {
  p.page = page;
  p.图片框13 = MakeBox(page, QStringLiteral("图片框13"), 8, 32, 184, 496);
  p.月历5 = Make<QCalendarWidget>(p.图片框13, QStringLiteral("月历5"), 0, 0, 184, 162);
  p.月历5->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  p.月历5->setGridVisible(false);
  p.单选框19 = MakeButton<QRadioButton>(p.图片框13, QStringLiteral("单选框19"),
                                        QStringLiteral("普通事务"), 4, 166, 90, 24);
  p.单选框20 = MakeButton<QRadioButton>(p.图片框13, QStringLiteral("单选框20"),
                                        QStringLiteral("缺货备忘"), 94, 166, 90, 24);
  p.单选框21 = MakeButton<QRadioButton>(p.图片框13, QStringLiteral("单选框21"),
                                        QStringLiteral("协议协定"), 4, 194, 90, 24);
  p.编辑框9 = Make<QPlainTextEdit>(p.图片框13, QStringLiteral("编辑框9"), -1, 224, 185, 199);
  p.按钮22 = MakeButton<QPushButton>(p.图片框13, QStringLiteral("按钮22"),
                                     QStringLiteral("创  建"), 42, 430, 100, 30);
  p.画板1 = Make<Canvas>(page, QStringLiteral("画板1"), 191, 32, 674, 496);
  p.纵向滚动条1 = Make<QScrollBar>(page, QStringLiteral("纵向滚动条1"), 863, 32, 18, 496);
  p.纵向滚动条1->setOrientation(Qt::Vertical);
}

}  // namespace ui
