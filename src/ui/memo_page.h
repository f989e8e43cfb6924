#pragma once

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include "ui/canvas.h"

namespace ui {

// Content page 13: calendar, memo kind and text left, the memo board right.
struct MemoPage {
  QWidget *page = nullptr;
  QWidget *图片框13 = nullptr;
  QPlainTextEdit *编辑框9 = nullptr;
  Canvas *画板1 = nullptr;
  QScrollBar *纵向滚动条1 = nullptr;
};

void BuildMemoPage(QWidget *page, MemoPage &p);

}  // namespace ui
