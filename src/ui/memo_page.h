#pragma once

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "ui/canvas.h"

namespace ui {

// Content page 13: calendar, memo kind and text left, the memo board right.
struct MemoPage {
  QWidget *page = nullptr;
  QWidget *图片框13 = nullptr;
  QCalendarWidget *月历5 = nullptr;
  QRadioButton *单选框19 = nullptr;  // "普通事务"
  QRadioButton *单选框20 = nullptr;  // "缺货备忘"
  QRadioButton *单选框21 = nullptr;  // "协议协定"
  QPlainTextEdit *编辑框9 = nullptr;
  QPushButton *按钮22 = nullptr;     // "创  建"
  Canvas *画板1 = nullptr;
  QScrollBar *纵向滚动条1 = nullptr;
};

void BuildMemoPage(QWidget *page, MemoPage &p);

}  // namespace ui
