#include "ui/document_page.h"

#include "ui/controls.h"

namespace ui {

void BuildDocumentPage(QWidget *page, DocumentPage &p) {
  p.page = page;
  p.图片框66 = MakeBox(page, QStringLiteral("图片框66"), 8, 32, 184, 496);
  p.超级列表框9 = Make<ListView>(page, QStringLiteral("超级列表框9"), 192, 32, 625, 495);
  p.标签4 = MakeLabel(p.图片框66, QStringLiteral("标签4"), QString(), 8, 470, 100, 20);
  p.标签4->setVisible(false);
}

}  // namespace ui
