#include "ui/adjust_page.h"

#include "ui/controls.h"

namespace ui {

void BuildAdjustPage(QWidget *page, AdjustPage &p) {
  p.page = page;
  p.列表框4 = Make<QListWidget>(page, QStringLiteral("列表框4"), 8, 32, 224, 183);
  p.图片框15 = MakeBox(page, QStringLiteral("图片框15"), 8, 215, 224, 312);
  p.超级列表框2 = Make<ListView>(page, QStringLiteral("超级列表框2"), 230, 32, 585, 495);
}

}  // namespace ui
