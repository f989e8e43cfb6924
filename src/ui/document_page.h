#pragma once

#include <QLabel>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 6: document query options left, the document list right.
struct DocumentPage {
  QWidget *page = nullptr;
  QWidget *图片框66 = nullptr;
  ListView *超级列表框9 = nullptr;
  QLabel *标签4 = nullptr;  // hidden: the kind of document the list shows last
};

void BuildDocumentPage(QWidget *page, DocumentPage &p);

}  // namespace ui
