#include "ui/split_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

void BuildSplitPage(QWidget *page, SplitPage &p) {
  p.page = page;
  p.图片框16 = MakeBox(page, QStringLiteral("图片框16"), 8, 32, 257, 488);
  p.超级列表框11 = Make<ListView>(page, QStringLiteral("超级列表框11"), 263, 32, 553, 488);
  p.超级列表框11->SetColumns(CatalogueColumns());
}

}  // namespace ui
