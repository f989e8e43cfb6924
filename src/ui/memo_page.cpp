#include "ui/memo_page.h"

#include "ui/controls.h"

namespace ui {

void BuildMemoPage(QWidget *page, MemoPage &p) {
  p.page = page;
  p.图片框13 = MakeBox(page, QStringLiteral("图片框13"), 8, 32, 184, 496);
  p.编辑框9 = Make<QPlainTextEdit>(p.图片框13, QStringLiteral("编辑框9"), -1, 224, 185, 199);
  p.画板1 = Make<Canvas>(page, QStringLiteral("画板1"), 191, 32, 674, 496);
  p.纵向滚动条1 = Make<QScrollBar>(page, QStringLiteral("纵向滚动条1"), 863, 32, 18, 496);
  p.纵向滚动条1->setOrientation(Qt::Vertical);
}

}  // namespace ui
